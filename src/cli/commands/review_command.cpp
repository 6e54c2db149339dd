#include "cli/commands/review_command.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>

#include "cli/app/command_options.h"
#include "cli/app/translation.h"
#include "console/clock.h"
#include "exam/review_entry.h"
#include "history/history_location.h"
#include "history/review_plan.h"

namespace lexi::cli {

std::string NothingDueText(const Study& study, history::LocalDay today) {
  switch (HistoryAbsenceNow()) {
    case HistoryAbsence::TurnedOff:
      return Tr("Nothing is due: the answer history is off (LEXIVANTA_HISTORY is set and empty).");
    case HistoryAbsence::NoPlace:
      return Tr(
          "Nothing is due: the answer history has no place (neither LEXIVANTA_HISTORY nor "
          "HOME is set).");
    case HistoryAbsence::Kept: break;
  }
  const std::optional<history::LocalDay> next = history::NextDueDay(study.pairs, study.book);
  if (!next) {
    return Tr(
        "Nothing is due: no pair of these lists has been answered yet "
        "(--new=N brings in N new pairs).");
  }
  const std::string day = history::DayText(*next);
  const long days = static_cast<long>(*next - today);
  if (days == 1)
    return Format(Tr("Nothing is due; the next pair is due tomorrow, %s."), day.c_str());
  return Format(TrN("Nothing is due; the next pair is due in %ld day, %s.",
                    "Nothing is due; the next pair is due in %ld days, %s.",
                    static_cast<unsigned long>(days)),
                days, day.c_str());
}

int ReviewCommand(CommandContext& context, const ListRange& range, std::size_t newPairs,
                  history::UnixTime now) {
  const history::LocalDay today = history::LocalDayOf(now);
  Study study = GatherLists(context, range, ReplayTimeAt(now));
  ApplyOwnHistory(context, study);
  std::vector<history::PlannedPair> plan =
      history::PlanReview(study.pairs, study.book, today, newPairs);
  if (plan.empty()) {
    context.out << NothingDueText(study, today) << '\n';
    return 0;
  }
  return context.startFullScreen(
      [plan = std::move(plan)](Program& p) { return history::EnterPlannedReview(p, plan); });
}

CommandDefinition DefineReviewCommand(CLI::App& app) {
  struct Arguments {
    std::string first;
    std::string last;
    std::size_t newPairs = 0;
  };
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command =
      app.add_subcommand("review", Tr("review the pairs that are due, in the full-screen program"));
  AddOptionalListRange(*command, arguments->first, arguments->last);
  command->add_option("--new", arguments->newPairs, Tr("also N pairs never answered (default 0)"))
      ->type_name("N")
      ->check(NumberBetween(0, 200));
  return {command, [arguments](CommandContext& context) {
            return ReviewCommand(context, {arguments->first, arguments->last}, arguments->newPairs,
                                 static_cast<history::UnixTime>(CurrentUnixTime()));
          }};
}

}  // namespace lexi::cli
