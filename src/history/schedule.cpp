/*
 * Moves one direction of a pair between boxes as answers come in, and converts between moments,
 * local days and their text. ApplyAnswer compares the day of a right answer with the day the
 * direction falls due, both found through a LocalDayFinder, which falls back on LocalDayOf and
 * StartOfLocalDay. Answers have to be applied in time order, since each is judged against the one
 * that last set the box.
 */
#include "history/schedule.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace lexi::history {

LocalDay LocalDayFinder::Of(UnixTime time) {
  // Slots by the UTC day: a local day spans at most two of them.
  const auto slot = static_cast<std::size_t>((time / 86400) & 15);
  // Days 16 apart share a slot, and the newer find replaces the older.
  Found& found = found_[slot];
  if (time >= found.start && time < found.end) return found.day;
  const LocalDay day = LocalDayOf(time);
  const UnixTime start = StartOfLocalDay(day);
  // Asked of the calendar rather than adding 86400 seconds, since a day on which the clocks change
  // is shorter or longer.
  const UnixTime end = StartOfLocalDay(day + 1);
  // A span mktime cannot make sense of is not kept.
  if (start <= time && time < end) found = {start, end, day};
  return day;
}

void ApplyAnswer(DirectionState& state, bool right, UnixTime time, LocalDayFinder& days) {
  if (!right) {
    ++state.wrong;
    // Judged on the box held before the reset below.
    if (state.box >= kHighBox) ++state.lapses;
    if (state.highestBox >= kHighBox) ++state.wrongSinceHighBox;
    state.box = 1;
    state.last = time;
    return;
  }
  ++state.right;
  // In box 2 set on day 100, a right answer on day 101 is only counted, as 101 < 100 + 2; on day
  // 102 it moves to box 3.
  if (state.box != 0 && days.Of(time) < days.Of(state.last) + IntervalDays(state.box)) {
    return;  // before its due day: no news of the pair's memory
  }
  state.box = state.box == 0 ? kFirstRightBox : std::min(state.box + 1, kTopBox);
  state.highestBox = std::max(state.highestBox, state.box);
  state.last = time;
}

void ApplyAnswer(DirectionState& state, bool right, UnixTime time) {
  LocalDayFinder days;
  ApplyAnswer(state, right, time, days);
}

// Box 1 gives 1 << 0 = 1 day; box 0 would shift by -1, so callers rule it out first.
int IntervalDays(int box) { return 1 << (box - 1); }

LocalDay LocalDayOf(UnixTime time) {
  const auto seconds = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

UnixTime StartOfLocalDay(LocalDay day) {
  int year = 0, month = 0, dayOfMonth = 0;
  CivilFromDays(day, year, month, dayOfMonth);
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = dayOfMonth;
  // Leaves mktime to find out whether summer time holds at that midnight.
  local.tm_isdst = -1;
  return static_cast<UnixTime>(std::mktime(&local));
}

std::optional<LocalDay> DueDay(const DirectionState& state) {
  if (state.box == 0) return std::nullopt;
  return LocalDayOf(state.last) + IntervalDays(state.box);
}

bool IsDue(const DirectionState& state, LocalDay today) {
  const std::optional<LocalDay> due = DueDay(state);
  return due && *due <= today;
}

std::string DayText(LocalDay day) {
  int year = 0, month = 0, dayOfMonth = 0;
  CivilFromDays(day, year, month, dayOfMonth);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
  return text;
}

std::string LocalTimeText(UnixTime time) {
  const auto seconds = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace lexi::history
