/*
 * Adds up, pair by pair, the wrong answers of a whole class and writes the worst pairs as a text
 * table or as TSV. WriteHardestPairs builds the rows, MostMissed turns them into sorted and cut
 * totals, and one of the two writers prints these. The totals point back into the rows, so the
 * rows must stay alive and unmoved until the writing is done.
 */
#include "progress/class_hardest.h"

#include <algorithm>
#include <ostream>

#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "import/list_text.h"
#include "progress/class_progress.h"
#include "progress/pair_rows.h"

namespace lexi::cli {

namespace {

void WriteTsv(std::ostream& out, const std::vector<ClassTrouble>& troubles) {
  out << "lists\tenglish\tspanish\twrong_30_days\tlearners\twrong\n";
  for (const ClassTrouble& t : troubles) {
    out << ListsText(*t.row) << '\t' << TsvField(ExportedText(t.row->pair->english, true)) << '\t'
        << TsvField(ExportedText(t.row->pair->spanish, true)) << '\t' << t.recentWrong << '\t'
        << t.learners << '\t' << t.wrong << '\n';
  }
}

void WriteText(std::ostream& out, const std::vector<ClassTrouble>& troubles) {
  if (troubles.empty()) {
    out << Tr("No pair of these lists was missed over the last 30 days.") << '\n';
    return;
  }
  out << Tr("Most missed over the last 30 days: wrong answers, and learners who gave them.")
      << '\n';
  // The all-time wrong answers have no column here, though they can decide the order of two rows;
  // the TSV does show them.
  TextTable table({{Tr("lists"), Align::Left, 0},
                   {Tr("English"), Align::Left},
                   {Tr("Spanish"), Align::Left},
                   {Tr("wrong"), Align::Right},
                   {Tr("learners"), Align::Right}});
  for (const ClassTrouble& t : troubles) {
    table.AddRow({ListsText(*t.row), ReadableText(t.row->pair->english),
                  ReadableText(t.row->pair->spanish), std::to_string(t.recentWrong),
                  std::to_string(t.learners)});
  }
  out << table.Text();
}

}  // namespace

std::vector<ClassTrouble> MostMissed(const std::vector<PairRow>& rows,
                                     const std::vector<LearnerFigures>& learners,
                                     std::size_t count) {
  std::vector<ClassTrouble> troubles;
  for (const PairRow& row : rows) {
    ClassTrouble trouble{&row};
    const std::size_t book = row.pair->book;
    for (const LearnerFigures& learner : learners) {
      // FiguresOfLearner leaves the per-pair vectors of an unreadable history empty, so indexing
      // them below would run past their end.
      if (learner.failure != 0) continue;
      trouble.recentWrong += learner.recentWrong[book];
      if (learner.recentWrong[book] > 0) ++trouble.learners;
      trouble.wrong += learner.wrong[book];
    }
    // A pair missed only before the 30 days is dropped, whatever its all-time count.
    if (trouble.recentWrong > 0) troubles.push_back(trouble);
  }
  std::stable_sort(troubles.begin(), troubles.end(),
                   [](const ClassTrouble& a, const ClassTrouble& b) {
                     // Five misses by three learners come before five misses by two.
                     if (a.recentWrong != b.recentWrong) return a.recentWrong > b.recentWrong;
                     if (a.learners != b.learners) return a.learners > b.learners;
                     return a.wrong > b.wrong;
                   });
  if (troubles.size() > count) troubles.resize(count);
  return troubles;
}

void WriteHardestPairs(CommandContext& context, const Study& study,
                       const std::vector<LearnerFigures>& learners, ProgressFormat format) {
  const std::vector<PairRow> rows = RowsOf(study);
  const std::vector<ClassTrouble> troubles = MostMissed(rows, learners, kHardestPairs);
  if (format == ProgressFormat::Tsv) {
    WriteTsv(context.out, troubles);
  } else {
    WriteText(context.out, troubles);
  }
}

}  // namespace lexi::cli
