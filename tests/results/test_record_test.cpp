/*
 * Tests the helpers behind results and exams: rounding a score to a percentage, drawing the line
 * that says how many questions remain, waiting for Enter or Esc, and emptying the test record. The
 * first two run over tables of cases, the others as single tests. Where a function picks or clears
 * state, fields it must not use or touch are given other values first, so a wrong choice shows up.
 */
#include "results/score.h"

#include <gtest/gtest.h>

#include "support/exam_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

struct ScoreCase {
  int correct, answered, percent;
};

class ScorePercentTable : public ::testing::TestWithParam<ScoreCase> {};

// Halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38, 1 of
// 200 gives 0 and 3 of 200 gives 2. The odd one is 59 of 200: exactly 29.5 would give 30, but 29
// is expected because the computed value lies just below the half. Changing the order or precision
// of the arithmetic can break that case.
TEST_P(ScorePercentTable, ExtendedPrecisionRoundedHalfToEven) {
  const ScoreCase& c = GetParam();
  EXPECT_EQ(ScorePercentOf(c.correct, c.answered), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ScorePercentTable,
    ::testing::Values(ScoreCase{2, 3, 67}, ScoreCase{1, 3, 33}, ScoreCase{1, 8, 12},
                      ScoreCase{3, 8, 38}, ScoreCase{199, 200, 100}, ScoreCase{59, 200, 29},
                      ScoreCase{0, 1, 0}, ScoreCase{0, 400, 0}, ScoreCase{1, 1, 100},
                      ScoreCase{1, 2, 50}, ScoreCase{9, 12, 75}, ScoreCase{399, 400, 100},
                      ScoreCase{1, 200, 0}, ScoreCase{3, 200, 2}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must be unique, so no pair of
      // numbers may appear twice in the table.
      return std::to_string(info.param.correct) + "_of_" + std::to_string(info.param.answered);
    });

// Mode and direction are 1 or 0: reviewMode 1 is a review, englishToSpanish 0 is Spanish to
// English. An empty text means row 2 must stay blank.
struct RemainingCase {
  int reviewMode;
  int englishToSpanish;
  int left;
  const char* fromColumn22;  // UTF-8, the row's text from column 22 on
};

class RemainingCountLines : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingCountLines, CountOfTheModeAndDirectionInForce) {
  const RemainingCase& c = GetParam();
  Rig rig;
  TestRecord& r = rig.program->record;
  r.TestMode = 1 - c.reviewMode;
  r.ReviewMode = c.reviewMode;
  // Every other counter holds a different number, so a wrong pick shows.
  r.SpanishToEnglishLeft = r.EnglishToSpanishLeft = 77;
  r.ReviewSpanishToEnglishLeft = r.ReviewEnglishToSpanishLeft = 88;
  testing::ChooseMode(*rig.program, true, c.englishToSpanish == 1);
  if (c.reviewMode == 1) {
    (c.englishToSpanish == 1 ? r.ReviewEnglishToSpanishLeft : r.ReviewSpanishToEnglishLeft) =
        c.left;
  } else {
    (c.englishToSpanish == 1 ? r.EnglishToSpanishLeft : r.SpanishToEnglishLeft) = c.left;
  }
  // The background starts as cyan, not the blue expected at the end, so the function must set it
  // itself.
  rig.program->screen.SetColour(Colour::White, Colour::Cyan);
  rig.program->screen.Clear();
  RemainingCountLine(*rig.program);
  EXPECT_EQ(rig.Row(2), *c.fromColumn22 == '\0' ? "" : std::string(21, ' ') + c.fromColumn22);
  EXPECT_EQ(rig.Row(1),
            c.reviewMode == 1 ? std::string(24, ' ') + "Examinando vocabulario perdido." : "");
  if (*c.fromColumn22 != '\0') {
    EXPECT_EQ(rig.CellAt(2, 30).Foreground(), Colour::Black);
    EXPECT_EQ(rig.CellAt(2, 30).Background(), Colour::Cyan);
  }
  EXPECT_EQ(rig.program->screen.Foreground(), Colour::White) << "ends in PanelTextColour";
  EXPECT_EQ(rig.program->screen.Background(), Colour::Blue);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RemainingCountLines,
    ::testing::Values(RemainingCase{0, 1, 12, "   Hay  12 más palabras o expresiónes."},
                      RemainingCase{0, 0, 2, "   Hay  2 más palabras o expresiónes."},
                      RemainingCase{0, 1, 200, "   Hay  200 más palabras o expresiónes."},
                      RemainingCase{0, 0, 1, "      Hay 1 más palabra o expresión."},
                      RemainingCase{0, 1, 0, "   No hay más palabras o expresiónes."},
                      RemainingCase{0, 1, -1, ""},
                      RemainingCase{1, 1, 3, "   Hay  3 más palabras o expresiónes."},
                      RemainingCase{1, 0, 1, "      Hay 1 más palabra o expresión."},
                      RemainingCase{1, 0, 0, "   No hay más palabras o expresiónes."}),
    [](const auto& info) {
      // A minus sign is not allowed in a test name, so -1 is spelled out, as in test_e2s_minus1.
      return std::string(info.param.reviewMode ? "review" : "test") +
             (info.param.englishToSpanish ? "_e2s_" : "_s2e_") +
             (info.param.left < 0 ? "minus" + std::to_string(-info.param.left)
                                  : std::to_string(info.param.left));
    });

TEST(WaitEnterOrEsc, IgnoresEveryOtherKey) {
  for (const Key& ending : {kEnterKey, kEscKey}) {
    Rig rig;
    // Starts at 1, so the Enter round proves that the flag is cleared and not just left alone.
    rig.program->results.EscPressed = 1;
    // Seven ignored keys and the ending one make eight waits; the x behind it must stay unread.
    rig.Keys({CharKey('a'), CharKey('1'), kBackspaceKey, FunctionKey(1), FunctionKey(8),
              ExtendedKey(key::kUp), CharKey(' '), ending, CharKey('x')});
    WaitEnterOrEsc(*rig.program);
    EXPECT_EQ(rig.terminal.waits, 8);
    EXPECT_EQ(rig.program->results.EscPressed, ending == kEscKey ? 1 : 0);
  }
}

TEST(ResetTestRecord, EmptiesTheWordTablesAndScoreOnly) {
  Rig rig;
  rig.folder.Put("esl1.DAT", "a,b,");
  rig.files->Open(1, "esl1.DAT", FileMode::Input);
  TestRecord& r = rig.program->record;
  for (WordTable* table : {&r.TestEnglish, &r.TestSpanish, &r.ReviewEnglishToSpanishQuestions,
                           &r.ReviewEnglishToSpanishAnswers, &r.ReviewSpanishToEnglishQuestions,
                           &r.ReviewSpanishToEnglishAnswers}) {
    // Slot 0 and both ends of the range 1 to 200 are filled. Unlike the result tables, which keep
    // slot 0 when a new test is chosen, the word tables must lose it too.
    table->At(0) = "zero";
    table->At(1) = "one";
    table->At(200) = "last";
  }
  r.ScorePercent = 50;
  r.AnsweredCount = 4;
  r.CorrectCount = 2;
  r.PairCount = 9;
  r.EnglishToSpanishResult.At(3) = -1;
  r.ReviewSpanishToEnglishPending.At(2) = 1;
  r.EnglishToSpanishLeft = 5;
  r.ReviewEnglishToSpanishCount = 6;
  ResetTestRecord(*rig.program);
  // The reset closes open files as well, so a caller must not count on one staying open across it.
  EXPECT_FALSE(rig.files->AnyOpen());
  for (const WordTable* table :
       {&r.TestEnglish, &r.TestSpanish, &r.ReviewEnglishToSpanishQuestions,
        &r.ReviewEnglishToSpanishAnswers, &r.ReviewSpanishToEnglishQuestions,
        &r.ReviewSpanishToEnglishAnswers}) {
    EXPECT_EQ(table->At(0), "");
    EXPECT_EQ(table->At(1), "");
    EXPECT_EQ(table->At(200), "");
  }
  EXPECT_EQ(r.ScorePercent, 0);
  EXPECT_EQ(r.AnsweredCount, 0);
  EXPECT_EQ(r.CorrectCount, 0);
  // Left alone: the result and pending tables, the counters, PairCount.
  EXPECT_EQ(r.PairCount, 9);
  EXPECT_EQ(r.EnglishToSpanishResult.At(3), -1);
  EXPECT_EQ(r.ReviewSpanishToEnglishPending.At(2), 1);
  EXPECT_EQ(r.EnglishToSpanishLeft, 5);
  EXPECT_EQ(r.ReviewEnglishToSpanishCount, 6);
}

}  // namespace
}  // namespace lexi
