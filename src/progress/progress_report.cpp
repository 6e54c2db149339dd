/*
 * Builds the data of a progress report, then has it drawn and written as a PDF. OwnReport and
 * ClassReport both begin with Framed, which sets the shared texts and labels, and then add
 * learners, for whom a WeekRecorder watches while the history is applied to the study. The study
 * is working memory: a class is read one history at a time through the same book, so a learner's
 * figures are taken out before the next history begins. WriteReport comes last and turns the
 * finished report into the document.
 */
#include "progress/progress_report.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <ostream>

#include "cli/app/output_check.h"
#include "cli/app/translation.h"
#include "cli/documents/document_output.h"
#include "documents/paper.h"
#include "documents/pdf_program.h"
#include "documents/report_request.h"
#include "history/history_location.h"
#include "import/list_text.h"
#include "progress/class_progress.h"
#include "progress/progress_figures.h"
#include "shell/commands_program.h"

namespace lexi::cli {

namespace {

using documents::ReportText;

// "12-21": a day of the charts and the forecast.
std::string MonthDay(history::LocalDay day) { return history::DayText(day).substr(5); }

// Texts are found by position and the index is not checked, so texts must have its full size
// before the first call.
void SetText(documents::Report& report, ReportText which, std::string text) {
  report.texts[static_cast<std::size_t>(which)] = std::move(text);
}

// The texts every report has, in the user's language.
documents::Report Framed(const ReportCalendar& calendar) {
  documents::Report report;
  // A text not set below, such as kClassHeading in a learner's own report, stays empty.
  report.texts.resize(documents::kReportTextCount);
  SetText(report, ReportText::kTitle, Tr("Progress report"));
  SetText(report, ReportText::kDate, history::DayText(calendar.today));
  SetText(report, ReportText::kHeatMapHeading,
          Tr("Right answers over the last 30 days, per learner (rows) and list (columns)"));
  SetText(report, ReportText::kLearnerColumn, Tr("learner"));
  SetText(report, ReportText::kAnswersColumn, Tr("answers"));
  SetText(report, ReportText::kNoAnswer, Tr("no answer"));
  SetText(report, ReportText::kHardestHeading,
          Tr("The class's hardest pairs: wrong answers over the last 30 days"));
  SetText(report, ReportText::kEnglishColumn, Tr("English"));
  SetText(report, ReportText::kSpanishColumn, Tr("Spanish"));
  SetText(report, ReportText::kListsColumn, Tr("lists"));
  SetText(report, ReportText::kWrongColumn, Tr("wrong"));
  SetText(report, ReportText::kMissedByColumn, Tr("learners"));
  SetText(report, ReportText::kNoHardPair, Tr("No pair was answered wrong over the last 30 days."));
  SetText(report, ReportText::kWeeklyHeading,
          Tr("Right answers per week (and answers)"));
  SetText(report, ReportText::kBoxesHeading, Tr("Pairs per box, week by week"));
  SetText(report, ReportText::kForecastHeading, Tr("Due"));
  // Names stand at the index PairsPerBox counts under: 0 is new, then box 1 and up.
  report.boxNames.push_back(Tr("new"));
  for (std::size_t box = 1; box < documents::kReportBoxes; ++box) {
    report.boxNames.push_back(Format(Tr("box %d"), static_cast<int>(box)));
  }
  for (history::LocalDay monday : calendar.weekStarts) report.weekNames.push_back(MonthDay(monday));
  // These two and the dates of days 2 to 7 make eight names, one for each entry of DuePairs.
  report.dayNames = {Tr("today"), Tr("tomorrow")};
  for (int day = 2; day < kForecastDays; ++day) {
    report.dayNames.push_back(MonthDay(calendar.today + day));
  }
  return report;
}

// One line of figures under a learner's name.
std::string SummaryOf(const Study& study, history::LocalDay today) {
  // FiguresOf takes places in study.pairs and drops repeats itself, so every place can be passed:
  // a pair held by two lists still adds 1.
  std::vector<std::size_t> every(study.pairs.size());
  for (std::size_t index = 0; index < every.size(); ++index) every[index] = index;
  const ProgressFigures f = FiguresOf(study, every, today);
  const std::string last =
      f.lastAnswer == 0 ? std::string("-") : history::LocalTimeText(f.lastAnswer);
  // One sentence per count, each with its own plural form.
  return Format(TrN("%ld pair: %ld seen, %ld learned.", "%ld pairs: %ld seen, %ld learned.",
                    static_cast<unsigned long>(f.pairs)),
                f.pairs, f.seen, f.learned) +
         " " +
         Format(TrN("30 days: %ld answer, %s right.", "30 days: %ld answers, %s right.",
                    static_cast<unsigned long>(f.recentAnswers)),
                f.recentAnswers, RightPercentText(f.recentRight, f.recentAnswers).c_str()) +
         " " + Format(Tr("Last answer: %s"), last.c_str());
}

// Reads one history into the study's book (emptied first) and the
// learner's part of the report; nothing but the name and the problem when
// it cannot be read. `figures` takes the learner's figures for the class's
// parts of the report.
documents::LearnerReport LearnerReportOf(Study& study, const history::PairBook& unanswered,
                                         const std::string& folder, const std::string& fileName,
                                         const ReportCalendar& calendar, LearnerFigures& figures) {
  // The study may still hold the previous learner's answers and damaged-line counts; both must go
  // before this history is applied.
  study.book = unanswered;
  study.counts = {};
  documents::LearnerReport learner;
  learner.name = Printable(LearnerOf(fileName));
  WeekRecorder weeks(study, calendar);
  // Passed by reference because the recorder gathers the weeks as it is called; a copy would take
  // the counts away with it.
  const int failure = ApplyHistory(study, folder + "/" + fileName, std::ref(weeks));
  figures = FiguresOfLearner(study, fileName, failure, calendar.today);
  if (failure != 0) {
    learner.problem = Format(Tr("cannot be read: %s"), std::strerror(failure));
    // A read can fail part way, so answers taken until then are dropped before the open weeks'
    // boxes and the forecast are worked out.
    study.book = unanswered;
  }
  // Finish reads the book as it stands, so it must follow ApplyHistory and come before the next
  // learner empties the book.
  learner.weeks = weeks.Finish();
  learner.forecast = DuePairs(study, calendar.today);
  if (failure == 0) learner.summary = SummaryOf(study, calendar.today);
  return learner;
}

// Uses the effective user's entry in the password database. The name is copied into a string at
// once, since a later getpwuid call may overwrite the entry.
std::string OwnName() {
  if (const passwd* user = getpwuid(geteuid()); user != nullptr && user->pw_name != nullptr) {
    return user->pw_name;
  }
  return "-";
}

// The class's name: its folder's last part ("3B" of "../classes/3B/").
std::string ClassName(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Trailing slashes are gone by now, so the last slash ends the parent folder; a lone slash is
  // kept whole, as nothing follows it.
  const std::size_t slash = folder.rfind('/');
  return Printable(slash == std::string::npos || folder.size() == 1 ? folder
                                                                    : folder.substr(slash + 1));
}

// Reads the counts of the history applied last, so it must run before the next learner's history
// resets them.
void WarnOfDamagedLines(CommandContext& context, const Study& study, const std::string& learner) {
  if (study.counts.damaged == 0) return;
  Warn(context.err, Format(TrN("%ld damaged line of the history of %s was skipped",
                               "%ld damaged lines of the history of %s were skipped",
                               static_cast<unsigned long>(study.counts.damaged)),
                           study.counts.damaged, learner.c_str()));
}

}  // namespace

// Takes the book as the caller left it, without emptying it, so the study must come in with no
// answers applied. The recorder has to exist before the history is applied, and the boxes,
// forecast and summary are read from the book afterwards.
documents::Report OwnReport(CommandContext& context, Study& study,
                            const ReportCalendar& calendar) {
  documents::Report report = Framed(calendar);
  documents::LearnerReport learner;
  learner.name = OwnName();
  WeekRecorder weeks(study, calendar);
  ApplyOwnHistory(context, study, std::ref(weeks));
  learner.weeks = weeks.Finish();
  learner.forecast = DuePairs(study, calendar.today);
  learner.summary = SummaryOf(study, calendar.today);
  report.learners.push_back(std::move(learner));
  return report;
}

documents::Report ClassReport(CommandContext& context, Study& study,
                              const std::string& classFolder, const ReportCalendar& calendar) {
  const std::string& path = classFolder;  // found from where the command was started
  const std::vector<std::string> names = HistoryFileNames(path);
  if (names.empty()) {
    throw CommandFailed(Format(Tr("no learner's history (NAME.tsv) in %s"), path.c_str()));
  }
  documents::Report report = Framed(calendar);
  SetText(report, ReportText::kClassHeading,
          Format(TrN("Class %s: %ld learner", "Class %s: %ld learners", names.size()),
                 ClassName(classFolder).c_str(), static_cast<long>(names.size())));
  // The cells form one flat run, learner by learner, in the order of map.lists: with 3 lists, the
  // second learner's cells are 3 to 5.
  documents::HeatMap& map = report.heatMap;
  for (const StudiedList& list : study.lists) map.lists.push_back(std::to_string(list.number));
  const history::PairBook unanswered = study.book;
  // Sized up front, so the reference taken to each learner's figures stays valid through the loop.
  std::vector<LearnerFigures> learners(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    LearnerFigures& figures = learners[i];
    report.learners.push_back(
        LearnerReportOf(study, unanswered, path, names[i], calendar, figures));
    const std::string learner = report.learners.back().name;
    if (figures.failure != 0) {
      Warn(context.err,
           Format(Tr("the history of %s (%s) cannot be read: %s"), learner.c_str(),
                  Printable(names[i]).c_str(), std::strerror(figures.failure)));
    }
    WarnOfDamagedLines(context, study, learner);
    map.learners.push_back(learner);
    map.answers.push_back(figures.total.recentAnswers);
    for (std::size_t list = 0; list < study.lists.size(); ++list) {
      // An unreadable history still fills its whole row, or the cells of later learners would
      // shift into it.
      map.cells.push_back(figures.failure != 0 ? documents::HeatCell{0, 0, "-"}
                                               : HeatCellOf(figures.lists[list]));
    }
  }
  // The book holds the last learner's answers here, and the rows that HardPairsOf builds point
  // into it.
  study.book = unanswered;
  report.hardest = HardPairsOf(study, learners, kHardestShown);
  return report;
}

// The whole PDF is in memory before WriteDocumentFile runs, so a drawing that throws leaves an
// existing file untouched.
int WriteReport(CommandContext& context, const documents::Report& report,
                const ReportOutput& output) {
  KeepRunningPastFileSizeLimit();
  const std::string request = documents::EncodeReportRequest(
      report, documents::ChoosePaper(documents::ReadPaperSettings(output.paper)));
  const std::string pdf =
      documents::RunPdfProgram(request, ProgramPlaces(documents::kPdfProgramName));
  WriteDocumentFile(context, output.to, pdf, output.replace);
  return 0;
}

}  // namespace lexi::cli
