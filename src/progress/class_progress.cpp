/*
 * Finds the history files in a class folder, has them read, and reports on the learners as a text
 * table, as TSV or as the hardest pairs. ClassProgress runs the steps in order: HistoryFileNames
 * lists and sorts the files, ReadClassHistories fills one LearnerFigures per file, a writer prints
 * them, and WarnOfTroubles then reports unreadable files and damaged lines. An unreadable history
 * costs only its own learner's figures; an unreadable folder, or one without histories, ends the
 * command.
 */
#include "progress/class_progress.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "import/list_text.h"
#include "progress/class_hardest.h"
#include "progress/class_histories.h"
#include "progress/learner_order.h"
#include "results/score.h"

namespace lexi::cli {

namespace {

constexpr std::string_view kHistoryExtension = ".tsv";

// Lets unique_ptr close the folder on every way out, also when an exception is thrown while the
// names are gathered.
struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

// Cuts off as many bytes as the extension has without checking them, so the name must already have
// passed the test in HistoryFileNames.
std::string LearnerOf(const std::string& fileName) {
  return fileName.substr(0, fileName.size() - kHistoryExtension.size());
}

std::vector<std::string> HistoryFileNames(const std::string& path) {
  std::unique_ptr<DIR, FolderCloser> folder(opendir(path.c_str()));
  if (!folder) {
    throw CommandFailed(
        Format(Tr("the class folder %s cannot be read: %s"), path.c_str(), std::strerror(errno)));
  }
  std::vector<std::string> found;
  std::vector<std::string> learners;
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    // A bare \".tsv\" and hidden files are passed over, while \"ANA.TSV\" counts, since the
    // extension is compared in small letters.
    if (name.size() > kHistoryExtension.size() && name.front() != '.' &&
        AsciiLowerCase(name).ends_with(kHistoryExtension)) {
      found.push_back(name);
      learners.push_back(LearnerOf(name));
    }
  }
  std::vector<std::string> names;
  // Sorted by learner, not by file name: the '.' of the extension sorts after '-', so comparing
  // whole names byte by byte would put \"ana-b.tsv\" before \"ana.tsv\".
  for (std::size_t place : NameOrder(learners)) names.push_back(found[place]);
  return names;
}

namespace {

// A name for a TSV cell: its tabs and line ends kept (the cell is quoted),
// every other control character escaped as in the text table.
std::string TsvName(const std::string& name) {
  std::string cell;
  std::size_t from = 0;
  // Runs one place past the last character so that the final stretch is written too: in \"a\\tb\"
  // the tab writes out \"a\" and itself, and the end writes out \"b\".
  for (std::size_t at = 0; at <= name.size(); ++at) {
    if (at < name.size() && name[at] != '\t' && name[at] != '\n' && name[at] != '\r') continue;
    cell += Printable(name.substr(from, at - from));
    if (at < name.size()) cell += name[at];
    from = at + 1;
  }
  return TsvField(cell);
}

// The \"-\" is for the text table; WriteTsv tests lastAnswer itself and leaves the cell empty.
std::string LastActiveText(const LearnerFigures& learner) {
  if (!learner.counts.lastAnswer) return "-";
  return history::DayText(history::LocalDayOf(*learner.counts.lastAnswer));
}

std::string WhyUnreadable(const LearnerFigures& learner) {
  return Format(Tr("cannot be read: %s"), std::strerror(learner.failure));
}

// The mean of the learners' right-answer rates (each learner who answered
// counts once) and of their pairs due.
struct ListAverage {
  // Rates are added up per learner, not per answer: 100% from one answer and 50% from a hundred
  // average 75%.
  long ratePercentSum = 0;
  // Learners with recent answers to the list, the divisor of the rate; `learners` also counts
  // those without any and divides the pairs due.
  long answered = 0;
  long dueSum = 0;
  long learners = 0;
};

std::string AverageRightText(const ListAverage& a) {
  if (a.answered == 0) return "-";
  // Adding half the divisor rounds to the nearest whole number: rates of 67 and 80 give (147 + 1)
  // / 2 = 74.
  return std::to_string((a.ratePercentSum + a.answered / 2) / a.answered) + "%";
}

std::string AverageDueText(const ListAverage& a) {
  if (a.learners == 0) return "-";
  return Format("%.1f", static_cast<double>(a.dueSum) / static_cast<double>(a.learners));
}

long RatePercent(const ProgressFigures& f) {
  return ScorePercentOf(static_cast<int>(f.recentRight), static_cast<int>(f.recentAnswers));
}

// Three fixed columns, then two per list in the order of study.lists; WriteText must add its cells
// in this same order.
TextTable LearnerTable(const Study& study) {
  std::vector<TextColumn> columns = {{Tr("learner"), Align::Left, 0},
                                     {Tr("last active"), Align::Left},
                                     {Tr("answers"), Align::Right}};
  for (const StudiedList& list : study.lists) {
    const std::string title = Format(Tr("list %s"), std::to_string(list.number).c_str());
    columns.push_back({Tr("right"), Align::Right, 2, 0, title});
    columns.push_back({Tr("due"), Align::Right, 1, 0, title});
  }
  return TextTable(std::move(columns));
}

// Builds the learners' rows and the class's sums in one pass, then adds the average as the last
// row.
void WriteText(CommandContext& context, const Study& study,
               const std::vector<LearnerFigures>& learners) {
  TextTable table = LearnerTable(study);
  std::vector<ListAverage> averages(study.lists.size());
  long answersSum = 0;
  long readable = 0;
  for (const LearnerFigures& learner : learners) {
    const std::string name = Printable(LearnerOf(learner.fileName));
    if (learner.failure != 0) {
      // The reason stands in the second column and the row ends there; the learner enters neither
      // `readable` nor the averages.
      table.AddRow({name, WhyUnreadable(learner)});
      continue;
    }
    ++readable;
    answersSum += learner.total.recentAnswers;
    std::vector<std::string> cells = {name, LastActiveText(learner),
                                      std::to_string(learner.total.recentAnswers)};
    for (std::size_t i = 0; i < study.lists.size(); ++i) {
      // FiguresOfLearner fills `lists` in the order of study.lists, so one index serves the
      // figures, the averages and the columns.
      const ProgressFigures& f = learner.lists[i];
      cells.push_back(RightPercentText(f.recentRight, f.recentAnswers));
      cells.push_back(std::to_string(f.due));
      ListAverage& a = averages[i];
      ++a.learners;
      a.dueSum += f.due;
      // A learner without recent answers has no rate, and counting one as 0% would pull the class
      // down; their pairs due still count.
      if (f.recentAnswers > 0) {
        a.ratePercentSum += RatePercent(f);
        ++a.answered;
      }
    }
    table.AddRow(std::move(cells));
  }
  std::vector<std::string> average = {
      Tr("class average"), "",
      readable == 0 ? "-" : std::to_string((answersSum + readable / 2) / readable)};
  for (const ListAverage& a : averages) {
    average.push_back(AverageRightText(a));
    average.push_back(AverageDueText(a));
  }
  table.AddRow(std::move(average));
  context.out
      << Tr("last active: the day of the last answer; answers: to these lists, last 30 days.")
      << '\n'
      << Tr("Under each list: right answers over the last 30 days, and pairs due today.") << '\n'
      << table.TextWithin(kTerminalWidth, 1);
}

void WriteTsv(CommandContext& context, const Study& study,
              const std::vector<LearnerFigures>& learners) {
  context.out << "learner\tlast_active\tanswers_30_days";
  for (const StudiedList& list : study.lists) {
    context.out << '\t' << list.number << "_right_percent\t" << list.number << "_due";
  }
  context.out << "\tproblem\n";
  for (const LearnerFigures& learner : learners) {
    context.out << TsvName(LearnerOf(learner.fileName));
    if (learner.failure != 0) {
      // Empty cells for the last day, the answers and two per list keep the reason under
      // `problem`.
      context.out << "\t\t";
      for (std::size_t i = 0; i < study.lists.size(); ++i) context.out << "\t\t";
      context.out << '\t' << WhyUnreadable(learner) << '\n';
      continue;
    }
    context.out << '\t' << (learner.counts.lastAnswer ? LastActiveText(learner) : "") << '\t'
                << learner.total.recentAnswers;
    for (const ProgressFigures& f : learner.lists) {
      context.out << '\t'
                  << (f.recentAnswers == 0 ? "" : RightPercentText(f.recentRight, f.recentAnswers))
                  << '\t' << f.due;
    }
    // The tab opens the empty `problem` cell, so the row has as many cells as the header.
    context.out << "\t\n";
  }
}

// A history that could not be read gets only that warning; damaged lines are counted for the
// others.
void WarnOfTroubles(CommandContext& context, const std::vector<LearnerFigures>& learners) {
  for (const LearnerFigures& learner : learners) {
    const std::string name = Printable(LearnerOf(learner.fileName));
    if (learner.failure != 0) {
      Warn(context.err,
           Format(Tr("the history of %s (%s) cannot be read: %s"), name.c_str(),
                  Printable(learner.fileName).c_str(), std::strerror(learner.failure)));
    } else if (learner.counts.damaged > 0) {
      Warn(context.err, Format(TrN("%ld damaged line of the history of %s was skipped",
                                   "%ld damaged lines of the history of %s were skipped",
                                   static_cast<unsigned long>(learner.counts.damaged)),
                               learner.counts.damaged, name.c_str()));
    }
  }
}

}  // namespace

int ClassProgress(CommandContext& context, const Study& study, const ClassRequest& request,
                  history::LocalDay today) {
  const std::string& path = request.folder;  // found from where the command was started
  const std::vector<std::string> names = HistoryFileNames(path);
  if (names.empty()) {
    throw CommandFailed(Format(Tr("no learner's history (NAME.tsv) in %s"), path.c_str()));
  }
  // The names are sorted before this call starts any threads, which matters because NameOrder
  // changes the locale of the whole process.
  const std::vector<LearnerFigures> learners = ReadClassHistories(study, path, names, today);
  if (request.hardest) {
    WriteHardestPairs(context, study, learners, request.format);
  } else if (request.format == ProgressFormat::Tsv) {
    WriteTsv(context, study, learners);
  } else {
    WriteText(context, study, learners);
  }
  // Comes after the report and does not change the result: the command returns 0 even when some
  // histories could not be read.
  WarnOfTroubles(context, learners);
  return 0;
}

}  // namespace lexi::cli
