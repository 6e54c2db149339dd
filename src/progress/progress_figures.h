#pragma once
// What the answer history says of a set of pairs, in figures: how many were
// seen, learned and are due, the last answer, the right answers of late, the
// days ahead and behind; and the two forms the progress tables are written
// in.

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
  long due = 0;                      // pairs due today in either direction
  long dueQuestions = 0;             // directions due today: what the review asks
  history::UnixTime lastAnswer = 0;  // 0: never
  long recentAnswers = 0;            // over the last 30 days
  long recentRight = 0;
};

ProgressFigures FiguresOf(const Study& study, const std::vector<std::size_t>& pairs,
                          history::LocalDay today);
// "85%", or "-" with no answer.
std::string RightPercentText(long right, long answers);

inline constexpr int kForecastDays = 8;  // today and the 7 days after it

// What falls due on one day: questions (directions) and pairs. Today's
// figures hold everything overdue too.
struct DueOnDay {
  history::LocalDay day = 0;
  long questions = 0;
  long pairs = 0;
};

// Today and each of the next 7 days, over every pair of the study once, as
// the schedule stands (no further answer given).
std::vector<DueOnDay> DueForecast(const Study& study, history::LocalDay today);

// Days in a row, back from today, with at least one answer; a day without
// one yet today does not break it (it counts back from yesterday then).
long AnswerStreak(const history::PairBook& book, history::LocalDay today);

// The number of answers of each of the `days` days up to today, oldest
// first.
std::vector<long> AnswersOfLastDays(const history::PairBook& book, history::LocalDay today,
                                    int days);

}  // namespace lexi::cli
