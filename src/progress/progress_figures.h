#pragma once
// What the answer history says of a set of pairs, in figures: how many were
// seen, learned and are due, the last answer, the right answers of late;
// and the two forms the progress tables are written in.

#include <string>
#include <vector>

#include "progress/study_lists.h"

namespace lexi::cli {

enum class ProgressFormat { Text, Tsv };

// A list's figures (or the total's, over the pairs of every list, each once).
struct ProgressFigures {
  long pairs = 0;
  long seen = 0;                     // answered in either direction
  long learned = 0;                  // in box 4 or 5 in both directions
  long due = 0;                      // due today in either direction
  history::UnixTime lastAnswer = 0;  // 0: never
  long recentAnswers = 0;            // over the last 30 days
  long recentRight = 0;
};

ProgressFigures FiguresOf(const Study& study, const std::vector<std::size_t>& pairs,
                          history::LocalDay today);
// "85%", or "-" with no answer.
std::string RightPercentText(long right, long answers);

}  // namespace lexi::cli
