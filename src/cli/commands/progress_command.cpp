#include "cli/commands/progress_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>

#include "cli/app/command_options.h"
#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "cli/commands/review_command.h"
#include "history/history_location.h"
#include "progress/class_progress.h"
#include "progress/pair_progress.h"

namespace lexi::cli {

namespace {

std::string WhenText(history::UnixTime time) {
  return time == 0 ? std::string("-") : history::LocalTimeText(time);
}

std::string FiguresLine(ProgressFormat format, const std::string& list, const std::string& file,
                        const ProgressFigures& f) {
  const std::string right = RightPercentText(f.recentRight, f.recentAnswers);
  const std::string when = WhenText(f.lastAnswer);
  char line[256];
  if (format == ProgressFormat::Tsv) {
    std::snprintf(line, sizeof line, "%s\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%s\n", list.c_str(),
                  file.c_str(), f.pairs, f.seen, f.learned, f.due,
                  f.lastAnswer == 0 ? "" : when.c_str(), f.recentAnswers == 0 ? "" : right.c_str());
  } else {
    std::snprintf(line, sizeof line, "  %-12s %5ld %5ld %7ld %5ld  %-16s  %5s\n", file.c_str(),
                  f.pairs, f.seen, f.learned, f.due, when.c_str(), right.c_str());
    return RightAlignedText(list, 5) + line;  // the total's word may be translated
  }
  return line;
}

std::string HeaderLine(ProgressFormat format) {
  if (format == ProgressFormat::Tsv) {
    return "list\tfile\tpairs\tseen\tlearned\tdue\tlast_answered\tright_percent_30_days\n";
  }
  return RightAlignedText(Tr("list"), 5) + "  " + PaddedText(Tr("file"), 12) + " " +
         RightAlignedText(Tr("pairs"), 5) + " " + RightAlignedText(Tr("seen"), 5) + " " +
         RightAlignedText(Tr("learned"), 7) + " " + RightAlignedText(Tr("due"), 5) + "  " +
         PaddedText(Tr("last answered"), 16) + "  " + RightAlignedText(Tr("right"), 5) + "\n";
}

void WriteListTable(CommandContext& context, const Study& study, ProgressFormat format,
                    history::LocalDay today) {
  context.out << HeaderLine(format);
  for (const StudiedList& list : study.lists) {
    context.out << FiguresLine(format, std::to_string(list.number), list.fileName,
                               FiguresOf(study, list.pairs, today));
  }
  // The total counts a pair that stands in several lists once.
  std::vector<std::size_t> every(study.pairs.size());
  for (std::size_t index = 0; index < every.size(); ++index) every[index] = index;
  const char* total = format == ProgressFormat::Tsv ? "total" : Tr("total");
  context.out << FiguresLine(format, total, "", FiguresOf(study, every, today));
}

// Why the history is not written, in a few words.
std::string WhyNotWritten(const history::HistoryProblem& problem) {
  switch (problem.refusal) {
    case history::HistoryRefusal::NotRegular: return Tr("it is not a regular file");
    case history::HistoryRefusal::ForeignLink:
      return Tr("it is a symbolic link owned by another user, which is not followed");
    case history::HistoryRefusal::NotAHistory:
      return Tr("it is not an answer history: its first line is not the history's header");
    case history::HistoryRefusal::SystemError:
    case history::HistoryRefusal::None: break;
  }
  return std::strerror(problem.error);
}

// Says when answers stop reaching the history: now, since the last one kept.
void WarnIfNotRecorded(CommandContext& context, const Study& study) {
  switch (HistoryAbsenceNow()) {
    case HistoryAbsence::TurnedOff:
      Warn(context.err, Tr("answers are not recorded: the answer history is off "
                           "(LEXIVANTA_HISTORY is set and empty)"));
      return;
    case HistoryAbsence::NoPlace:
      Warn(context.err, Tr("answers are not recorded: the answer history has no place (neither "
                           "LEXIVANTA_HISTORY nor HOME is set)"));
      return;
    case HistoryAbsence::Kept: break;
  }
  const std::string path = *history::HistoryPath();
  const std::optional<history::HistoryProblem> problem = history::HistoryWriteProblem(path);
  if (!problem) return;
  const std::string why = WhyNotWritten(*problem);
  if (study.counts.lastAnswer) {
    Warn(context.err,
         Format(Tr("answers have not been recorded since %s: the answer history %s cannot be "
                   "written (%s)"),
                history::LocalTimeText(*study.counts.lastAnswer).c_str(), path.c_str(),
                why.c_str()));
  } else {
    Warn(context.err, Format(Tr("no answer has been recorded yet: the answer history %s cannot "
                                "be written (%s)"),
                             path.c_str(), why.c_str()));
  }
}

}  // namespace

int ProgressCommand(CommandContext& context, const ProgressRequest& request,
                    history::UnixTime now) {
  const history::LocalDay today = history::LocalDayOf(now);
  Study study = GatherLists(context, request.range, RecentSince(today));
  if (!request.report.to.empty()) {
    const ReportCalendar calendar = CalendarOf(now);
    if (!request.classFolder.empty()) {
      return WriteReport(context, ClassReport(context, study, request.classFolder, calendar),
                         request.report);
    }
    const int status = WriteReport(context, OwnReport(context, study, calendar), request.report);
    WarnIfNotRecorded(context, study);
    return status;
  }
  if (!request.classFolder.empty()) {
    return ClassProgress(context, study, request.classFolder, request.format, today);
  }
  ApplyOwnHistory(context, study);
  if (request.pairs) {
    WritePairTable(context, study, request.format);
  } else {
    WriteListTable(context, study, request.format, today);
  }
  WarnIfNotRecorded(context, study);
  return 0;
}

CommandDefinition DefineProgressCommand(CLI::App& app) {
  struct Arguments {
    std::string first;
    std::string last;
    bool pairs = false;
    std::string formatName = "text";
    std::string classFolder;
    ReportOutput report;
  };
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "progress", Tr("what the answer history says of each list, pair or learner"));
  AddOptionalListRange(*command, arguments->first, arguments->last);
  command->add_flag("--pairs", arguments->pairs,
                    Tr("each pair with its box and next due day per direction, hardest first"));
  command->add_option("--format", arguments->formatName, Tr("text (default) or tsv"))
      ->check(OneOf({"text", "tsv"}))
      ->take_last()
      ->type_name("text|tsv");
  command
      ->add_option("--class", arguments->classFolder,
                   Tr("a class's folder of histories (NAME.tsv): one row per learner"))
      ->type_name("DIR")
      ->excludes("--pairs");
  CLI::Option* to =
      command
          ->add_option("--to", arguments->report.to,
                       Tr("the report in pictures as a PDF file (- for standard output)"))
          ->type_name("FILE.pdf")
          ->take_last()
          ->excludes("--pairs")
          ->excludes("--format");
  command->add_flag("--replace", arguments->report.replace, Tr("replace an existing file"))
      ->needs(to);
  command
      ->add_option("--paper", arguments->report.paper,
                   Tr("paper size of the PDF (default: PAPERSIZE, /etc/papersize, the locale)"))
      ->check(OneOf({"a4", "letter"}))
      ->type_name("a4|letter")
      ->take_last()
      ->needs(to);
  command->footer(
      Tr("Example:\n"
         "  lexivanta progress --class /srv/clase/3B --to=3B.pdf   # the class in pictures"));
  return {command, [arguments](CommandContext& context) {
            ProgressRequest request{
                {arguments->first, arguments->last},
                arguments->pairs,
                arguments->formatName == "tsv" ? ProgressFormat::Tsv : ProgressFormat::Text,
                arguments->classFolder, arguments->report};
            return ProgressCommand(context, request,
                                   static_cast<history::UnixTime>(std::time(nullptr)));
          }};
}

}  // namespace lexi::cli
