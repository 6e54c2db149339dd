#include "progress/progress_figures.h"

#include <set>

#include "results/score.h"

namespace lexi::cli {

std::string RightPercentText(long right, long answers) {
  if (answers == 0) return "-";
  return std::to_string(ScorePercentOf(static_cast<int>(right), static_cast<int>(answers))) + "%";
}

ProgressFigures FiguresOf(const Study& study, const std::vector<std::size_t>& pairs,
                          history::LocalDay today) {
  ProgressFigures f;
  std::set<std::size_t> counted;
  for (std::size_t index : pairs) {
    const std::size_t book = study.pairs[index].book;
    if (!counted.insert(book).second) continue;  // the same pair twice in a list
    const history::PairProgress& progress = study.book[book];
    ++f.pairs;
    if (progress.Seen()) ++f.seen;
    if (progress.Learned()) ++f.learned;
    if (progress.DueBy(today)) ++f.due;
    if (progress.lastAnswer > f.lastAnswer) f.lastAnswer = progress.lastAnswer;
    f.recentAnswers += progress.recentAnswers;
    f.recentRight += progress.recentRight;
  }
  return f;
}

}  // namespace lexi::cli
