// The Leitner schedule: boxes, intervals and days in local time.
#include <gtest/gtest.h>

#include "history/pair_book.h"
#include "history/schedule.h"
#include "history/history_support.h"

#include <map>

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

// One answer of a replay: given `day` days after the first, at `hour` UTC.
struct Step {
  int day;
  int hour;
  bool right;
  int box;  // the box after it
  int due;  // the due day after it, in days after the first answer's
};

// Replays the steps in one direction, days counted in UTC, checking the box
// and the due day after each.
DirectionState Replay(const std::vector<Step>& steps) {
  ScopedVariable zone("TZ", "UTC0");
  const UnixTime first = At("2026-03-02T00:00:00Z");
  const LocalDay firstDay = LocalDayOf(first);
  DirectionState state;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("answer " + std::to_string(i + 1));
    ApplyAnswer(state, step.right, first + step.day * 86400 + step.hour * 3600);
    EXPECT_EQ(state.box, step.box);
    EXPECT_EQ(DueDay(state), firstDay + step.due);
  }
  return state;
}

TEST(Schedule, OnTimeRightMovesUpOneBoxToFiveWrongGoesBackToOne) {
  const DirectionState state = Replay({
      {0, 10, true, 2, 2},     // new and right: box 2, it was known at once
      {2, 10, true, 3, 6},     // on its due day
      {6, 9, true, 4, 14},     // earlier in the day than before: still on the due day
      {20, 10, true, 5, 36},   // six days late: up one box, no more
      {36, 10, true, 5, 52},   // five is the top
      {52, 10, false, 1, 53},  // wrong: box 1, due the next day
      {53, 10, true, 2, 55},
      {55, 10, false, 1, 56},
      {55, 11, false, 1, 56},
      {56, 10, true, 2, 58},
  });
  EXPECT_EQ(state.right, 7);
  EXPECT_EQ(state.wrong, 3);
  EXPECT_EQ(state.highestBox, 5);
  EXPECT_EQ(state.lapses, 1);  // the wrong answer in box 5
  EXPECT_EQ(state.wrongSinceHighBox, 3);
  DirectionState missedFirst;
  ApplyAnswer(missedFirst, false, At("2026-03-02T10:00:00Z"));
  EXPECT_EQ(missedFirst.box, 1);
  EXPECT_EQ(missedFirst.lapses, 0);
}

TEST(Schedule, CrammingOnOneDayTeachesTheScheduleNothing) {
  // Three tests of one evening, all right: box 2, due in two days, as after
  // the first.
  const DirectionState crammed = Replay({
      {0, 18, true, 2, 2},
      {0, 19, true, 2, 2},
      {0, 20, true, 2, 2},
  });
  EXPECT_EQ(crammed.right, 3);
  EXPECT_EQ(crammed.last, At("2026-03-02T18:00:00Z"));  // the answer that set box and day
  // Missed, then answered right a second later: still box 1, due tomorrow.
  ScopedVariable zone("TZ", "UTC0");
  DirectionState missed;
  ApplyAnswer(missed, false, At("2026-03-02T18:00:00Z"));
  ApplyAnswer(missed, true, At("2026-03-02T18:00:01Z"));
  EXPECT_EQ(missed.box, 1);
  EXPECT_EQ(DayText(*DueDay(missed)), "2026-03-03");
}

TEST(Schedule, AnEarlyRightAnswerKeepsBoxAndDueDayAWrongOneNeverWaits) {
  Replay({
      {0, 10, true, 2, 2},
      {2, 10, true, 3, 6},   // box 3: due on day 6
      {3, 10, true, 3, 6},   // early, three days
      {5, 23, true, 3, 6},   // early, by an hour
      {6, 0, true, 4, 14},   // the first second of the due day... near enough
      {10, 10, true, 4, 14}, // early again
      {11, 10, false, 1, 12},  // wrong before its due day: back to box 1 all the same
      {11, 12, true, 1, 12},   // right the same day: stays in box 1
      {12, 8, true, 2, 14},
  });
}

TEST(Schedule, AWrongAnswerAfterALongIntervalStartsAgainFromBoxOne) {
  const DirectionState state = Replay({
      {0, 10, true, 2, 2},
      {2, 10, true, 3, 6},
      {6, 10, true, 4, 14},
      {14, 10, true, 5, 30},
      {30, 10, true, 5, 46},
      {400, 10, false, 1, 401},  // a year away: forgotten
      {401, 10, true, 2, 403},   // climbs again from box 1
  });
  EXPECT_EQ(state.lapses, 1);
  EXPECT_EQ(state.highestBox, 5);
}

TEST(Schedule, DueDaysFollowLocalDaysAcrossAClockChange) {
  // Madrid moves from UTC+1 to UTC+2 at 02:00 on 2026-03-29 and back at
  // 03:00 on 2026-10-25: a day of 23 hours and one of 25.
  ScopedVariable zone("TZ", "Europe/Madrid");
  struct Case {
    const char* name;
    bool firstRight;       // the first answer: right (box 2) or wrong (box 1)
    const char* answered;  // UTC
    const char* dueFrom;   // UTC: the first moment of the due day
  };
  const std::vector<Case> cases = {
      {"wrong_23_30_before_the_short_day", false, "2026-03-28T22:30:00Z", "2026-03-28T23:00:00Z"},
      {"wrong_23_59_on_the_short_day", false, "2026-03-29T21:59:00Z", "2026-03-29T22:00:00Z"},
      {"wrong_before_the_long_day", false, "2026-10-24T21:30:00Z", "2026-10-24T22:00:00Z"},
      {"wrong_23_30_on_the_long_day", false, "2026-10-25T22:30:00Z", "2026-10-25T23:00:00Z"},
      {"box_2_over_the_short_day", true, "2026-03-28T09:00:00Z", "2026-03-29T22:00:00Z"},
      {"box_2_over_the_long_day", true, "2026-10-24T08:00:00Z", "2026-10-25T23:00:00Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DirectionState state;
    ApplyAnswer(state, c.firstRight, At(c.answered));
    const int box = state.box;
    ASSERT_TRUE(DueDay(state));
    EXPECT_EQ(StartOfLocalDay(*DueDay(state)), At(c.dueFrom));
    DirectionState early = state;
    ApplyAnswer(early, true, At(c.dueFrom) - 1);  // one second before: early
    EXPECT_EQ(early.box, box);
    EXPECT_EQ(DueDay(early), DueDay(state));
    ApplyAnswer(state, true, At(c.dueFrom));  // on the due day: up one box
    EXPECT_EQ(state.box, box + 1);
  }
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
  ScopedVariable zone("TZ", "UTC0");
  PairBook book({At("2026-12-31T00:00:00Z"), At("2026-12-10T00:00:00Z")});
  const std::size_t pair = book.Add("dog", "perro");
  for (const char* day : {"2026-12-01", "2026-12-03", "2026-12-07"})
    book.Apply({At(std::string(day) + "T10:00:00Z"), true, true, "dog", "perro"});
  EXPECT_EQ(book[pair].directions[kEnglishToSpanish].box, 4);
  EXPECT_FALSE(book[pair].Learned());
  for (int i = 0; i < 2; ++i)
    book.Apply({At("2026-12-15T10:00:00Z") + i, false, true, "dog", "perro"});
  EXPECT_EQ(book[pair].directions[kSpanishToEnglish].box, 2);
  book.Apply({At("2026-12-16T10:00:00Z"), false, false, "dog", "perro"});
  for (const char* day : {"2026-12-17", "2026-12-19"})
    book.Apply({At(std::string(day) + "T10:00:00Z"), false, true, "dog", "perro"});
  EXPECT_FALSE(book[pair].Learned());
  book.Apply({At("2026-12-23T10:00:00Z"), false, true, "dog", "perro"});
  EXPECT_EQ(book[pair].directions[kSpanishToEnglish].box, 4);
  EXPECT_TRUE(book[pair].Learned());
  EXPECT_EQ(book[pair].recentAnswers, 6);
  EXPECT_EQ(book[pair].recentRight, 5);
  EXPECT_EQ(book.FutureAnswers(), 0);
}

TEST(PairBook, AnAnswerDatedAfterNowCountsAsGivenWithTheAnswerBeforeItAndIsNotRecent) {
  ScopedVariable zone("TZ", "UTC0");
  const UnixTime now = At("2026-12-20T12:00:00Z");
  PairBook book({now, At("2026-11-21T00:00:00Z")});
  const std::size_t dog = book.Add("dog", "perro");
  const std::size_t cat = book.Add("cat", "gato");
  const UnixTime before = At("2026-12-18T10:00:00Z");
  book.Apply({before, true, true, "dog", "perro"});                      // box 2, due today
  book.Apply({At("2027-12-18T10:00:00Z"), true, true, "dog", "perro"});  // a year ahead
  book.Apply({At("2026-12-20T12:00:01Z"), false, true, "cat", "gato"});  // a second ahead
  book.Apply({At("2027-01-01T00:00:00Z"), true, true, "moon", "luna"});  // of no list
  book.Apply({now, false, true, "cat", "gato"});                         // now is not ahead
  EXPECT_EQ(book.FutureAnswers(), 3);
  // As if given on the 18th, right after the answer before it: early, so
  // dog stays due today rather than being pushed on at every replay.
  EXPECT_EQ(book[dog].directions[kEnglishToSpanish].box, 2);
  EXPECT_EQ(DayText(*DueDay(book[dog].directions[kEnglishToSpanish])), "2026-12-20");
  EXPECT_EQ(book[dog].lastAnswer, before);
  EXPECT_EQ(book[dog].recentAnswers, 1);  // the one of the 18th only
  // cat: box 2 from the 18th, then right on its due day.
  EXPECT_EQ(book[cat].directions[kSpanishToEnglish].box, 3);
  EXPECT_EQ(DayText(*DueDay(book[cat].directions[kSpanishToEnglish])), "2026-12-24");
  EXPECT_EQ(book[cat].recentAnswers, 1);
  EXPECT_EQ(book[cat].recentRight, 1);
  EXPECT_EQ(book[cat].lastAnswer, now);
  const LocalDay today = LocalDayOf(now);
  const std::map<LocalDay, long> perDay = {{today - 2, 4}, {today, 1}};
  EXPECT_EQ(book.AnswersPerDay(), perDay);
  // With no answer before it, it counts as given now.
  PairBook first({now, At("2026-11-21T00:00:00Z")});
  const std::size_t tree = first.Add("tree", "árbol");
  first.Apply({At("2030-01-01T00:00:00Z"), true, false, "tree", "árbol"});
  EXPECT_EQ(first[tree].lastAnswer, now);
  EXPECT_EQ(DueDay(first[tree].directions[kEnglishToSpanish]), today + 1);
  EXPECT_EQ(first[tree].recentAnswers, 0);
}

TEST(PairBook, LapsesAndLeechesCountWrongAnswersOnceAPairWasWellKnown) {
  ScopedVariable zone("TZ", "UTC0");
  PairBook book;
  const std::size_t pair = book.Add("though", "aunque");
  const UnixTime start = At("2026-01-05T10:00:00Z");
  auto answer = [&](int day, bool englishToSpanish, bool right) {
    book.Apply({start + day * 86400, englishToSpanish, right, "though", "aunque"});
  };
  // Up to box 3 both ways, missed once in box 3 English to Spanish.
  for (bool toSpanish : {true, false}) {
    answer(0, toSpanish, true);
    answer(2, toSpanish, true);
  }
  answer(3, true, false);  // a lapse: wrong in box 3
  EXPECT_EQ(book[pair].Lapses(), 1);
  answer(4, true, false);  // wrong in box 1: no lapse, but after reaching box 3
  answer(5, false, false);  // a lapse the other way
  EXPECT_EQ(book[pair].Lapses(), 2);
  EXPECT_FALSE(book[pair].Leech());
  answer(6, false, false);
  EXPECT_EQ(book[pair].Wrong(), 4);
  EXPECT_TRUE(book[pair].Leech());
  // Misses before box 3 make no leech.
  const std::size_t early = book.Add("eerie", "inquietante");
  for (int day = 0; day < 6; ++day)
    book.Apply({start + day * 86400, true, false, "eerie", "inquietante"});
  EXPECT_EQ(book[early].Wrong(), 6);
  EXPECT_EQ(book[early].Lapses(), 0);
  EXPECT_FALSE(book[early].Leech());
}

TEST(LocalDayFinder, FindsWhatLocaltimeFindsAroundEveryMidnightAndClockChange) {
  for (const char* zone : {"UTC0", "Europe/Madrid", "America/Santiago", "Australia/Lord_Howe"}) {
    ScopedVariable tz("TZ", zone);
    LocalDayFinder finder;
    // Every quarter of an hour over a year, then back and forth across it.
    const UnixTime first = At("2026-01-01T00:00:00Z");
    for (UnixTime time = first; time < first + 366 * 86400; time += 900) {
      ASSERT_EQ(finder.Of(time), LocalDayOf(time)) << zone << " " << time;
      const UnixTime back = time - 86400 * 3 - 1;
      ASSERT_EQ(finder.Of(back), LocalDayOf(back)) << zone << " " << back;
    }
  }
}

}  // namespace
}  // namespace lexi::history
