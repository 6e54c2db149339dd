/*
 * Shows what the answer history says of the chosen lists, as tables, as a class's figures or as a
 * report file. ProgressCommand gathers the lists into a Study, picks one of these outputs, and for
 * the learner's own history ends with warnings about answers that are misdated or no longer
 * recorded. The figures and those warnings are read from the Study, so the history has to be
 * applied to it first. DefineProgressCommand declares the options and rules out most combinations
 * that make no sense, which leaves few checks to the command itself.
 */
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
#include "console/clock.h"
#include "history/history_location.h"
#include "progress/activity_line.h"
#include "progress/class_progress.h"
#include "progress/forecast_report.h"
#include "progress/pair_progress.h"

namespace lexi::cli {

namespace {

// Time 0 stands for a pair or list never answered. The text table shows "-" for it, while TsvLine
// leaves the cell empty.
std::string WhenText(history::UnixTime time) {
  return time == 0 ? std::string("-") : history::LocalTimeText(time);
}

// The cells follow the header line in WriteListTable, so a new figure has to be added to both in
// the same place. Without recent answers the percentage cell is empty.
std::string TsvLine(const std::string& list, const std::string& file, const ProgressFigures& f) {
  const std::string right = RightPercentText(f.recentRight, f.recentAnswers);
  // The text made by LocalTimeText lives until the end of this whole statement, so the pointer
  // from c_str() is still valid while Format reads it.
  return Format("%s\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%s\n", list.c_str(), file.c_str(), f.pairs, f.seen,
                f.learned, f.dueQuestions,
                f.lastAnswer == 0 ? "" : history::LocalTimeText(f.lastAnswer).c_str(),
                f.recentAnswers == 0 ? "" : right.c_str());
}

// One cell per column of ListTable, in the same order.
std::vector<std::string> TextCells(const std::string& list, const std::string& file,
                                   const ProgressFigures& f) {
  return {list,
          file,
          std::to_string(f.pairs),
          std::to_string(f.seen),
          std::to_string(f.learned),
          std::to_string(f.dueQuestions),
          WhenText(f.lastAnswer),
          RightPercentText(f.recentRight, f.recentAnswers)};
}

// The columns of TextCells' rows; adding or moving one means changing both functions. The headings
// are translated, unlike those of the TSV output.
TextTable ListTable() {
  return TextTable({{Tr("list"), Align::Right, 0, 5},
                    {Tr("file"), Align::Left, 2, 12},
                    {Tr("pairs"), Align::Right, 1, 5},
                    {Tr("seen"), Align::Right, 1, 5},
                    {Tr("learned"), Align::Right, 1, 7},
                    {Tr("due"), Align::Right, 1, 5},
                    {Tr("last answered"), Align::Left, 2, 16},
                    {Tr("right"), Align::Right, 2, 5}});
}

void WriteListTable(CommandContext& context, const Study& study, ProgressFormat format,
                    history::LocalDay today) {
  // The total counts a pair that stands in several lists once.
  std::vector<std::size_t> every(study.pairs.size());
  // Lists every index of study.pairs once. Two lists of 10 pairs that share 3 make a total of 17,
  // not 20, so the total row can be less than the sum of the rows above it.
  for (std::size_t index = 0; index < every.size(); ++index) every[index] = index;
  const ProgressFigures total = FiguresOf(study, every, today);
  if (format == ProgressFormat::Tsv) {
    // Column names and the word "total" stay untranslated here, so that a script reading the
    // output finds the same text in every locale.
    context.out << "list\tfile\tpairs\tseen\tlearned\tdue\tlast_answered\tright_percent_30_days\n";
    for (const StudiedList& list : study.lists) {
      context.out << TsvLine(std::to_string(list.number), list.fileName,
                             FiguresOf(study, list.pairs, today));
    }
    context.out << TsvLine("total", "", total);
    return;
  }
  TextTable table = ListTable();
  for (const StudiedList& list : study.lists) {
    table.AddRow(
        TextCells(std::to_string(list.number), list.fileName, FiguresOf(study, list.pairs, today)));
  }
  table.AddRow(TextCells(Tr("total"), "", total));
  context.out << table.Text();
}

// The last 30 days as bars, when the history holds answers of them.
void WriteActivity(CommandContext& context, const DailyCounter& days) {
  const std::string lines = ActivityLines(days.activity(), LocaleIsUtf8());
  if (!lines.empty()) context.out << '\n' << lines;
}

// Why the history is not written, in a few words.
std::string WhyNotWritten(const history::HistoryProblem& problem) {
  // The cases that break have no wording of their own and end at strerror, which explains the
  // error number kept in the problem. A new refusal without a case would also end there.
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
  // The path is dereferenced without a test, which relies on the switch above having returned for
  // the two cases that have no path. Keep it below the switch.
  const std::string path = *history::HistoryPath();
  const std::optional<history::HistoryProblem> problem = history::HistoryWriteProblem(path);
  if (!problem) return;
  const std::string why = WhyNotWritten(*problem);
  // The last answer comes from the study's counts, so the history must have been applied before;
  // otherwise this would say that no answer was ever recorded.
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

// Answers dated after now were given while the clock was ahead: they count
// as given with the answer before them, and not among the last 30 days.
void WarnOfFutureAnswers(CommandContext& context, const Study& study) {
  // The count comes from the replayed answers in the study's book, so this too belongs after the
  // history has been applied.
  const long future = study.book.FutureAnswers();
  if (future == 0) return;
  Warn(context.err,
       Format(TrN("%ld answer of the answer history is dated in the future (the clock was "
                  "ahead): it counts as given with the answer before it",
                  "%ld answers of the answer history are dated in the future (the clock was "
                  "ahead): they count as given with the answer before them",
                  static_cast<unsigned long>(future)),
              future));
}

}  // namespace

// The report file is dealt with first, then a class, then the learner's own tables; each of the
// first two returns. The one value of now gives the day, the replay time and the report's
// calendar, so a run that passes midnight does not mix two days.
int ProgressCommand(CommandContext& context, const ProgressRequest& request,
                    history::UnixTime now) {
  const history::LocalDay today = history::LocalDayOf(now);
  Study study = GatherLists(context, request.range, ReplayTimeAt(now));
  if (!request.report.to.empty()) {
    const ReportCalendar calendar = CalendarOf(now);
    // Returns without the two warnings, which concern the learner's own history and not those of
    // the class folder. The class table below does the same.
    if (!request.classFolder.empty()) {
      return WriteReport(context, ClassReport(context, study, request.classFolder, calendar),
                         request.report);
    }
    // The warnings come after the report and do not change its exit status.
    const int status = WriteReport(context, OwnReport(context, study, calendar), request.report);
    WarnOfFutureAnswers(context, study);
    WarnIfNotRecorded(context, study);
    return status;
  }
  if (!request.classFolder.empty()) {
    return ClassProgress(context, study, {request.classFolder, request.format, request.hardest},
                         today);
  }
  // Only reached without a class, since the branch above has returned. The parser does not tie
  // --hardest to --class, so the refusal is made here.
  if (request.hardest) throw CommandFailed(Tr("--hardest needs --class DIR"));
  DailyCounter days(today);  // counted in the same reading of the history
  // Fills the study and counts the answers per day in one pass. Every table below and both
  // warnings depend on it.
  ApplyOwnHistory(context, study, [&](const history::ReadAnswer& answer) { days.Count(answer); });
  if (request.pairs) {
    WritePairTable(context, study, request.format);
  } else if (request.forecast) {
    WriteForecast(context, study, request.format, today);
  } else {
    WriteListTable(context, study, request.format, today);
    // The bars are left out of TSV output, which then holds nothing but rows of cells.
    if (request.format == ProgressFormat::Text) WriteActivity(context, days);
  }
  WarnOfFutureAnswers(context, study);
  WarnIfNotRecorded(context, study);
  return 0;
}

// The options fill a shared Arguments, which the returned function keeps alive and turns into a
// ProgressRequest when the command runs.
CommandDefinition DefineProgressCommand(CLI::App& app) {
  struct Arguments {
    std::string first;
    std::string last;
    bool pairs = false;
    bool forecast = false;
    std::string formatName = "text";
    std::string classFolder;
    bool hardest = false;
    ReportOutput report;
  };
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "progress", Tr("what the answer history says of each list, pair or learner"));
  AddOptionalListRange(*command, arguments->first, arguments->last);
  // Declared before the options that exclude it: CLI11 looks up a name given to excludes at once
  // and throws when no such option exists yet. The same goes for --class before --forecast, and
  // for all four names that --to excludes.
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
      ->check(NotEmpty())
      ->excludes("--pairs");
  command
      ->add_flag("--forecast", arguments->forecast,
                 Tr("what falls due today and on each of the next 7 days, the pairs learned, "
                    "the streak and the last 30 days"))
      ->excludes("--pairs")
      ->excludes("--class");
  command->footer(
      std::string(Tr("A pair moves up a box (due 1, 2, 4, 8 or 16 days on) only when answered right on "
         "or after its due day; a right answer before it changes nothing, and a wrong one puts "
         "the pair in box 1, due the next day. \"due\" counts the questions today's review "
         "asks: a pair due both ways counts twice.\n"
         "\n"
         "Example:\n"
         "  lexivanta progress --forecast   # what falls due this week, and the streak")) +
      "\n" + Tr("  lexivanta progress --class /srv/clase/3B --to=3B.pdf   # the class in pictures"));
  command->add_flag("--hardest", arguments->hardest,
                    Tr("with --class: the pairs the class missed most over the last 30 days"));
  // Excludes the options that shape the tables, but not --class, since a class has a report of its
  // own. The pointer is kept for --replace and --paper, which are usage errors without --to.
  CLI::Option* to =
      command
          ->add_option("--to", arguments->report.to,
                       Tr("the report in pictures as a PDF file (- for standard output)"))
          ->type_name("FILE.pdf")
          ->check(NotEmpty())
          ->take_last()
          ->excludes("--pairs")
          ->excludes("--format")
          ->excludes("--forecast")
          ->excludes("--hardest");
  command->add_flag("--replace", arguments->report.replace, Tr("replace an existing file"))
      ->needs(to);
  command
      ->add_option("--paper", arguments->report.paper,
                   Tr("paper size of the PDF (default: PAPERSIZE, /etc/papersize, the locale)"))
      ->check(OneOf({"a4", "letter"}))
      ->type_name("a4|letter")
      ->take_last()
      ->needs(to);
  return {command, [arguments](CommandContext& context) {
            // Filled by position, so the order must follow the members of ProgressRequest. Three
            // of them are bool, and swapping two of those would compile without a word.
            ProgressRequest request{
                {arguments->first, arguments->last},
                arguments->pairs,
                arguments->formatName == "tsv" ? ProgressFormat::Tsv : ProgressFormat::Text,
                arguments->classFolder,
                arguments->forecast,
                arguments->hardest,
                arguments->report};
            // The time is taken when the command runs, not when it is defined.
            return ProgressCommand(context, request,
                                   static_cast<history::UnixTime>(CurrentUnixTime()));
          }};
}

}  // namespace lexi::cli
