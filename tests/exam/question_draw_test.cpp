/*
 * Draws questions many times or over many seeds and checks the exam state after each draw. A draw
 * must pick a pair still open in the current direction, set its right answer and, in multiple
 * choice, place that answer among different wrong texts. The tests prepare the pairs and marks
 * first, then choose type and direction, then draw. Since drawing is random, they collect what was
 * seen in sets or counts and compare the totals.
 */
#include "exam/question_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "console/cp437.h"
#include "support/exam_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::NamedPairs;
using testing::PutTestPairs;
using testing::Rig;
using testing::TextPair;

// Slots are numbered from 1, so entry 0 is left out. The set merges equal texts, so a size below
// ChoiceCount means that a choice was offered twice.
std::set<std::string> ShownChoices(const ExamState& e) {
  std::set<std::string> shown;
  for (int slot = 1; slot <= e.ChoiceCount; ++slot)
    shown.insert(e.Choices[static_cast<std::size_t>(slot)]);
  return shown;
}

TEST(DrawQuestion, RightAnswerStandsAtEveryPositionAboutEquallyOften) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, NamedPairs(10));
  testing::ChooseMode(p, true, true);
  // Five entries let positions 1 to 4 index the array directly; entry 0 stays unused.
  std::array<int, 5> seen{};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    DrawQuestion(p);
    // The range is asserted before RightChoice is used as an index, because a value outside 1 to 4
    // could read or write past the arrays.
    ASSERT_GE(p.exam.RightChoice, 1);
    ASSERT_LE(p.exam.RightChoice, 4);
    ASSERT_EQ(p.exam.Choices[static_cast<std::size_t>(p.exam.RightChoice)], p.exam.CorrectAnswer);
    seen[static_cast<std::size_t>(p.exam.RightChoice)] += 1;
  }
  // 1000 expected each; the standard deviation is about 27.
  for (int position = 1; position <= 4; ++position) {
    // The margin of 150 is more than five standard deviations, so an even spread practically never
    // fails.
    EXPECT_GT(seen[static_cast<std::size_t>(position)], 850) << "position " << position;
    EXPECT_LT(seen[static_cast<std::size_t>(position)], 1150) << "position " << position;
  }
}

TEST(DrawQuestion, AsksOnlyPairsNotYetAskedInThisDirection) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, NamedPairs(12));
  testing::ChooseMode(p, false, false);
  // Six of the twelve slots are marked, which leaves 4, 6, 7, 9, 10 and 11. The other direction is
  // marked throughout, so a draw that looked at its table would find nothing open.
  for (int slot : {1, 2, 3, 5, 8, 12}) p.record.SpanishToEnglishResult.At(slot) = -1;
  for (int slot = 1; slot <= 12; ++slot) p.record.EnglishToSpanishResult.At(slot) = 1;
  std::set<int> asked;
  for (int i = 0; i < 600; ++i) {
    DrawQuestion(p);
    asked.insert(p.exam.CurrentPair);
    ASSERT_EQ(p.exam.CorrectAnswer, p.record.TestEnglish.At(p.exam.CurrentPair));
  }
  EXPECT_EQ(asked, (std::set<int>{4, 6, 7, 9, 10, 11}));
}

TEST(DrawQuestion, LastPairOfA200PairTestIsAlwaysFound) {
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    Rig rig;
    Program& p = *rig.program;
    p.random.Seed(seed);
    PutTestPairs(p, NamedPairs(200));
    const bool englishToSpanish = seed % 2 == 0;
    testing::ChooseMode(p, seed % 3 == 0, englishToSpanish);
    // Spreads the open slot over the list: seed 0 gives 1, seed 1 gives 38 and seed 27 gives 200.
    // As 37 and 200 share no factor, the 60 seeds give 60 different slots.
    const int last = static_cast<int>(seed * 37 % 200) + 1;
    MarkTable& results =
        englishToSpanish ? p.record.EnglishToSpanishResult : p.record.SpanishToEnglishResult;
    // Odd slots get 1 and even ones -1, so both marks must count as already asked.
    for (int slot = 1; slot <= 200; ++slot)
      results.At(slot) = slot == last ? 0 : (slot % 2 ? 1 : -1);
    DrawQuestion(p);
    ASSERT_EQ(p.exam.CurrentPair, last) << "seed " << seed;
    EXPECT_EQ(p.exam.DrawRange, 200);
    EXPECT_EQ(rig.Text(6, 60, 13), "trabajando...");
  }
}

TEST(DrawQuestion, ReviewDrawsPendingEntriesAndWrongChoicesFromTheTestPairs) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, NamedPairs(30));
  TestRecord& r = p.record;
  r.TestMode = 0;
  r.ReviewMode = 1;
  // Three entries with two left matches the marks below, where entries 1 and 3 are pending and 2
  // is not. The entries hold test pairs 10, 20 and 30.
  r.ReviewEnglishToSpanishCount = 3;
  r.ReviewEnglishToSpanishLeft = 2;
  for (int j = 1; j <= 3; ++j) {
    r.ReviewEnglishToSpanishQuestions.At(j) = r.TestEnglish.At(j * 10);
    r.ReviewEnglishToSpanishAnswers.At(j) = r.TestSpanish.At(j * 10);
  }
  r.ReviewEnglishToSpanishPending.At(1) = 1;
  r.ReviewEnglishToSpanishPending.At(3) = 1;
  testing::ChooseMode(p, true, true);
  std::set<int> asked;
  std::set<std::string> wrongChoices;
  for (int i = 0; i < 300; ++i) {
    DrawQuestion(p);
    asked.insert(p.exam.CurrentPair);
    // In a review the range is the number of review entries, not the 30 pairs, and CurrentPair is
    // an index into the review tables.
    EXPECT_EQ(p.exam.DrawRange, 3);
    EXPECT_EQ(p.exam.CorrectAnswer, r.ReviewEnglishToSpanishAnswers.At(p.exam.CurrentPair));
    for (int slot = 1; slot <= 4; ++slot)
      if (slot != p.exam.RightChoice)
        wrongChoices.insert(p.exam.Choices[static_cast<std::size_t>(slot)]);
  }
  EXPECT_EQ(asked, (std::set<int>{1, 3}));
  // Wrong choices come from all 30 test pairs, not only the missed ones.
  EXPECT_GT(wrongChoices.size(), 20u);
  EXPECT_EQ(r.ReviewEnglishToSpanishPending.At(1), 1) << "drawing marks nothing";
}

TEST(BuildChoices, FourDifferentTextsEvenWhenPairsShareAnAnswer) {
  Rig rig;
  Program& p = *rig.program;
  // Five pairs, only four different Spanish texts: "casa" twice.
  PutTestPairs(
      p,
      {{"house", "casa"}, {"home", "casa"}, {"dog", "perro"}, {"cat", "gato"}, {"tree", "árbol"}});
  testing::ChooseMode(p, true, true);
  for (int i = 0; i < 2000; ++i) {
    DrawQuestion(p);
    // Four different texts are just enough for four choices, so "casa" must appear once although
    // two pairs carry it.
    ASSERT_EQ(p.exam.ChoiceCount, 4);
    ASSERT_EQ(ShownChoices(p.exam).size(), 4u) << "pairwise different";
    ASSERT_EQ(p.exam.Choices[static_cast<std::size_t>(p.exam.RightChoice)], p.exam.CorrectAnswer);
  }
}

struct FewCase {
  const char* name;
  std::vector<TextPair> pairs;
  std::size_t different;  // different Spanish texts
};

class FewerThanFourTexts : public ::testing::TestWithParam<FewCase> {};

TEST_P(FewerThanFourTexts, EachDifferentTextIsOfferedOnce) {
  const FewCase& c = GetParam();
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, c.pairs);
  testing::ChooseMode(p, true, true);
  std::set<int> positions;
  for (int i = 0; i < 300; ++i) {
    DrawQuestion(p);
    ASSERT_EQ(p.exam.ChoiceCount, static_cast<int>(c.different));
    ASSERT_EQ(ShownChoices(p.exam).size(), c.different);
    ASSERT_GE(p.exam.RightChoice, 1);
    ASSERT_LE(p.exam.RightChoice, p.exam.ChoiceCount);
    ASSERT_EQ(p.exam.Choices[static_cast<std::size_t>(p.exam.RightChoice)], p.exam.CorrectAnswer);
    // Unused slots must be empty, so no text of an earlier question stays behind. With one
    // different text these are slots 2 to 4.
    for (int slot = p.exam.ChoiceCount + 1; slot <= 4; ++slot)
      ASSERT_EQ(p.exam.Choices[static_cast<std::size_t>(slot)], "");
    positions.insert(p.exam.RightChoice);
  }
  EXPECT_EQ(positions.size(), c.different) << "the right answer moves among the rows shown";
}

// In AllTheSame no wrong text exists, so the right answer stands alone at position 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, FewerThanFourTexts,
    ::testing::Values(
        FewCase{"AllTheSame", {{"a", "si"}, {"b", "si"}, {"c", "si"}, {"d", "si"}}, 1},
        FewCase{"Two", {{"a", "si"}, {"b", "no"}, {"c", "si"}, {"d", "no"}, {"e", "si"}}, 2},
        FewCase{"Three", {{"a", "uno"}, {"b", "dos"}, {"c", "tres"}, {"d", "uno"}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lexi
