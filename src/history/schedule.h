#pragma once
// The Leitner schedule, per pair and per direction. A pair never answered in
// a direction is new (box 0). A pair in box k is due 1, 2, 4, 8 or 16 days
// (boxes 1 to 5) after the day of the answer that put it there, days counted
// in local time (localtime, TZ honoured): a pair answered wrong at 23:00 is
// due the next morning.
//
// Only a right answer given on or after the due day moves a pair up one box
// (to box 5 at most); a new pair answered right goes straight to box 2,
// since it was known at the first try. A right answer given before the due
// day changes neither the box nor the due day, so answering a list three
// times in one evening teaches the schedule nothing. A wrong answer always
// puts the pair back in box 1, due the next day.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "history/history_line.h"

namespace lexi::history {

inline constexpr int kTopBox = 5;
inline constexpr int kFirstRightBox = 2;
// From this box on a pair counts as well known: a wrong answer there is a
// lapse.
inline constexpr int kHighBox = 3;

// A day in local time: days since 1970-01-01 of its calendar date.
using LocalDay = std::int64_t;

struct DirectionState {
  int box = 0;        // 0 new, 1 to 5
  UnixTime last = 0;  // time of the answer that set the box and due day (when box > 0)
  long right = 0;     // answers in this direction
  long wrong = 0;
  int highestBox = 0;          // the highest box it ever reached
  long lapses = 0;             // wrong answers given in box 3 or higher
  long wrongSinceHighBox = 0;  // wrong answers given once it had reached box 3
};

// Finds the local day of a moment, keeping the last days it found: a replay
// of a history asks for the same few days again and again, and localtime is
// slow in comparison.
class LocalDayFinder {
 public:
  LocalDay Of(UnixTime time);

 private:
  struct Found {
    UnixTime start = 1;  // an empty span until filled
    UnixTime end = 0;    // the first second of the next day
    LocalDay day = 0;
  };
  std::array<Found, 16> found_{};
};

// Applies an answer given at `time` (whose local day `days` finds).
void ApplyAnswer(DirectionState& state, bool right, UnixTime time, LocalDayFinder& days);
void ApplyAnswer(DirectionState& state, bool right, UnixTime time);

// Days a pair in `box` (1 to 5) waits after the answer that put it there.
int IntervalDays(int box);

LocalDay LocalDayOf(UnixTime time);
// The first second of a local day (mktime).
UnixTime StartOfLocalDay(LocalDay day);
// The day a direction is due again; nothing for a new one.
std::optional<LocalDay> DueDay(const DirectionState& state);
bool IsDue(const DirectionState& state, LocalDay today);

// "2026-12-21".
std::string DayText(LocalDay day);
// The local time of a moment, "2026-12-21 09:15".
std::string LocalTimeText(UnixTime time);

}  // namespace lexi::history
