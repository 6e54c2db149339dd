// Multiple-choice and typed answers: the question on screen, reading the
// answer, judging it.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/exam_rig.h"
#include "exam/feedback.h"
#include "exam/question_cycle.h"
#include "exam/question_draw.h"
#include "exam/question_screen.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ChooseMode;
using testing::ExpectScreen;
using testing::NamedPairs;
using testing::PutTestPairs;
using testing::Rig;

// Runs the steps of a multiple-choice question by hand, in the order they depend on: DrawQuestion
// sets the pair and its choices, QuestionScreen paints the question, ShowChoices lists the answers
// and ReadChoice takes the digit. The expected picture holds one fixed pair and choice order, so
// it also relies on the rig giving the same draw on every run.
TEST(QuestionScreen, MultipleChoiceLayout) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, {{"house", "casa"}, {"dog", "perro"}, {"cat", "gato"}, {"tree", "árbol"}});
  ChooseMode(p, true, false);
  DrawQuestion(p);
  QuestionScreen(p);
  ShowChoices(p);
  const std::string& question = p.record.TestSpanish.At(p.exam.CurrentPair);
  // Screen texts are held in CP437, one byte to a character, so size() is also the number of
  // columns.
  const int length = static_cast<int>(question.size());
  EXPECT_EQ(p.exam.ShownQuestion, question);
  EXPECT_EQ(rig.Text(8, 6, 10), "Traduzca: ");
  EXPECT_EQ(rig.CellAt(8, 6).Foreground(), Colour::LightCyan);
  EXPECT_EQ(rig.CellAt(8, 6).Background(), Colour::Blue);
  EXPECT_EQ(p.screen.TextAt(8, 23, length), question);
  EXPECT_EQ(rig.CellAt(8, 23).Foreground(), Colour::White);
  EXPECT_EQ(rig.CellAt(7, 19).Foreground(), Colour::LightGreen);
  // The question's box fits its text; the panel, with a divider, goes down to row 22.
  ExpectScreen(rig, 6,
               {
                   "  ║                                                                        ║",
                   "  ║               ╔═══════════╗                                            ║",
                   "  ║  Traduzca:    ║   perro   ║                                            ║",
                   "  ║               ╚═══════════╝                                            ║",
                   "  ║                                                                        ║",
                   "  ║                               <1> tree                                 ║",
                   "  ║                                                                        ║",
                   "  ║                               <2> cat                                  ║",
                   "  ║                                                                        ║",
                   "  ║                               <3> house                                ║",
                   "  ║                                                                        ║",
                   "  ║                               <4> dog                                  ║",
                   "  ║                                                                        ║",
                   "  ║                                                                        ║",
                   "  ╠════════════════════════════════════════════════════════════════════════╣",
                   "  ║                                                                        ║",
                   "  ╚════════════════════════════════════════════════════════════════════════╝",
                   "",
               });
  for (int n = 1; n <= 4; ++n) {
    // Choices is read from index 1, matching the digit on screen, and choice n stands on row 9 +
    // 2n: rows 11, 13, 15 and 17.
    const std::string& choice = p.exam.Choices[static_cast<std::size_t>(n)];
    EXPECT_EQ(p.screen.TextAt(9 + 2 * n, 35, 4 + static_cast<int>(choice.size())),
              "<" + std::to_string(n) + "> " + choice);
  }
  // Six keys that name no choice come before the 3. Seven waits show that each was read and passed
  // over, and that the digit is taken without an Enter.
  rig.Keys({CharKey('0'), CharKey('5'), CharKey('9'), CharKey('a'), kEnterKey, FunctionKey(1),
            CharKey('3')});
  EXPECT_TRUE(ReadChoice(p));
  EXPECT_EQ(rig.terminal.waits, 7);
  EXPECT_EQ(rig.Text(21, 28, 22), "¿Qué respuesta escoge?");
  EXPECT_EQ(rig.CellAt(21, 28).Foreground(), Colour::LightCyan);
  EXPECT_EQ(rig.Text(21, 50, 1), "3");
  EXPECT_EQ(p.exam.GivenAnswer, p.exam.Choices[3]);
}

TEST(QuestionScreen, TypedAnswerLayoutAndLegendOnlyForSpanishAnswers) {
  for (bool englishToSpanish : {true, false}) {
    Rig rig;
    Program& p = *rig.program;
    PutTestPairs(p, NamedPairs(4));
    ChooseMode(p, false, englishToSpanish);
    AnswerOne(rig, true);
    // AnswerOne has run on to the feedback by now, so the question is taken from the first
    // recorded frame instead of the live screen.
    const Grid& asked = rig.terminal.frames.front();
    // The panel goes down to row 18, with no divider; the answer's line is 32 columns.
    ExpectScreen(asked, 12,
                 {
                     "  ║                                                                        ║",
                     "  ║        Escriba su respuesta:                                           ║",
                     "  ║                                ────────────────────────────────        ║",
                     "  ║                                                                        ║",
                     "  ║                                                                        ║",
                     "  ║                                                                        ║",
                     "  ╚════════════════════════════════════════════════════════════════════════╝",
                     "",
                     "",
                 });
    EXPECT_EQ(asked.At(13, 12).Foreground(), Colour::LightCyan);
    EXPECT_EQ(asked.CursorRow(), 13);
    EXPECT_EQ(asked.CursorColumn(), 36);
    EXPECT_TRUE(asked.CursorVisible());
    // The accent keys are explained just when the answer is to be in Spanish; for English answers
    // the same six cells have to be blank.
    EXPECT_EQ(testing::GridText(asked, 24, 5, 6), englishToSpanish ? "<F1>=á" : "      ");
  }
}

struct TypingCase {
  const char* name;
  bool englishToSpanish;
  std::vector<Key> keys;  // ending with Enter unless the answer ends itself
  const char* given;      // UTF-8
};

class TypedCharacters : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypedCharacters, AcceptedSetOfTheAnswerLanguage) {
  const TypingCase& c = GetParam();
  Rig rig;
  Program& p = *rig.program;
  ChooseMode(p, false, c.englishToSpanish);
  QuestionScreen(p);
  for (const Key& k : c.keys) rig.terminal.Add(k);
  EXPECT_TRUE(AnswerEditor(p));
  // Every key has to be used up, which catches an editor that stops early, such as one that ends
  // after 32 characters.
  EXPECT_TRUE(rig.terminal.Exhausted());
  const std::string given = Utf8ToCp437(c.given);
  EXPECT_EQ(p.exam.GivenAnswer, given);
  const int length = static_cast<int>(given.size());
  // One column more than the answer is read, so a stray echo behind the text is caught, such as
  // that of an ignored key.
  EXPECT_EQ(p.screen.TextAt(13, 36, length + 1), given + " ") << "echoed from column 36";
}

// Makes one key per byte, so a character outside ASCII has to be given as its CP437 byte, like
// \xA4; a UTF-8 ñ would turn into two keys.
std::vector<Key> Chars(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(CharKey(c));
  return keys;
}

std::vector<Key> Then(std::vector<Key> keys, std::initializer_list<Key> more) {
  keys.insert(keys.end(), more);
  return keys;
}

// Toward English, letters, blanks and the marks ' . ; ? - ( ) are kept, while digits, commas and
// accents are dropped. Toward Spanish the apostrophe is dropped as well, and accents come from the
// function keys: F1 to F6 give á é í ó ú ü, F7 gives ñ and F8 gives ¿. An accented byte typed
// directly is ignored in both directions. The cases of 33 characters carry no Enter, as the last
// character ends the answer by itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedCharacters,
    ::testing::Values(
        TypingCase{"EnglishAll", false, Then(Chars("Az it's. ;?-()"), {kEnterKey}),
                   "Az it's. ;?-()"},
        TypingCase{"EnglishIgnores", false,
                   Then(Chars("a2,!\"b"), {CharKey('\x82'), FunctionKey(1), FunctionKey(8),
                                           CharKey(key::kTab), ExtendedKey(key::kLeft), kEnterKey}),
                   "ab"},
        TypingCase{"SpanishNoApostrophe", true, Then(Chars("it's"), {kEnterKey}), "its"},
        TypingCase{"SpanishFunctionKeys",
                   true,
                   {CharKey('a'), FunctionKey(7), CharKey('o'), FunctionKey(8), FunctionKey(1),
                    FunctionKey(2), FunctionKey(3), FunctionKey(4), FunctionKey(5), FunctionKey(6),
                    FunctionKey(9), FunctionKey(10), ExtendedKey(key::kDelete), kEnterKey},
                   "año¿áéíóúü"},
        TypingCase{"SpanishIgnoresTypedAccents", true, Then(Chars("s\xA4i3,"), {kEnterKey}), "si"},
        TypingCase{"BackspaceAfterAccent",
                   true,
                   {CharKey('n'), FunctionKey(1), kBackspaceKey, CharKey('o'), kEnterKey},
                   "no"},
        TypingCase{"BackspaceOnEmpty",
                   false,
                   {kBackspaceKey, kBackspaceKey, CharKey('x'), kEnterKey},
                   "x"},
        TypingCase{"EmptyEnter", true, {kEnterKey}, ""},
        TypingCase{"ThirtyThirdEndsTheAnswer", false, Chars(std::string(33, 'q')),
                   "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"},
        TypingCase{"ThirtyThirdIsAnAccent", true,
                   Then(Chars(std::string(32, 'q')), {FunctionKey(7)}),
                   "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqñ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerEditor, ThirtyTwoCharactersKeepWaitingAndTheThirtyThirdStandsAtColumn68) {
  Rig rig;
  Program& p = *rig.program;
  ChooseMode(p, false, false);
  QuestionScreen(p);
  rig.Type(std::string(32, 'w'));
  // The unary plus turns the lambda, which captures nothing, into a plain function pointer that
  // can be run like any screen. The editor is still waiting when the 32 keys run out, so it goes
  // through RunOne here instead of being called directly.
  rig.RunOne(+[](Program& q) -> Screen {
    AnswerEditor(q);
    return kEndProgram;
  });
  EXPECT_TRUE(rig.ended) << "still waiting after 32";
  // Now all 33 keys are there, so the direct call can return. A kept answer of 33 characters, not
  // 65, also shows that the editor starts from an empty text.
  rig.Type(std::string(33, 'w'));
  EXPECT_TRUE(AnswerEditor(p));
  EXPECT_EQ(rig.Text(13, 68, 1), "w");
  EXPECT_EQ(p.exam.GivenAnswer.size(), 33u);
}

TEST(AnswerEditor, EscAbandons) {
  Rig rig;
  ChooseMode(*rig.program, false, true);
  QuestionScreen(*rig.program);
  // Letters already typed do not count as an answer. Esc makes the editor return false, which
  // tells an abandoned question from an empty answer, where Enter returns true.
  rig.Type("ab").Esc();
  EXPECT_FALSE(AnswerEditor(*rig.program));
}

struct JudgeCase {
  const char* name;
  bool englishToSpanish;
  const char* expected;  // the stored translation (UTF-8)
  std::vector<Key> keys;
  bool right;
};

class TypedJudging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(TypedJudging, ExactComparison) {
  const JudgeCase& c = GetParam();
  Rig rig;
  Program& p = *rig.program;
  // Four pairs with the same texts, so whichever is drawn expects `expected`.
  PutTestPairs(p, std::vector<testing::TextPair>(4, {c.expected, c.expected}));
  ChooseMode(p, false, c.englishToSpanish);
  DrawQuestion(p);
  for (const Key& k : c.keys) rig.terminal.Add(k);
  rig.RunOne(AnswerQuestion);
  EXPECT_EQ(rig.program->record.CorrectCount, c.right ? 1 : 0);
  if (c.right) {
    EXPECT_EQ(rig.Text(12, 30, 8), "correcto");
  } else {
    EXPECT_EQ(rig.Text(7, 7, 10), "incorrecto");
  }
}

// The comparison is exact: case, outer blanks and accents all count. Some texts can't be matched
// at all, because the editor drops characters before judging: "route 66" arrives as "route ", "si,
// no" as "si no" and, toward English, "café" as "caf". An empty answer is wrong unless the stored
// text is empty too.
INSTANTIATE_TEST_SUITE_P(
    Answers, TypedJudging,
    ::testing::Values(
        JudgeCase{"Same", false, "dog", Then(Chars("dog"), {kEnterKey}), true},
        JudgeCase{"Case", false, "dog", Then(Chars("Dog"), {kEnterKey}), false},
        JudgeCase{"TrailingBlank", false, "dog", Then(Chars("dog "), {kEnterKey}), false},
        JudgeCase{"LeadingBlank", false, "dog", Then(Chars(" dog"), {kEnterKey}), false},
        JudgeCase{"Shorter", false, "dogs", Then(Chars("dog"), {kEnterKey}), false},
        JudgeCase{"MissingAccent", true, "árbol", Then(Chars("arbol"), {kEnterKey}), false},
        JudgeCase{"Accent", true, "árbol",
                  Then({FunctionKey(1)},
                       {CharKey('r'), CharKey('b'), CharKey('o'), CharKey('l'), kEnterKey}),
                  true},
        JudgeCase{"DigitNeverMatches", false, "route 66", Then(Chars("route 66"), {kEnterKey}),
                  false},
        JudgeCase{"CommaNeverMatches", true, "si, no", Then(Chars("si, no"), {kEnterKey}), false},
        JudgeCase{
            "AccentInEnglishNeverMatches",
            false,
            "café",
            {CharKey('c'), CharKey('a'), CharKey('f'), FunctionKey(2), CharKey('\x82'), kEnterKey},
            false},
        JudgeCase{"EmptyAnswerIsWrong", false, "dog", {kEnterKey}, false},
        JudgeCase{"EmptyAnswerMatchesAnEmptyText", true, "", {kEnterKey}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MultipleChoice, RightPositionIsCorrectAnyOtherShowsTheChosenText) {
  for (bool right : {true, false}) {
    Rig rig;
    Program& p = *rig.program;
    PutTestPairs(p, NamedPairs(8));
    ChooseMode(p, true, true);
    DrawQuestion(p);
    const int slot = p.exam.CurrentPair;
    // Picks a position other than the right one. It has to be the position QueueAnswer presses for
    // a wrong answer, or the checks on the given text below fail.
    const int wrongDigit = p.exam.RightChoice == 1 ? 2 : 1;
    const std::string wrongText = p.exam.Choices[static_cast<std::size_t>(wrongDigit)];
    testing::QueueAnswer(rig, right);
    EXPECT_EQ(rig.RunOne(AnswerQuestion), Screen(NextQuestionPrompt));
    const TestRecord& r = p.record;
    EXPECT_EQ(r.AnsweredCount, 1);
    EXPECT_EQ(r.CorrectCount, right ? 1 : 0);
    EXPECT_EQ(r.ScorePercent, right ? 100 : 0);
    // Results hold 1 for right, -1 for wrong and 0 for not asked, by slot counted from 1. Only the
    // direction asked may change: 7 of 8 are left there, still 8 in the other.
    EXPECT_EQ(r.EnglishToSpanishResult.At(slot), right ? 1 : -1);
    EXPECT_EQ(r.SpanishToEnglishResult.At(slot), 0);
    EXPECT_EQ(r.EnglishToSpanishLeft, 7);
    EXPECT_EQ(r.SpanishToEnglishLeft, 8);
    EXPECT_EQ(rig.Row(2), std::string(21, ' ') + "   Hay  7 más palabras o expresiónes.");
    if (!right) {
      EXPECT_EQ(p.exam.GivenAnswer, wrongText);
      EXPECT_EQ(p.screen.TextAt(18, 35, static_cast<int>(wrongText.size())), wrongText);
    }
  }
}

TEST(MultipleChoice, PairsSharingAnAnswerTextAreJudgedByText) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(
      p,
      {{"house", "casa"}, {"home", "casa"}, {"dog", "perro"}, {"cat", "gato"}, {"tree", "árbol"}});
  ChooseMode(p, true, true);
  // Ask until "home" comes up; the one "casa" on screen is its right answer.
  for (int asked = 0; asked < 5; ++asked) {
    DrawQuestion(p);
    // Slots follow the order of the pairs, so "home" is slot 2. No pair is drawn twice in a
    // direction, so five rounds have to reach it.
    const bool home = p.exam.CurrentPair == 2;
    testing::QueueAnswer(rig, true);
    rig.RunOne(AnswerQuestion);
    if (home) {
      EXPECT_EQ(p.exam.GivenAnswer, "casa");
      // The credit goes to the pair that was asked, not to "house" in slot 1, which has the same
      // translation.
      EXPECT_EQ(p.record.EnglishToSpanishResult.At(2), 1);
      return;
    }
  }
  FAIL() << "the pair was never drawn";
}

// Choices with the same text are shown once: four pairs with two different translations give two
// choices. The digits 3 and 4 then name nothing and are passed over, so the third wait brings the
// answer.
TEST(MultipleChoice, FewerChoicesAcceptOnlyTheDigitsShown) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, {{"a", "si"}, {"b", "no"}, {"c", "si"}, {"d", "no"}});
  ChooseMode(p, true, true);
  DrawQuestion(p);
  QuestionScreen(p);
  ShowChoices(p);
  EXPECT_EQ(p.exam.ChoiceCount, 2);
  EXPECT_EQ(rig.Text(15, 35, 4), "    ") << "third row empty";
  EXPECT_EQ(rig.Text(17, 35, 4), "    ");
  rig.Keys({CharKey('3'), CharKey('4'), CharKey('2')});
  EXPECT_TRUE(ReadChoice(p));
  EXPECT_EQ(rig.terminal.waits, 3);
  EXPECT_EQ(p.exam.GivenAnswer, p.exam.Choices[2]);
}

TEST(QuestionCycle, EscWhileAnsweringAbandonsTheQuestion) {
  for (bool multipleChoice : {true, false}) {
    Rig rig;
    Program& p = *rig.program;
    PutTestPairs(p, NamedPairs(4));
    ChooseMode(p, multipleChoice, false);
    // Sets up a test with slot 1 already answered right. Result, number left, counts and percent
    // are set together, since they describe the same answer, and none of them may move when the
    // next question is abandoned.
    p.record.SpanishToEnglishResult.At(1) = 1;
    p.record.SpanishToEnglishLeft = 3;
    p.record.AnsweredCount = 1;
    p.record.CorrectCount = 1;
    p.record.ScorePercent = 100;
    const TestRecord before = p.record;
    DrawQuestion(p);
    // A letter before Esc leaves a half-typed answer in the editor, which must not be judged.
    if (!multipleChoice) rig.Type("e");
    rig.Esc();
    EXPECT_EQ(rig.RunOne(AnswerQuestion), Screen(DirectionMenu));
    EXPECT_EQ(p.record.AnsweredCount, before.AnsweredCount);
    EXPECT_EQ(p.record.CorrectCount, before.CorrectCount);
    EXPECT_EQ(p.record.ScorePercent, before.ScorePercent);
    EXPECT_EQ(p.record.SpanishToEnglishResult, before.SpanishToEnglishResult);
    EXPECT_EQ(p.record.SpanishToEnglishLeft, 3);
    // The count shown after the next answer knows nothing of the abandoned one.
    EXPECT_EQ(testing::AnswerOne(rig, true), Screen(NextQuestionPrompt));
    EXPECT_EQ(rig.Row(2), std::string(21, ' ') + "   Hay  2 más palabras o expresiónes.");
  }
}

}  // namespace
}  // namespace lexi
