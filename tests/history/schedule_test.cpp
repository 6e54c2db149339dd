// The Leitner schedule: boxes, intervals and days in local time.
#include <gtest/gtest.h>

#include "history/pair_book.h"
#include "history/schedule.h"
#include "history/history_support.h"

namespace lexi::history {
namespace {

using testing::At;
using testing::ScopedVariable;

TEST(Schedule, ANewPairIsInNoBoxAndNeverDue) {
  const DirectionState state;
  EXPECT_EQ(state.box, 0);
  EXPECT_EQ(DueDay(state), std::nullopt);
  EXPECT_FALSE(IsDue(state, 1'000'000));
}

TEST(Schedule, RightMovesUpOneBoxToFiveWrongGoesBackToOne) {
  struct Step {
    bool right;
    int box;
  };
  const std::vector<Step> steps = {
      {true, 2},                                     // new and right: box 2, it was known at once
      {true, 3},  {true, 4}, {true, 5},  {true, 5},  // five is the top
      {false, 1}, {true, 2}, {false, 1}, {false, 1}, {true, 2},
  };
  DirectionState state;
  UnixTime time = At("2026-12-01T10:00:00Z");
  for (const Step& step : steps) {
    ApplyAnswer(state, step.right, time);
    EXPECT_EQ(state.box, step.box);
    EXPECT_EQ(state.last, time);
    time += 3600;
  }
  EXPECT_EQ(state.right, 7);
  EXPECT_EQ(state.wrong, 3);
  DirectionState missedFirst;
  ApplyAnswer(missedFirst, false, time);
  EXPECT_EQ(missedFirst.box, 1);
}

TEST(Schedule, EachBoxWaitsItsIntervalAfterTheDayOfTheLastAnswer) {
  ScopedVariable zone("TZ", "UTC0");
  const LocalDay answered = LocalDayOf(At("2026-12-21T10:00:00Z"));
  const std::vector<int> intervals = {1, 2, 4, 8, 16};
  for (int box = 1; box <= kTopBox; ++box) {
    SCOPED_TRACE(box);
    const DirectionState state{box, At("2026-12-21T10:00:00Z"), 0, 0};
    EXPECT_EQ(IntervalDays(box), intervals[static_cast<std::size_t>(box - 1)]);
    EXPECT_EQ(DueDay(state), answered + intervals[static_cast<std::size_t>(box - 1)]);
    EXPECT_FALSE(IsDue(state, answered + IntervalDays(box) - 1));
    EXPECT_TRUE(IsDue(state, answered + IntervalDays(box)));
    EXPECT_TRUE(IsDue(state, answered + IntervalDays(box) + 30));  // overdue stays due
  }
  EXPECT_EQ(DayText(answered + 16), "2027-01-06");
}

TEST(Schedule, DaysAreCountedInLocalTime) {
  // 23:00 in Mexico City (UTC-6) is 05:00 the next day in UTC.
  ScopedVariable zone("TZ", "CST6");
  const UnixTime lateEvening = At("2026-12-22T05:00:00Z");
  const UnixTime nextMorning = At("2026-12-22T14:00:00Z");  // 08:00 local
  EXPECT_EQ(LocalTimeText(lateEvening), "2026-12-21 23:00");
  DirectionState state;
  ApplyAnswer(state, false, lateEvening);
  EXPECT_EQ(DayText(*DueDay(state)), "2026-12-22");
  EXPECT_TRUE(IsDue(state, LocalDayOf(nextMorning)));
  EXPECT_FALSE(IsDue(state, LocalDayOf(lateEvening)));
  // The same moment in UTC is already the 22nd: the pair is due on the 23rd.
  ScopedVariable utc("TZ", "UTC0");
  EXPECT_EQ(DayText(*DueDay(state)), "2026-12-23");
  EXPECT_FALSE(IsDue(state, LocalDayOf(nextMorning)));
}

TEST(Schedule, JustBeforeAndAfterLocalMidnight) {
  ScopedVariable zone("TZ", "CET-1");  // UTC+1
  DirectionState beforeMidnight;
  ApplyAnswer(beforeMidnight, false, At("2026-12-21T22:59:59Z"));  // 23:59:59 local
  DirectionState afterMidnight;
  ApplyAnswer(afterMidnight, false, At("2026-12-21T23:00:00Z"));  // 00:00:00 local
  EXPECT_EQ(DayText(*DueDay(beforeMidnight)), "2026-12-22");
  EXPECT_EQ(DayText(*DueDay(afterMidnight)), "2026-12-23");
  EXPECT_EQ(StartOfLocalDay(LocalDayOf(At("2026-12-21T23:30:00Z"))), At("2026-12-21T23:00:00Z"));
}

TEST(PairBook, APairIsKnownByItsTwoTextsWhateverListHoldsIt) {
  PairBook book;
  const std::size_t house = book.Add("house", "casa");
  const std::size_t again = book.Add("house", "casa");  // the same pair in another list
  const std::size_t changed = book.Add("house", "la casa");
  const std::size_t split = book.Add("hous", "ecasa");
  EXPECT_EQ(house, again);
  EXPECT_NE(house, changed);
  EXPECT_NE(house, split);
  EXPECT_EQ(book.size(), 3u);
  book.Apply({At("2026-12-20T10:00:00Z"), true, true, "house", "casa"});
  book.Apply({At("2026-12-20T10:01:00Z"), false, false, "house", "casa"});
  book.Apply({At("2026-12-20T10:02:00Z"), true, false, "not", "in the book"});
  EXPECT_EQ(book[house].directions[kEnglishToSpanish].box, 2);
  EXPECT_EQ(book[house].directions[kSpanishToEnglish].box, 1);
  EXPECT_EQ(book[house].lastAnswer, At("2026-12-20T10:01:00Z"));
  EXPECT_EQ(book[house].Wrong(), 1);
  EXPECT_FALSE(book[changed].Seen());
  EXPECT_EQ(book.size(), 3u);
}

TEST(PairBook, LearnedNeedsBoxFourInBothDirectionsAndRecentAnswersCountFromTheirStart) {
  PairBook book(At("2026-12-10T00:00:00Z"));
  const std::size_t pair = book.Add("dog", "perro");
  const UnixTime old = At("2026-12-01T10:00:00Z");
  for (int i = 0; i < 3; ++i) book.Apply({old + i, true, true, "dog", "perro"});
  EXPECT_EQ(book[pair].directions[kEnglishToSpanish].box, 4);
  EXPECT_FALSE(book[pair].Learned());
  for (int i = 0; i < 2; ++i)
    book.Apply({At("2026-12-15T10:00:00Z") + i, false, true, "dog", "perro"});
  EXPECT_FALSE(book[pair].Learned());
  book.Apply({At("2026-12-16T10:00:00Z"), false, false, "dog", "perro"});
  book.Apply({At("2026-12-17T10:00:00Z"), false, true, "dog", "perro"});
  book.Apply({At("2026-12-18T10:00:00Z"), false, true, "dog", "perro"});
  book.Apply({At("2026-12-19T10:00:00Z"), false, true, "dog", "perro"});
  EXPECT_EQ(book[pair].directions[kSpanishToEnglish].box, 4);
  EXPECT_TRUE(book[pair].Learned());
  EXPECT_EQ(book[pair].recentAnswers, 6);
  EXPECT_EQ(book[pair].recentRight, 5);
}

}  // namespace
}  // namespace lexi::history
