#include "progress/report_data.h"

#include <algorithm>
#include <set>

#include "console/cp437.h"
#include "import/list_text.h"
#include "progress/progress_figures.h"

namespace lexi::cli {

namespace {

// Days since 1970-01-01 (a Thursday) to the Monday of that week.
history::LocalDay MondayOf(history::LocalDay day) {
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
    calendar.weekEnds.push_back(history::StartOfLocalDay(monday + 7));
  }
  calendar.firstWeekStart = history::StartOfLocalDay(calendar.weekStarts.front());
  return calendar;
}

WeekRecorder::WeekRecorder(const Study& study, const ReportCalendar& calendar)
    : study_(study), calendar_(calendar), weeks_(calendar.weekStarts.size()) {}

void WeekRecorder::KeepBoxesUntil(history::UnixTime time) {
  while (boxesKept_ < weeks_.size() && calendar_.weekEnds[boxesKept_] <= time) {
    weeks_[boxesKept_++].boxes = PairsPerBox(study_);
  }
}

void WeekRecorder::operator()(const history::ReadAnswer& answer) {
  KeepBoxesUntil(std::min(answer.time, calendar_.now));
  if (answer.time > calendar_.now || answer.time < calendar_.firstWeekStart) return;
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
    const int box = std::clamp(WeakerBox(study.book[entry]), 0,
                               static_cast<int>(documents::kReportBoxes) - 1);
    ++boxes[static_cast<std::size_t>(box)];
  }
  return boxes;
}

std::vector<long> DueForecast(const Study& study, history::LocalDay today, int days) {
  std::vector<long> forecast(static_cast<std::size_t>(std::max(0, days)));
  if (forecast.empty()) return forecast;
  for (std::size_t entry : EveryPairOnce(study)) {
    std::optional<history::LocalDay> first;
    for (const history::DirectionState& direction : study.book[entry].directions) {
      const std::optional<history::LocalDay> due = history::DueDay(direction);
      if (due && (!first || *due < *first)) first = due;
    }
    if (!first) continue;
    const history::LocalDay offset = std::max<history::LocalDay>(0, *first - today);
    if (offset < days) ++forecast[static_cast<std::size_t>(offset)];
  }
  return forecast;
}

documents::HeatCell HeatCellOf(const Study& study, const StudiedList& list,
                               history::LocalDay today) {
  const ProgressFigures f = FiguresOf(study, list.pairs, today);
  return {f.recentAnswers, f.recentRight, RightPercentText(f.recentRight, f.recentAnswers)};
}

long RecentAnswersOf(const Study& study) {
  long answers = 0;
  for (std::size_t entry : EveryPairOnce(study)) answers += study.book[entry].recentAnswers;
  return answers;
}

void HardestPairs::AddLearner(const Study& study) {
  for (std::size_t entry : EveryPairOnce(study)) {
    const history::PairProgress& progress = study.book[entry];
    const long wrong = progress.recentAnswers - progress.recentRight;
    if (wrong <= 0) continue;
    Misses& misses = misses_[entry];
    misses.wrong += wrong;
    ++misses.learners;
  }
}

std::vector<documents::HardPair> HardestPairs::Top(const Study& study, std::size_t count) const {
  const std::vector<std::size_t> order = EveryPairOnce(study);
  std::vector<std::size_t> missed;
  for (std::size_t entry : order)
    if (misses_.contains(entry)) missed.push_back(entry);
  std::stable_sort(missed.begin(), missed.end(), [&](std::size_t a, std::size_t b) {
    const Misses& x = misses_.at(a);
    const Misses& y = misses_.at(b);
    return x.wrong != y.wrong ? x.wrong > y.wrong : x.learners > y.learners;
  });
  if (missed.size() > count) missed.resize(count);
  std::vector<documents::HardPair> pairs;
  for (std::size_t entry : missed) {
    documents::HardPair pair;
    for (const history::StudyPair& place : study.pairs) {
      if (place.book != entry) continue;
      if (pair.lists.empty()) {
        pair.english = Printable(Cp437ToUtf8(place.english));
        pair.spanish = Printable(Cp437ToUtf8(place.spanish));
      }
      const std::string list = std::to_string(place.list);
      if (pair.lists != list && !pair.lists.ends_with("," + list)) {
        pair.lists += (pair.lists.empty() ? "" : ",") + list;
      }
    }
    pair.wrong = misses_.at(entry).wrong;
    pair.learners = misses_.at(entry).learners;
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

}  // namespace lexi::cli
