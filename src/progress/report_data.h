#pragma once
// The figures of the progress report, worked out of the answer histories:
// per learner the answers and right answers of each of the last weeks, the
// pairs per box at each week's end and the due forecast; per class the heat
// map's cells (each learner's right answers per list over the last 30 days)
// and the pairs the class missed most. The texts around them are the
// report's own (progress_report).

#include <array>
#include <map>
#include <vector>

#include "documents/report.h"
#include "progress/class_histories.h"
#include "progress/study_lists.h"

namespace lexi::cli {

inline constexpr int kReportWeeks = 12;
inline constexpr std::size_t kHardestShown = 15;

// The weeks of the charts: local calendar weeks from Monday, the one of
// `today` last.
struct ReportCalendar {
  history::LocalDay today = 0;
  history::UnixTime now = 0;
  std::vector<history::LocalDay> weekStarts;  // kReportWeeks Mondays, oldest first
  std::vector<history::UnixTime> weekEnds;    // the first second after each week
  history::UnixTime firstWeekStart = 0;       // the first second of the first week
};
ReportCalendar CalendarOf(history::UnixTime now);

// Fills a learner's weeks as the history is applied: shown each answer before
// the book takes it, it counts the answer in its week and, when the answer
// is past the end of a week, keeps the boxes the pairs stood in then.
// Answers later than now count in no week.
class WeekRecorder {
 public:
  WeekRecorder(const Study& study, const ReportCalendar& calendar);
  void operator()(const history::ReadAnswer& answer);
  // The weeks, the boxes of those not yet ended taken from the book as it
  // is now.
  std::vector<documents::WeekFigures> Finish();

 private:
  void KeepBoxesUntil(history::UnixTime time);

  const Study& study_;
  const ReportCalendar& calendar_;
  std::vector<documents::WeekFigures> weeks_;
  std::size_t boxesKept_ = 0;  // weeks whose boxes are kept
};

// Each pair once, by the box of its weaker direction (0: new in a direction).
std::array<long, documents::kReportBoxes> PairsPerBox(const Study& study);

// The pairs due today (the overdue ones too) and on each of the next 7
// days, as DueForecast counts them.
std::vector<long> DuePairs(const Study& study, history::LocalDay today);

// A learner's right answers to a list over the last 30 days.
documents::HeatCell HeatCellOf(const ProgressFigures& list);

// The pairs the class missed most over the last 30 days (as `progress
// --class DIR --hardest` gives them), at most `count`.
std::vector<documents::HardPair> HardPairsOf(const Study& study,
                                             const std::vector<LearnerFigures>& learners,
                                             std::size_t count);

}  // namespace lexi::cli
