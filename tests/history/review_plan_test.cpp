// What a review of due pairs asks, and how it is loaded into the program.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "support/exam_rig.h"
#include "exam/question_cycle.h"
#include "exam/question_draw.h"
#include "exam/review_entry.h"
#include "history/review_plan.h"
#include "history/history_support.h"
#include "results/test_menu.h"
#include "support/harness.h"

namespace lexi::history {
namespace {

using testing::ScopedVariable;

// The tests that count days set TZ to UTC0, where every local day lasts exactly 86400 seconds, so
// subtracting this moves a time back by one local day.
constexpr UnixTime kDay = 86400;

// Pairs "e1"/"s1" ... of one list each `perList`, in a book.
struct Lists {
  // Pairs fill the lists in order. With `perList` 3, pair 3 gets 1 + 2 / 3 = list 1 and pair 4
  // gets 1 + 3 / 3 = list 2. The default of 1000 keeps every pair of the other tests in list 1.
  explicit Lists(int count, int perList = 1000) {
    for (int i = 1; i <= count; ++i) {
      const std::string name = std::to_string(i);
      pairs.push_back({"e" + name, "s" + name, 1 + (i - 1) / perList, 0});
    }
    // The 0 pushed above only holds the place. The index returned by the book ties a pair to its
    // answers, so it must be set before a plan is made.
    for (StudyPair& pair : pairs) pair.book = book.Add(pair.english, pair.spanish);
  }
  // Answers pair i (from 1) `daysAgo` days before `today`'s noon.
  void Answer(int i, bool englishToSpanish, bool right, int daysAgo) {
    // Pairs are numbered from 1 to match their names, while the vector counts from 0; `i` must lie
    // between 1 and the count given to the constructor.
    const StudyPair& pair = pairs[static_cast<std::size_t>(i - 1)];
    // The book finds the pair by its two texts, not by its index. Answers are replayed in the
    // order of the calls, so several answers to one pair must be given oldest first.
    book.Apply({kToday - daysAgo * kDay, englishToSpanish, right, pair.english, pair.spanish});
  }
  static constexpr UnixTime kToday = 1797847200;  // 2026-12-21T10:00:00Z
  std::vector<StudyPair> pairs;
  PairBook book;
};

// A function and not a constant, because the local day depends on the time zone: call it only once
// the test has set TZ.
LocalDay Today() { return LocalDayOf(Lists::kToday); }

std::vector<std::string> EnglishOf(const std::vector<PlannedPair>& plan) {
  std::vector<std::string> english;
  for (const PlannedPair& pair : plan) english.push_back(pair.english);
  return english;
}

TEST(ReviewPlan, DuePairsMostOverdueFirstInTheDirectionsTheyAreDue) {
  ScopedVariable zone("TZ", "UTC0");
  Lists lists(8);
  lists.Answer(1, true, false, 1);   // box 1 a day ago: due today
  lists.Answer(2, true, false, 5);   // box 1 five days ago: four days overdue
  lists.Answer(2, false, true, 1);   // box 2 a day ago: not yet
  lists.Answer(3, true, true, 1);    // box 2: due tomorrow
  lists.Answer(4, false, false, 3);  // two days overdue, Spanish to English
  lists.Answer(5, true, true, 0);    // answered today
  lists.Answer(6, true, true, 2);    // box 2 two days ago: due today
  lists.Answer(6, false, false, 2);  // and one day overdue the other way
  // With 0 new pairs allowed, e7 and e8, never answered, stay out. Days overdue give the order: e2
  // four, e4 two, e6 one, e1 none. A pair due both ways ranks by its more overdue direction, which
  // puts e6 before e1.
  const std::vector<PlannedPair> plan = PlanReview(lists.pairs, lists.book, Today(), 0);
  EXPECT_EQ(EnglishOf(plan), (std::vector<std::string>{"e2", "e4", "e6", "e1"}));
  ASSERT_EQ(plan.size(), 4u);
  EXPECT_TRUE(plan[0].askEnglishToSpanish);
  EXPECT_FALSE(plan[0].askSpanishToEnglish);
  EXPECT_FALSE(plan[1].askEnglishToSpanish);
  EXPECT_TRUE(plan[1].askSpanishToEnglish);
  EXPECT_TRUE(plan[2].askEnglishToSpanish && plan[2].askSpanishToEnglish);
  // The next due day may lie in the past: e2, missed five days ago, was due one day later, and
  // that is the earliest of all.
  EXPECT_EQ(NextDueDay(lists.pairs, lists.book), Today() - 4);
}

TEST(ReviewPlan, NothingDueIsAnEmptyPlanAndNamesTheNextDay) {
  ScopedVariable zone("TZ", "UTC0");
  Lists lists(6);
  // The topping up to four pairs does not apply when nothing is due, so the plan stays empty. No
  // pair has an answer yet, hence no next day either.
  EXPECT_TRUE(PlanReview(lists.pairs, lists.book, Today(), 0).empty());
  EXPECT_EQ(NextDueDay(lists.pairs, lists.book), std::nullopt);
  lists.Answer(3, true, true, 0);  // box 2 today
  lists.Answer(4, false, true, 0);
  lists.Answer(4, false, true, 0);  // box 3: four days
  EXPECT_TRUE(PlanReview(lists.pairs, lists.book, Today(), 0).empty());
  EXPECT_EQ(NextDueDay(lists.pairs, lists.book), Today() + 2);
}

TEST(ReviewPlan, NewPairsOnlyWhenAskedForAndInTheirNewDirections) {
  ScopedVariable zone("TZ", "UTC0");
  Lists lists(10);
  lists.Answer(1, true, false, 1);  // due English to Spanish
  lists.Answer(2, true, true, 0);   // answered one way only: new the other way
  // The limit of 3 counts the new pairs alone: e1 is due and comes first, then e2, e3 and e4 fill
  // the three places.
  const std::vector<PlannedPair> plan = PlanReview(lists.pairs, lists.book, Today(), 3);
  EXPECT_EQ(EnglishOf(plan), (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
  EXPECT_FALSE(plan[1].askEnglishToSpanish);
  EXPECT_TRUE(plan[1].askSpanishToEnglish);
  EXPECT_TRUE(plan[2].askEnglishToSpanish && plan[2].askSpanishToEnglish);
  // A limit above the number of pairs is harmless. e1, due one way and new the other, still takes
  // a single place, so ten pairs give ten entries.
  const std::vector<PlannedPair> onlyNew = PlanReview(lists.pairs, lists.book, Today(), 200);
  EXPECT_EQ(onlyNew.size(), 10u) << "every pair with a new direction";
}

TEST(ReviewPlan, FewerThanFourAreToppedUpFromTheSameListsFirstAskedInNoDirection) {
  ScopedVariable zone("TZ", "UTC0");
  Lists lists(9, 3);  // list 1: e1-e3, list 2: e4-e6, list 3: e7-e9
  lists.Answer(5, true, false, 1);
  // One due pair leaves three places. The rest of its own list 2 comes first, e4 and e6, then the
  // lists from the start, which gives e1.
  const std::vector<PlannedPair> plan = PlanReview(lists.pairs, lists.book, Today(), 0);
  EXPECT_EQ(EnglishOf(plan), (std::vector<std::string>{"e5", "e4", "e6", "e1"}));
  for (std::size_t i = 1; i < plan.size(); ++i) {
    EXPECT_FALSE(plan[i].askEnglishToSpanish || plan[i].askSpanishToEnglish) << i;
  }
  EXPECT_EQ(plan[1].list, 2);
  EXPECT_EQ(plan[3].list, 1);
}

TEST(ReviewPlan, AtMost200PairsTheMostOverdue) {
  ScopedVariable zone("TZ", "UTC0");
  Lists lists(260);
  // Each pair is in box 1 and overdue by `i % 7` days, 0 to 6. Of the 260, 37 are multiples of 7
  // and due just today, so 223 are overdue by a day or more, enough to fill all 200 places.
  for (int i = 1; i <= 260; ++i) lists.Answer(i, true, false, 1 + i % 7);
  // Every pair is still new from Spanish to English, yet the 50 new ones allowed add nothing,
  // since due pairs already fill the plan.
  const std::vector<PlannedPair> plan = PlanReview(lists.pairs, lists.book, Today(), 50);
  ASSERT_EQ(plan.size(), kMostReviewPairs);
  // Overdue 0 to 6 days: the 37 pairs due just today are the first left out.
  for (const PlannedPair& pair : plan) {
    const int i = std::stoi(pair.english.substr(1));
    EXPECT_GE(1 + i % 7, 2) << pair.english;
  }
}

TEST(ReviewPlan, APairInTwoListsIsAskedOnce) {
  ScopedVariable zone("TZ", "UTC0");
  Lists lists(4);
  lists.pairs.push_back({"e2", "s2", 9, 0});
  // The book already holds these texts and returns the index of pair 2, so the entries of lists 1
  // and 9 share one state and both become due with the answer below.
  lists.pairs.back().book = lists.book.Add("e2", "s2");
  lists.Answer(2, true, false, 1);
  const std::vector<PlannedPair> plan = PlanReview(lists.pairs, lists.book, Today(), 0);
  // The second e2 is passed over in the topping up as well, and the plan keeps the list where the
  // pair stands first.
  EXPECT_EQ(EnglishOf(plan), (std::vector<std::string>{"e2", "e1", "e3", "e4"}));
  EXPECT_EQ(plan[0].list, 1);
}

// Builds a plan by hand, without a book or schedule. Each tuple holds a name, then whether to ask
// English to Spanish and Spanish to English; all pairs are of list 7.
std::vector<PlannedPair> PlanOf(const std::vector<std::tuple<std::string, bool, bool>>& pairs) {
  std::vector<PlannedPair> plan;
  for (const auto& [name, englishToSpanish, spanishToEnglish] : pairs) {
    plan.push_back({"e" + name, "s" + name, 7, englishToSpanish, spanishToEnglish});
  }
  return plan;
}

TEST(PlannedReview, FillsTheTestAndEachDirectionsReviewEntriesThenTheTypeMenu) {
  testing::Rig rig;
  Program& p = *rig.program;
  rig.folder.Put("PRINTER.DTA", "4\r\n");
  p.record.ReviewEnglishToSpanishPending.At(5) = 1;  // left from an earlier review
  const std::vector<PlannedPair> plan = PlanOf({{"a", true, false},
                                                {"b", true, true},
                                                {"c", false, true},
                                                {"d", false, false},
                                                {"e", false, true}});
  EXPECT_EQ(EnterPlannedReview(p, plan), Screen(TestTypeMenu));
  const TestRecord& r = p.record;
  EXPECT_EQ(r.ReviewMode, 1);
  EXPECT_EQ(r.TestMode, 0);
  EXPECT_EQ(r.PairCount, 5);
  EXPECT_EQ(r.TestEnglish.At(4), "ed");
  EXPECT_EQ(r.TestSpanish.At(4), "sd");
  EXPECT_EQ(r.TestList.At(4), 7);
  EXPECT_EQ(r.AnsweredCount, 0);
  // Each direction numbers its own entries from 1 in plan order: a and b one way, b, c and e the
  // other. So b is entry 2 in the first and entry 1 in the second. d is in neither, though it
  // counts among the five pairs of the test.
  EXPECT_EQ(r.ReviewEnglishToSpanishCount, 2);
  EXPECT_EQ(r.ReviewEnglishToSpanishLeft, 2);
  EXPECT_EQ(r.ReviewEnglishToSpanishQuestions.At(1), "ea");
  EXPECT_EQ(r.ReviewEnglishToSpanishAnswers.At(2), "sb");
  EXPECT_EQ(r.ReviewSpanishToEnglishCount, 3);
  EXPECT_EQ(r.ReviewSpanishToEnglishQuestions.At(1), "sb");
  EXPECT_EQ(r.ReviewSpanishToEnglishAnswers.At(3), "ee");
  // Slots past each direction's count must be 0, also slot 5, set to 1 before the call: a flag
  // left standing would mark an entry this review does not have.
  for (std::size_t j = 1; j <= 5; ++j) {
    EXPECT_EQ(r.ReviewEnglishToSpanishPending.At(j), j <= 2 ? 1 : 0) << j;
    EXPECT_EQ(r.ReviewSpanishToEnglishPending.At(j), j <= 3 ? 1 : 0) << j;
  }
  for (std::size_t k = 1; k <= 5; ++k) EXPECT_EQ(r.EnglishToSpanishResult.At(k), 0);
  EXPECT_EQ(p.shell.TestBranch, 1);
  EXPECT_EQ(p.shell.PrinterType, 4) << "PRINTER.DTA read as after the title screen";
  EXPECT_EQ(p.shell.BlankLine, std::string(80, ' '));
}

// Through the type and direction menus, the review asks exactly the planned
// entries, with the review's title, and ends at the test menu.
TEST(PlannedReview, RunsAsAReviewOfMissedPairsDoes) {
  testing::Rig rig;
  Program& p = *rig.program;
  testing::RecordingHistory history;
  p.history = &history;
  // c and d belong to the test but are asked in no direction, so just two questions may come up,
  // both Spanish to English.
  const std::vector<PlannedPair> plan =
      PlanOf({{"a", false, true}, {"b", false, true}, {"c", false, false}, {"d", false, false}});
  const Screen first = EnterPlannedReview(p, plan);
  rig.Keys({CharKey('1')});                // multiple choice
  rig.Keys({CharKey('2'), CharKey('1')});  // nothing due English to Spanish: refused, then 1
  ASSERT_TRUE(rig.RunUntil(first, NextQuestion));
  EXPECT_EQ(p.exam.Asking, lexi::Direction::SpanishToEnglish);
  for (int i = 0; i < 2; ++i) {
    DrawQuestion(p);
    testing::QueueAnswer(rig, true);
    rig.RunOne(AnswerQuestion);
    EXPECT_EQ(rig.Row(1), "                        Examinando vocabulario perdido.");
  }
  ASSERT_EQ(history.answers.size(), 2u);
  // A set, so the test passes whichever of the two entries is drawn first.
  std::set<std::string> asked{history.answers[0].english, history.answers[1].english};
  EXPECT_EQ(asked, (std::set<std::string>{"ea", "eb"}));
  EXPECT_FALSE(history.answers[0].englishToSpanish);
  EXPECT_EQ(history.answers[0].list, "esl7.DAT");
  EXPECT_EQ(p.record.ReviewSpanishToEnglishLeft, 0);
  rig.Enter();
  // With no entry left in the chosen direction, the check after the answer leads to the test menu
  // instead of another question; the Enter queued above is there for the screens on the way.
  EXPECT_TRUE(rig.RunUntil(ExhaustionCheck(p, CheckPoint::AfterAnswer), TestMenu));
}

}  // namespace
}  // namespace lexi::history
