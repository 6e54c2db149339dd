#pragma once
// The Leitner schedule, per pair and per direction. A pair never answered in
// a direction is new (box 0). A right answer moves it up one box, to box 5
// at most; a new pair answered right goes straight to box 2, since it was
// known at the first try. A wrong answer puts it back in box 1. A pair in
// box k is due again 1, 2, 4, 8 or 16 days (boxes 1 to 5) after the day of
// its last answer, days counted in local time (localtime, TZ honoured): a
// pair answered wrong at 23:00 is due the next morning.

#include <cstdint>
#include <optional>
#include <string>

#include "history/history_line.h"

namespace lexi::history {

inline constexpr int kTopBox = 5;
inline constexpr int kFirstRightBox = 2;

// A day in local time: days since 1970-01-01 of its calendar date.
using LocalDay = std::int64_t;

struct DirectionState {
  int box = 0;        // 0 new, 1 to 5
  UnixTime last = 0;  // time of the last answer (when box > 0)
  long right = 0;     // answers in this direction
  long wrong = 0;
};

void ApplyAnswer(DirectionState& state, bool right, UnixTime time);

// Days a pair in `box` (1 to 5) waits after its last answer.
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
