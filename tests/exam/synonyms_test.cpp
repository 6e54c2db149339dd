// A question text with more than one translation in the loaded pairs: none
// of its translations is offered as a wrong choice, and a typed one is
// judged right.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "console/cp437.h"
#include "exam/question_cycle.h"
#include "exam/question_draw.h"
#include "exam/right_answers.h"
#include "support/exam_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ChooseMode;
using testing::PutTestPairs;
using testing::Rig;
using testing::TextPair;

// Every translation each question text has, worked out from the pairs
// alone: english → its Spanish texts, or spanish → its English ones.
std::map<std::string, std::set<std::string>> Translations(const std::vector<TextPair>& pairs,
                                                          bool englishToSpanish) {
  std::map<std::string, std::set<std::string>> rights;
  for (const TextPair& pair : pairs) {
    const std::string english = Utf8ToCp437(pair.english), spanish = Utf8ToCp437(pair.spanish);
    if (englishToSpanish) {
      rights[english].insert(spanish);
    } else {
      rights[spanish].insert(english);
    }
  }
  return rights;
}

std::set<std::string> AnswerSide(const std::vector<TextPair>& pairs, bool englishToSpanish) {
  std::set<std::string> texts;
  for (const TextPair& pair : pairs)
    texts.insert(Utf8ToCp437(englishToSpanish ? pair.spanish : pair.english));
  return texts;
}

struct RangeCase {
  const char* name;
  std::vector<TextPair> pairs;
};

const std::vector<RangeCase> kRanges = {
    {"OneSynonym",
     {{"car", "coche"},
      {"automobile", "coche"},
      {"dog", "perro"},
      {"cat", "gato"},
      {"tree", "árbol"},
      {"house", "casa"}}},
    // "coche" has two English texts and "car" two Spanish ones, and
    // "automobile" is also the translation of "auto".
    {"Chains",
     {{"car", "coche"},
      {"automobile", "coche"},
      {"car", "carro"},
      {"automobile", "auto"},
      {"dog", "perro"},
      {"cat", "gato"},
      {"bird", "pájaro"},
      {"fish", "pez"}}},
    // The same pair twice, and a text with three translations.
    {"RepeatsAndThree",
     {{"house", "casa"},
      {"house", "casa"},
      {"home", "casa"},
      {"household", "casa"},
      {"dog", "perro"},
      {"cat", "gato"},
      {"cow", "vaca"},
      {"pig", "cerdo"},
      {"hen", "gallina"}}},
    // Few wrong texts are left once the synonyms are out.
    {"FewWrongLeft",
     {{"car", "coche"},
      {"automobile", "coche"},
      {"auto", "coche"},
      {"dog", "perro"},
      {"cat", "gato"}}},
    {"OnlyOneWrongLeft",
     {{"car", "coche"}, {"automobile", "coche"}, {"auto", "coche"}, {"dog", "perro"}}},
};

class SynonymRanges : public ::testing::TestWithParam<RangeCase> {};

// Over many seeds, both directions, a test and a review: the right answer
// is offered once, every other choice is a text of the answer side that is
// no translation of the question, and the choices are pairwise different.
TEST_P(SynonymRanges, NoChoiceIsASecondRightAnswer) {
  const RangeCase& c = GetParam();
  for (bool englishToSpanish : {true, false}) {
    const auto rights = Translations(c.pairs, englishToSpanish);
    const std::set<std::string> answerSide = AnswerSide(c.pairs, englishToSpanish);
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      Rig rig;
      Program& p = *rig.program;
      p.random.Seed(seed);
      PutTestPairs(p, c.pairs);
      ChooseMode(p, true, englishToSpanish);
      DrawQuestion(p);
      const ExamState& e = p.exam;
      const std::string& question = QuestionText(e, p.record);
      const std::set<std::string>& translations = rights.at(question);
      std::size_t wrongTexts = 0;
      for (const std::string& text : answerSide) wrongTexts += translations.count(text) == 0;
      ASSERT_EQ(e.ChoiceCount, static_cast<int>(std::min<std::size_t>(3, wrongTexts)) + 1)
          << "seed " << seed << " question " << question;
      std::set<std::string> shown;
      int right = 0;
      for (int slot = 1; slot <= e.ChoiceCount; ++slot) {
        const std::string& choice = e.Choices[static_cast<std::size_t>(slot)];
        shown.insert(choice);
        ASSERT_EQ(answerSide.count(choice), 1u) << choice;
        right += translations.count(choice) != 0;
      }
      ASSERT_EQ(right, 1) << "seed " << seed << " question " << question;
      ASSERT_EQ(shown.size(), static_cast<std::size_t>(e.ChoiceCount));
      ASSERT_EQ(e.Choices[static_cast<std::size_t>(e.RightChoice)], e.CorrectAnswer);
    }
  }
}

// RightAnswers and IsRightAnswer against the plain model, for every pair of
// every range in both directions.
TEST_P(SynonymRanges, RightAnswersAreEveryTranslationOfTheQuestionText) {
  const RangeCase& c = GetParam();
  for (bool englishToSpanish : {true, false}) {
    const auto rights = Translations(c.pairs, englishToSpanish);
    Rig rig;
    Program& p = *rig.program;
    PutTestPairs(p, c.pairs);
    ChooseMode(p, false, englishToSpanish);
    for (int slot = 1; slot <= p.record.PairCount; ++slot) {
      AskPair(p.exam, p.record, p.random, slot);
      const std::vector<std::string> found = RightAnswers(p.exam, p.record);
      const std::set<std::string>& expected = rights.at(QuestionText(p.exam, p.record));
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.front(), p.exam.CorrectAnswer);
      EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
      EXPECT_EQ(found.size(), expected.size()) << "each once";
      for (const std::string& text : AnswerSide(c.pairs, englishToSpanish)) {
        EXPECT_EQ(IsRightAnswer(p.exam, p.record, text), expected.count(text) != 0) << text;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, SynonymRanges, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// In a review the right answers are found among the loaded test pairs too.
TEST(Synonyms, ReviewChoicesLeaveOutTheQuestionsOtherTranslations) {
  const std::vector<TextPair> pairs = {{"car", "coche"},  {"automobile", "coche"},
                                       {"dog", "perro"},  {"cat", "gato"},
                                       {"tree", "árbol"}, {"house", "casa"}};
  for (std::uint32_t seed = 0; seed < 100; ++seed) {
    Rig rig;
    Program& p = *rig.program;
    p.random.Seed(seed);
    PutTestPairs(p, pairs);
    TestRecord& r = p.record;
    r.TestMode = false;
    r.ReviewMode = true;
    r.ReviewSpanishToEnglishCount = r.ReviewSpanishToEnglishLeft = 1;
    r.ReviewSpanishToEnglishQuestions.At(1) = "coche";
    r.ReviewSpanishToEnglishAnswers.At(1) = "car";
    r.ReviewSpanishToEnglishPending.At(1) = 1;
    ChooseMode(p, true, false);
    DrawQuestion(p);
    for (int slot = 1; slot <= 4; ++slot) {
      if (slot != p.exam.RightChoice) {
        ASSERT_NE(p.exam.Choices[static_cast<std::size_t>(slot)], "automobile") << seed;
      }
    }
  }
}

// The full cycle: a typed synonym is right and scored, a text that is no
// translation of the question is wrong.
TEST(Synonyms, TypedTranslationOfAnotherPairWithTheSameQuestionIsRight) {
  struct Typed {
    const char* typed;
    bool right;
  };
  for (const Typed& t : {Typed{"car", true}, Typed{"automobile", true}, Typed{"dog", false},
                         Typed{"Automobile", false}}) {
    Rig rig;
    Program& p = *rig.program;
    PutTestPairs(p, {{"car", "coche"}, {"automobile", "coche"}, {"dog", "perro"}, {"cat", "gato"}});
    ChooseMode(p, false, false);
    p.record.SpanishToEnglishResult.At(2) = 1;
    p.record.SpanishToEnglishResult.At(3) = 1;
    p.record.SpanishToEnglishResult.At(4) = 1;
    p.record.SpanishToEnglishLeft = 1;
    DrawQuestion(p);
    ASSERT_EQ(p.exam.CurrentPair, 1);
    rig.Type(t.typed);
    rig.Enter();
    rig.RunOne(AnswerQuestion);
    EXPECT_EQ(p.record.CorrectCount, t.right ? 1 : 0) << t.typed;
    EXPECT_EQ(p.record.SpanishToEnglishResult.At(1), t.right ? 1 : -1) << t.typed;
    EXPECT_EQ(rig.Text(12, 30, 8) == "correcto", t.right) << t.typed;
  }
}

}  // namespace
}  // namespace lexi
