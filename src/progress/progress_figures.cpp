/*
 * Works out counts from an answer book that has already taken its history, and changes nothing in
 * it. Figures over pairs go from a place in the study to its book entry and count each entry once,
 * while figures over days read the book's answers per day.
 */
#include "progress/progress_figures.h"

#include <set>

#include "results/score.h"

namespace lexi::cli {

std::string RightPercentText(long right, long answers) {
  if (answers == 0) return "-";
  // The casts narrow to int, so both counts must fit one.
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
    f.dueQuestions += progress.DueDirections(today);
    if (progress.lastAnswer > f.lastAnswer) f.lastAnswer = progress.lastAnswer;
    f.recentAnswers += progress.recentAnswers;
    f.recentRight += progress.recentRight;
  }
  return f;
}

std::vector<DueOnDay> DueForecast(const Study& study, history::LocalDay today) {
  std::vector<DueOnDay> forecast(kForecastDays);
  for (int offset = 0; offset < kForecastDays; ++offset) forecast[offset].day = today + offset;
  std::vector<bool> counted(study.book.size(), false);
  for (const history::StudyPair& pair : study.pairs) {
    if (counted[pair.book]) continue;
    counted[pair.book] = true;
    std::set<history::LocalDay> pairDays;  // a pair due both ways on one day counts once
    for (const history::DirectionState& state : study.book[pair.book].directions) {
      const std::optional<history::LocalDay> due = history::DueDay(state);
      // With today 100, day 107 is the last one kept; 108 would index past the eight entries.
      if (!due || *due >= today + kForecastDays) continue;
      // An overdue direction, say due on 97, moves up to 100 and lands in entry 0.
      const history::LocalDay day = std::max(*due, today);
      ++forecast[static_cast<std::size_t>(day - today)].questions;
      pairDays.insert(day);
    }
    // A pair due on 100 one way and 103 the other counts on both days.
    for (history::LocalDay day : pairDays) ++forecast[static_cast<std::size_t>(day - today)].pairs;
  }
  return forecast;
}

long AnswerStreak(const history::PairBook& book, history::LocalDay today) {
  const std::map<history::LocalDay, long>& perDay = book.AnswersPerDay();
  // With answers on 99, 98 and 96 but none on 100, the count starts at 99 and gives 2.
  history::LocalDay day = perDay.count(today) != 0 ? today : today - 1;
  long streak = 0;
  while (perDay.count(day) != 0) {
    ++streak;
    --day;
  }
  return streak;
}

std::vector<long> AnswersOfLastDays(const history::PairBook& book, history::LocalDay today,
                                    int days) {
  std::vector<long> answers;
  // Both ends count: 3 days up to 100 are 98, 99 and 100.
  for (history::LocalDay day = today - days + 1; day <= today; ++day) {
    const auto found = book.AnswersPerDay().find(day);
    answers.push_back(found == book.AnswersPerDay().end() ? 0 : found->second);
  }
  return answers;
}

}  // namespace lexi::cli
