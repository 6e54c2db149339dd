// The 30-day bars under `progress`: the days an answer counts in, the
// height of each bar, and the two forms (blocks in a UTF-8 locale, ASCII
// marks elsewhere).
#include <gtest/gtest.h>

#include "history/history_support.h"
#include "history/schedule.h"
#include "progress/activity_line.h"

namespace lexi::cli {
namespace {

using testing::ScopedVariable;

// Sets the fields these tests vary; the others keep their defaults.
history::ReadAnswer AnswerAt(history::UnixTime time, bool right, bool drill = false) {
  history::ReadAnswer answer;
  answer.time = time;
  answer.right = right;
  answer.drill = drill;
  return answer;
}

// Seven answers are placed on the edges of the 30-day window, and four must count. The zones are
// UTC, one with summer time and one three hours behind UTC, so a day cut at UTC midnight would
// fail in the last two.
TEST(DailyCounter, EachAnswerInItsLocalDayOfTheLastThirty) {
  for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "<-03>3"}) {
    SCOPED_TRACE(zone);
    ScopedVariable tz("TZ", zone);
    // Must come after TZ is set, since the local day depends on it. Noon UTC is 21 December in all
    // three zones.
    const history::LocalDay today = history::LocalDayOf(testing::At("2026-12-21T12:00:00Z"));
    DailyCounter counter(today);
    const history::UnixTime todayStart = history::StartOfLocalDay(today);
    const history::UnixTime oldest = history::StartOfLocalDay(today - 29);
    counter.Count(AnswerAt(todayStart, true));                                // today, first second
    // One second before tomorrow starts, so still today.
    counter.Count(AnswerAt(history::StartOfLocalDay(today + 1) - 1, false));  // today, last
    counter.Count(AnswerAt(todayStart - 1, true));                            // yesterday
    counter.Count(AnswerAt(oldest, false));                                   // 29 days ago
    counter.Count(AnswerAt(oldest - 1, true));                                // 30 days ago: out
    counter.Count(AnswerAt(history::StartOfLocalDay(today + 1), true));       // tomorrow: out
    counter.Count(AnswerAt(todayStart + 60, true, true));                     // a drill's: out
    const DailyActivity& a = counter.activity();
    // Slot 29 is today, 28 yesterday and 0 the day 29 days back. Today holds its first and last
    // second, one right and one wrong: 2 answers, 1 right.
    EXPECT_EQ(a.answers[29], 2);
    EXPECT_EQ(a.right[29], 1);
    EXPECT_EQ(a.answers[28], 1);
    EXPECT_EQ(a.right[28], 1);
    EXPECT_EQ(a.answers[0], 1);
    EXPECT_EQ(a.right[0], 0);
    // The sum shows that the three answers left out did not land in some other slot.
    long all = 0;
    for (long n : a.answers) all += n;
    EXPECT_EQ(all, 4);
  }
}

TEST(ActivityBars, HeightsOverTheirTopsInBothForms) {
  std::array<long, kRecentDays> values;
  std::array<long, kRecentDays> tops;
  // A value of -1 leaves the day blank, unlike 0, which still gets the lowest mark. Slots 10 to 29
  // stay at -1 and give the 20 spaces at the end of both strings.
  values.fill(-1);
  tops.fill(8);
  // Slots 0 to 8 hold 0 to 8 over a top of 8, which walks through all the marks; 0 and 1 share the
  // lowest one.
  for (long v = 0; v <= 8; ++v) values[static_cast<std::size_t>(v)] = v;
  values[9] = 1;
  tops[9] = 1000;  // the smallest share of a large top still shows
  EXPECT_EQ(BarsOf(values, tops, false), "..:-=+*#@." + std::string(20, ' '));
  EXPECT_EQ(BarsOf(values, tops, true), "▁▁▂▃▄▅▆▇█▁" + std::string(20, ' '));
}

TEST(ActivityBars, TwoLabelledLinesOrNothing) {
  DailyActivity none;
  EXPECT_EQ(ActivityLines(none, true), "");
  // The two lines scale differently. Answers are measured against the busiest day, so 10 of 20 is
  // half a bar and 20 a full one. Right answers are measured against the same day's answers, so 5
  // of 10 is half and 20 of 20 full. Slots 0 to 26 and 28 have no answers and stay blank.
  DailyActivity some;
  some.answers[27] = 10;
  some.right[27] = 5;
  some.answers[29] = 20;
  some.right[29] = 20;
  EXPECT_EQ(ActivityLines(some, true), "answers, last 30 days  " + std::string(27, ' ') +
                                           "▄ █  (at most 20 a day)\n" + "right, last 30 days    " +
                                           std::string(27, ' ') + "▄ █  (of each day's answers)\n");
  EXPECT_EQ(ActivityLines(some, false), "answers, last 30 days  " + std::string(27, ' ') +
                                            "= @  (at most 20 a day)\n" +
                                            "right, last 30 days    " + std::string(27, ' ') +
                                            "= @  (of each day's answers)\n");
}

}  // namespace
}  // namespace lexi::cli
