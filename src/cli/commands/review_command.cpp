/*
 * Plans which pairs to ask, runs the full-screen program on them and reports the result from the
 * history. ReviewCommand gathers the lists, then either passes them to Drill or applies the
 * history and plans a review. On both paths an empty plan prints a message and returns 0;
 * otherwise the full-screen run must end before SayOutcome reads back what was answered. A single
 * reading of the time serves the planning and the outcome, even when the run lasts past midnight.
 */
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
#include "progress/review_answers.h"
#include "shell/program.h"

namespace lexi::cli {

// Goes from the broadest reason to the narrowest: no history is kept, no pair has a due day yet,
// or the next due day lies ahead.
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
  // Local days subtract to whole days: if today is day 20000 and the next is 20003, the text says
  // 3 days, while a difference of 1 gets the wording with "tomorrow".
  if (days == 1)
    return Format(Tr("Nothing is due; the next pair is due tomorrow, %s."), day.c_str());
  return Format(TrN("Nothing is due; the next pair is due in %ld day, %s.",
                    "Nothing is due; the next pair is due in %ld days, %s.",
                    static_cast<unsigned long>(days)),
                days, day.c_str());
}

namespace {

// What the review (or drill) that just ended asked and how it went, read
// back from the history; nothing when no history is kept.
void SayOutcome(CommandContext& context, const Study& study, history::UnixTime since, bool drill) {
  const std::optional<std::string> path = history::HistoryPath();
  if (!path) return;
  ReviewOutcome outcome;
  // A failure here is only a warning, because the run is already over and its exit status must
  // still reach the caller; Drill throws for a failed read before anything has started.
  if (const int failure = ReadReviewOutcome(*path, study, since, drill, outcome); failure != 0) {
    Warn(context.err, Format(Tr("the answer history %s cannot be read: %s"), path->c_str(),
                             std::strerror(failure)));
    return;
  }
  context.out << OutcomeText(outcome, drill);
}

int Drill(CommandContext& context, const Study& study, history::UnixTime now) {
  // Without a history path the plan stays empty, so this ends in the "Nothing to drill" message
  // and status 0.
  const std::optional<std::string> path = history::HistoryPath();
  std::vector<history::PlannedPair> plan;
  if (path) {
    if (const int failure = PlanDrill(*path, study, history::LocalDayOf(now), plan); failure != 0) {
      throw CommandFailed(Format(Tr("the answer history %s cannot be read: %s"), path->c_str(),
                                 std::strerror(failure)));
    }
  }
  if (plan.empty()) {
    context.out << Tr("Nothing to drill: no pair of these lists was missed today.") << '\n';
    return 0;
  }
  // Shared with the callback because p.history will hold a bare pointer to this object; the copy
  // kept here makes it outlive the full-screen run.
  const auto drill = std::make_shared<DrillHistory>(nullptr);
  const int status = context.startFullScreen([plan = std::move(plan), drill](Program& p) {
    *drill = DrillHistory(p.history);  // the drill's answers go to the history marked
    // Must follow the wrapping above, which needs the program's original history pointer.
    p.history = drill.get();
    return history::EnterPlannedReview(p, plan);
  });
  SayOutcome(context, study, now, true);
  return status;
}

}  // namespace

int ReviewCommand(CommandContext& context, const ReviewRequest& request, history::UnixTime now) {
  const history::LocalDay today = history::LocalDayOf(now);
  Study study = GatherLists(context, request.range, ReplayTimeAt(now));
  // Branches off before ApplyOwnHistory, as PlanDrill is given the history's path and reads
  // today's misses from there.
  if (request.again) return Drill(context, study, now);
  ApplyOwnHistory(context, study);
  std::vector<history::PlannedPair> plan =
      history::PlanReview(study.pairs, study.book, today, request.newPairs);
  if (plan.empty()) {
    context.out << NothingDueText(study, today) << '\n';
    return 0;
  }
  const int status = context.startFullScreen(
      [plan = std::move(plan)](Program& p) { return history::EnterPlannedReview(p, plan); });
  SayOutcome(context, study, now, false);
  return status;
}

CommandDefinition DefineReviewCommand(CLI::App& app) {
  struct Arguments {
    std::string first;
    std::string last;
    std::size_t newPairs = 0;
    bool again = false;
  };
  // The options write into these fields during parsing, after this function has returned; the
  // returned callback shares ownership and so keeps them alive.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command =
      app.add_subcommand("review", Tr("review the pairs that are due, in the full-screen program"));
  AddOptionalListRange(*command, arguments->first, arguments->last);
  command
      ->add_option("--new", arguments->newPairs,
                   Tr("also N pairs never answered (0 to 200, default 0)"))
      ->type_name("N")
      ->check(NumberBetween(0, 200));
  // CLI11 looks up an excluded option by name among those already added, so --new has to be
  // defined first.
  command
      ->add_flag("--again", arguments->again,
                 Tr("drill the pairs missed today once more; the drill does not change when "
                    "they are due"))
      ->excludes("--new");
  return {command, [arguments](CommandContext& context) {
            return ReviewCommand(
                context,
                {{arguments->first, arguments->last}, arguments->newPairs, arguments->again},
                static_cast<history::UnixTime>(CurrentUnixTime()));
          }};
}

}  // namespace lexi::cli
