/*
 * Turns answer histories into the numbers behind the report's charts. CalendarOf fixes the week
 * limits once; a WeekRecorder then uses them while a history is applied, counting answers and
 * taking a snapshot of the boxes as each week closes. It refers to the study and calendar without
 * owning them, so both must outlive it, and Finish is to be called after the last answer.
 */
#include "progress/report_data.h"

#include <algorithm>
#include <set>

#include "progress/class_hardest.h"
#include "progress/pair_rows.h"
#include "progress/progress_figures.h"

namespace lexi::cli {

namespace {

// Days since 1970-01-01 (a Thursday) to the Monday of that week.
history::LocalDay MondayOf(history::LocalDay day) {
  // Day 0, a Thursday, gives 3 and so Monday -3. The second remainder keeps days before 1970 in
  // range: -4 gives 6, so Monday -10.
  const history::LocalDay sinceMonday = ((day + 3) % 7 + 7) % 7;
  return day - sinceMonday;
}

// Each book entry of the study once, in the order of the lists.
std::vector<std::size_t> EveryPairOnce(const Study& study) {
  std::vector<std::size_t> entries;
  std::set<std::size_t> seen;
  for (const history::StudyPair& pair : study.pairs) {
    if (seen.insert(pair.book).second) entries.push_back(pair.book);
  }
  return entries;
}

int WeakerBox(const history::PairProgress& progress) {
  return std::min(progress.directions[0].box, progress.directions[1].box);
}

}  // namespace

ReportCalendar CalendarOf(history::UnixTime now) {
  ReportCalendar calendar;
  calendar.now = now;
  calendar.today = history::LocalDayOf(now);
  const history::LocalDay thisMonday = MondayOf(calendar.today);
  for (int week = kReportWeeks - 1; week >= 0; --week) {
    const history::LocalDay monday = thisMonday - 7 * week;
    calendar.weekStarts.push_back(monday);
    // Taken from the calendar and not by adding seven times 24 hours, as a clock change makes a
    // week longer or shorter.
    calendar.weekEnds.push_back(history::StartOfLocalDay(monday + 7));
  }
  calendar.firstWeekStart = history::StartOfLocalDay(calendar.weekStarts.front());
  return calendar;
}

WeekRecorder::WeekRecorder(const Study& study, const ReportCalendar& calendar)
    : study_(study), calendar_(calendar), weeks_(calendar.weekStarts.size()) {}

void WeekRecorder::KeepBoxesUntil(history::UnixTime time) {
  // One late answer can close several weeks; those without answers get the same boxes.
  while (boxesKept_ < weeks_.size() && calendar_.weekEnds[boxesKept_] <= time) {
    weeks_[boxesKept_++].boxes = PairsPerBox(study_);
  }
}

void WeekRecorder::operator()(const history::ReadAnswer& answer) {
  // Must run before the book takes the answer, or the closed week would include it. The limit at
  // now keeps an answer dated ahead from closing the current week.
  KeepBoxesUntil(std::min(answer.time, calendar_.now));
  if (answer.time > calendar_.now || answer.time < calendar_.firstWeekStart) return;
  // Finds the first end after the answer, so one given exactly at a week's end counts in the next
  // week.
  const auto end =
      std::upper_bound(calendar_.weekEnds.begin(), calendar_.weekEnds.end(), answer.time);
  if (end == calendar_.weekEnds.end()) return;
  documents::WeekFigures& week = weeks_[static_cast<std::size_t>(end - calendar_.weekEnds.begin())];
  ++week.answers;
  if (answer.right) ++week.right;
}

std::vector<documents::WeekFigures> WeekRecorder::Finish() {
  const std::array<long, documents::kReportBoxes> now = PairsPerBox(study_);
  for (; boxesKept_ < weeks_.size(); ++boxesKept_) weeks_[boxesKept_].boxes = now;
  return weeks_;
}

std::array<long, documents::kReportBoxes> PairsPerBox(const Study& study) {
  std::array<long, documents::kReportBoxes> boxes{};
  for (std::size_t entry : EveryPairOnce(study)) {
    // A pair in boxes 5 and 2 counts in box 2; one in 3 and 0 counts as new. The clamp keeps the
    // index inside the array.
    const int box = std::clamp(WeakerBox(study.book[entry]), 0,
                               static_cast<int>(documents::kReportBoxes) - 1);
    ++boxes[static_cast<std::size_t>(box)];
  }
  return boxes;
}

std::vector<long> DuePairs(const Study& study, history::LocalDay today) {
  std::vector<long> pairs;
  for (const DueOnDay& day : DueForecast(study, today)) pairs.push_back(day.pairs);
  return pairs;
}

documents::HeatCell HeatCellOf(const ProgressFigures& list) {
  return {list.recentAnswers, list.recentRight,
          RightPercentText(list.recentRight, list.recentAnswers)};
}

std::vector<documents::HardPair> HardPairsOf(const Study& study,
                                             const std::vector<LearnerFigures>& learners,
                                             std::size_t count) {
  const std::vector<PairRow> rows = RowsOf(study);
  std::vector<documents::HardPair> pairs;
  // The entries are read through their row pointers, so rows must live until the loop ends.
  for (const ClassTrouble& trouble : MostMissed(rows, learners, count)) {
    pairs.push_back({ReadableText(trouble.row->pair->english),
                     ReadableText(trouble.row->pair->spanish), ListsText(*trouble.row),
                     trouble.recentWrong, trouble.learners});
  }
  return pairs;
}

}  // namespace lexi::cli
