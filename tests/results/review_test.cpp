/*
 * Tests the review of missed pairs: making its entries from the results of a finished test, asking
 * them, and leaving the test's own score alone. A test usually fills the record through
 * FinishedTest, sets the mode with StartReview, and then runs screens one at a time, feeding keys
 * and comparing the next screen returned. The order matters, because ReviewSetup reads the result
 * tables, and the direction menu and the questions work on the entries it makes.
 */
#include <gtest/gtest.h>

#include <set>

#include "console/cp437.h"
#include "support/exam_rig.h"
#include "exam/feedback.h"
#include "exam/question_cycle.h"
#include "results/results_screens.h"
#include "results/score.h"
#include "results/test_menu.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::NamedPairs;
using testing::PutTestPairs;
using testing::Rig;

// A finished test of `count` pairs with the given slots missed per
// direction, everything else right.
void FinishedTest(Program& p, int count, const std::vector<int>& missedEnglishToSpanish,
                  const std::vector<int>& missedSpanishToEnglish) {
  PutTestPairs(p, NamedPairs(count));
  TestRecord& r = p.record;
  for (int slot = 1; slot <= count; ++slot) {
    // Slots count from 1. A result of 1 means right and -1 missed, so every slot starts right and
    // the two loops below overwrite the missed ones.
    r.EnglishToSpanishResult.At(slot) = 1;
    r.SpanishToEnglishResult.At(slot) = 1;
  }
  for (int slot : missedEnglishToSpanish) r.EnglishToSpanishResult.At(slot) = -1;
  for (int slot : missedSpanishToEnglish) r.SpanishToEnglishResult.At(slot) = -1;
  r.EnglishToSpanishLeft = 0;
  r.SpanishToEnglishLeft = 0;
  r.AnsweredCount = 2 * count;
  // With 8 pairs, two misses one way and three the other, 16 - 5 = 11 are right, which is 68.75
  // and scores 69. A slot listed twice would be subtracted twice but marked once, so the lists
  // must hold no duplicates.
  r.CorrectCount = r.AnsweredCount -
                   static_cast<int>(missedEnglishToSpanish.size() + missedSpanishToEnglish.size());
  r.ScorePercent = ScorePercentOf(r.CorrectCount, r.AnsweredCount);
}

// The texts NamedPairs gives slot k.
std::string E(int slot) { return "e" + testing::LetterName(slot); }
std::string S(int slot) { return "s" + testing::LetterName(slot); }

void StartReview(Program& p) {
  p.record.TestMode = 0;
  p.record.ReviewMode = 1;
}

// Misses become entries numbered from 1, separately per direction: slots 2 and 5 fill English to
// Spanish entries 1 and 2, while 5, 7 and 8 fill Spanish to English entries 1 to 3 with question
// and answer swapped.
TEST(ReviewSetup, EntriesPerDirectionInSlotOrder) {
  Rig rig;
  Program& p = *rig.program;
  FinishedTest(p, 8, {2, 5}, {5, 7, 8});
  TestRecord& r = p.record;
  // Left over from an earlier, longer review.
  r.ReviewEnglishToSpanishQuestions.At(3) = "old";
  // Entry 3 lies beyond the two entries this review makes, so a setup that wrote only the new
  // flags would leave a 1 here and fail the loop at the end.
  r.ReviewEnglishToSpanishPending.At(3) = 1;
  StartReview(p);
  EXPECT_EQ(rig.RunOne(ReviewSetup), Screen(DirectionMenu));
  EXPECT_EQ(r.ReviewEnglishToSpanishCount, 2);
  EXPECT_EQ(r.ReviewEnglishToSpanishLeft, 2);
  EXPECT_EQ(r.ReviewSpanishToEnglishCount, 3);
  EXPECT_EQ(r.ReviewSpanishToEnglishLeft, 3);
  EXPECT_EQ(r.ReviewEnglishToSpanishQuestions.At(1), E(2));
  EXPECT_EQ(r.ReviewEnglishToSpanishAnswers.At(1), S(2));
  EXPECT_EQ(r.ReviewEnglishToSpanishQuestions.At(2), E(5));
  EXPECT_EQ(r.ReviewEnglishToSpanishAnswers.At(2), S(5));
  EXPECT_EQ(r.ReviewSpanishToEnglishQuestions.At(1), S(5));
  EXPECT_EQ(r.ReviewSpanishToEnglishAnswers.At(1), E(5));
  EXPECT_EQ(r.ReviewSpanishToEnglishQuestions.At(3), S(8));
  EXPECT_EQ(r.ReviewSpanishToEnglishAnswers.At(3), E(8));
  for (int j = 1; j <= 8; ++j) {
    EXPECT_EQ(r.ReviewEnglishToSpanishPending.At(j), j <= 2 ? 1 : 0) << j;
    EXPECT_EQ(r.ReviewSpanishToEnglishPending.At(j), j <= 3 ? 1 : 0) << j;
  }
}

TEST(ReviewSetup, NothingMissedShowsNoMistakesThenTheTestMenu) {
  // A fresh record and one of a faultless test both hold no missed pair, so both must end the same
  // way.
  for (bool anyTest : {false, true}) {
    Rig rig;
    Program& p = *rig.program;
    if (anyTest) FinishedTest(p, 6, {}, {});
    StartReview(p);
    rig.Keys({CharKey('x'), FunctionKey(2), kEnterKey});
    EXPECT_EQ(rig.RunOne(ReviewSetup), Screen(TestMenu));
    EXPECT_EQ(rig.terminal.waits, 3);
    EXPECT_EQ(rig.Text(10, 25, 29), "Tiene hecho ningúnos errores.");
    EXPECT_EQ(rig.Text(15, 35, 10), "todavía...");
    EXPECT_EQ(rig.Text(24, 22, 37), "Empuje <Enter> para regresar al menú.");
  }
}

TEST(Review, AsksEachMissedPairOnceRightOrWrongAndChangesNoResult) {
  Rig rig;
  Program& p = *rig.program;
  FinishedTest(p, 6, {1, 3, 6}, {});
  testing::ChooseMode(p, true, false);
  const TestRecord test = p.record;
  // The second round needs the setup to make the three entries pending again after the first has
  // used them up.
  for (int review = 1; review <= 2; ++review) {
    StartReview(p);
    ASSERT_EQ(rig.RunOne(ReviewSetup), Screen(DirectionMenu));
    // No pair was missed from Spanish to English, so choice 1 must be ignored and 2 taken.
    rig.Keys({CharKey('1'), CharKey('2')});
    ASSERT_EQ(rig.RunOne(DirectionMenu), Screen(NextQuestion)) << "choice 1 refused";
    std::set<std::string> asked;
    const char* const counts[] = {"   Hay  2 más palabras o expresiónes.",
                                  "      Hay 1 más palabra o expresión.",
                                  "   No hay más palabras o expresiónes."};
    for (int question = 0; question < 3; ++question) {
      // Wrong answers in the first review, right ones in the second.
      Screen prompt = testing::AnswerOne(rig, review == 2);
      EXPECT_EQ(prompt, question < 2 ? Screen(NextQuestionPrompt) : Screen(AllDonePrompt));
      asked.insert(p.exam.ShownQuestion);
      EXPECT_EQ(rig.Row(1), std::string(24, ' ') + "Examinando vocabulario perdido.");
      // The question on screen is no longer counted: with three entries the lines read 2, 1 and
      // none.
      EXPECT_EQ(rig.Row(2), std::string(21, ' ') + counts[question]);
      EXPECT_EQ(rig.Text(review == 2 ? 12 : 7, review == 2 ? 30 : 7, 8),
                review == 2 ? "correcto" : "incorrec");
      rig.Enter();
      rig.RunOne(prompt);
    }
    // Three questions giving three different texts means each entry came up once; a set leaves
    // their order open.
    EXPECT_EQ(asked, (std::set<std::string>{E(1), E(3), E(6)})) << "review " << review;
    EXPECT_EQ(p.record.AnsweredCount, test.AnsweredCount);
    EXPECT_EQ(p.record.CorrectCount, test.CorrectCount);
    EXPECT_EQ(p.record.ScorePercent, test.ScorePercent);
    EXPECT_EQ(p.record.EnglishToSpanishResult, test.EnglishToSpanishResult);
    EXPECT_EQ(p.record.SpanishToEnglishResult, test.SpanishToEnglishResult);
    EXPECT_EQ(p.record.EnglishToSpanishLeft, 0);
  }
}

TEST(Review, MissedInBothDirectionsIsAnEntryOfBoth) {
  Rig rig;
  Program& p = *rig.program;
  FinishedTest(p, 5, {4}, {4});
  testing::ChooseMode(p, false, true);
  StartReview(p);
  ASSERT_EQ(rig.RunOne(ReviewSetup), Screen(DirectionMenu));
  rig.Keys({CharKey('2')});
  ASSERT_EQ(rig.RunOne(DirectionMenu), Screen(NextQuestion));
  // The only English to Spanish entry is used up, so the review passes to the other direction
  // instead of ending. The wrong answer given there still ends it.
  EXPECT_EQ(testing::AnswerOne(rig, true), Screen(EnglishToSpanishDonePrompt));
  EXPECT_EQ(p.exam.ShownQuestion, E(4));
  rig.Enter();
  ASSERT_EQ(rig.RunOne(EnglishToSpanishDonePrompt), Screen(NextQuestion));
  EXPECT_EQ(testing::AnswerOne(rig, false), Screen(AllDonePrompt));
  EXPECT_EQ(p.exam.ShownQuestion, S(4));
}

TEST(Review, AfterOneMissOutOf200TheResultsSayNoMistakesButTheReviewAsksIt) {
  Rig rig;
  Program& p = *rig.program;
  FinishedTest(p, 100, {37}, {});
  // 199 of 200 is 99.5, which rounds up to 100 although one answer was wrong.
  EXPECT_EQ(p.record.ScorePercent, 100);
  p.record.TestMode = 0;
  rig.Keys({CharKey('1'), kEnterKey, kEscKey});
  EXPECT_TRUE(rig.RunUntil(ResultsMenu, TestMenu));
  bool sawNoMistakes = false;
  for (const Grid& frame : rig.terminal.frames)
    sawNoMistakes |= testing::GridText(frame, 10, 25, 29) == "Tiene hecho ningúnos errores.";
  EXPECT_TRUE(sawNoMistakes);
  testing::ChooseMode(p, true, true);
  StartReview(p);
  ASSERT_EQ(rig.RunOne(ReviewSetup), Screen(DirectionMenu));
  // The setup goes by the result table, not the rounded score, so slot 37 becomes entry 1.
  EXPECT_EQ(p.record.ReviewEnglishToSpanishQuestions.At(1), p.record.TestEnglish.At(37));
}

}  // namespace
}  // namespace lexi
