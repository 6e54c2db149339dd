/*
 * Runs one menu screen at a time on scripted keys and checks which screen it hands over to, what
 * it left in the exam state and, for the layout tests, the rows it drew. Keys a menu must ignore
 * are queued ahead of the one it should accept, so a menu that reacts too early returns the wrong
 * screen or leaves keys unread. The later tables set the counters of questions left for a test or
 * a review, then check how the direction menu and ExhaustionCheck choose between going on and
 * reporting a finished direction.
 */
#include <gtest/gtest.h>

#include "support/exam_rig.h"
#include "exam/feedback.h"
#include "exam/question_cycle.h"
#include "results/test_menu.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ExpectScreen;
using testing::Rig;

// Keys no menu of the examination accepts.
const std::vector<Key> kRefused = {CharKey('0'),   CharKey('4'),   CharKey('a'),
                                   kEnterKey,      kBackspaceKey,  CharKey(' '),
                                   FunctionKey(1), FunctionKey(3), ExtendedKey(key::kUp)};

// The accepted key goes in last, so the menu has to read and drop all nine refused keys before it
// can return. A menu that took one of them would end with the accepted key still queued.
void QueueRefusedThen(Rig& rig, const Key& accepted) {
  for (const Key& k : kRefused) rig.terminal.Add(k);
  rig.terminal.Add(accepted);
}

TEST(TestTypeMenu, LayoutAndKeys) {
  struct Case {
    Key key;
    Screen next;
    QuestionType before, after;
  };
  // For keys 1 and 2 the type starts as the opposite of the expected one, so a menu that stored
  // nothing would fail. The Esc rows start from a chosen type and from None, and both must come
  // back unchanged.
  for (const Case& c :
       {Case{CharKey('1'), DirectionMenu, QuestionType::TypedAnswer, QuestionType::MultipleChoice},
        Case{CharKey('2'), DirectionMenu, QuestionType::MultipleChoice, QuestionType::TypedAnswer},
        Case{kEscKey, TestMenu, QuestionType::TypedAnswer, QuestionType::TypedAnswer},
        Case{kEscKey, TestMenu, QuestionType::None, QuestionType::None}}) {
    Rig rig;
    rig.program->exam.Type = c.before;
    QueueRefusedThen(rig, c.key);
    EXPECT_EQ(rig.RunOne(TestTypeMenu), c.next);
    // One wait for each refused key and one for the accepted key, 9 + 1 = 10. A different count
    // means that a key was taken too early or that the menu waited again after its choice.
    EXPECT_EQ(rig.terminal.waits, static_cast<int>(kRefused.size()) + 1);
    EXPECT_EQ(rig.program->exam.Type, c.after);
    // Compared after the refused keys were read, so anything they had echoed onto these rows would
    // show up here.
    ExpectScreen(rig, 4,
                 {
                     "",
                     "         ╔═════════════════════════════════════════════════════════╗",
                     "         ║                                                         ║",
                     "         ║                                                         ║",
                     "         ║       Quiere                                            ║",
                     "         ║                                                         ║",
                     "         ║              <1>  un examin múltiplo escogido?          ║",
                     "         ║                                                         ║",
                     "         ║              <2>  escribir las respuestas?              ║",
                     "         ║                                                         ║",
                     "         ║              <Esc>  regrasar al menú mejor?             ║",
                     "         ║                                                         ║",
                     "         ║                                                         ║",
                     "         ║                                                         ║",
                     "         ╚═════════════════════════════════════════════════════════╝",
                     "",
                 });
  }
}

TEST(DirectionMenu, Layout) {
  Rig rig;
  testing::PutTestPairs(*rig.program, testing::NamedPairs(4));
  rig.Esc();
  EXPECT_EQ(rig.RunOne(DirectionMenu), Screen(TestMenu));
  ExpectScreen(rig, 4,
               {
                   "",
                   "         ╔════════════════════════════════════════════════════════╗",
                   "         ║                                                        ║",
                   "         ║                                                        ║",
                   "         ║       Quiere                                           ║",
                   "         ║                                                        ║",
                   "         ║           <1> traducir de español a englés?            ║",
                   "         ║                                                        ║",
                   "         ║           <2> traducir de englés a español?            ║",
                   "         ║                                                        ║",
                   "         ║            <3> cambiar el typo de examin?              ║",
                   "         ║                                                        ║",
                   "         ║           <Esc>  regrasar al menú mejor?               ║",
                   "         ║                                                        ║",
                   "         ╚════════════════════════════════════════════════════════╝",
                   "",
               });
  // The top left cell lies outside the box, so this checks the colour around the menu rather than
  // inside it.
  EXPECT_EQ(rig.CellAt(1, 1).Background(), Colour::Cyan);
}

struct DirectionCase {
  const char* name;
  int reviewMode;
  int spanishToEnglishLeft, englishToSpanishLeft;
  std::vector<Key> keys;  // the last one is accepted
  Screen next;
  int englishToSpanish;  // direction flag afterwards (-1: unchanged)
};

// Empty on purpose: it gives TEST_P a suite name and the row type that GetParam returns.
class DirectionKeys : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionKeys, UsedUpDirectionsAreIgnored) {
  const DirectionCase& c = GetParam();
  Rig rig;
  TestRecord& r = rig.program->record;
  testing::PutTestPairs(*rig.program, testing::NamedPairs(4));
  // Exactly one of the two mode flags is set: reviewMode 0 gives TestMode 1 and ReviewMode 0, and
  // reviewMode 1 gives the reverse.
  r.TestMode = 1 - c.reviewMode;
  r.ReviewMode = c.reviewMode;
  // The counters of the other mode say the opposite, so a wrong pick shows.
  int& s2e = c.reviewMode ? r.ReviewSpanishToEnglishLeft : r.SpanishToEnglishLeft;
  // These are references into the record, so the assignments below change the counters that the
  // menu reads. They come after PutTestPairs, so the values of the row stand whatever that call
  // stored.
  int& e2s = c.reviewMode ? r.ReviewEnglishToSpanishLeft : r.EnglishToSpanishLeft;
  int& otherS2e = c.reviewMode ? r.SpanishToEnglishLeft : r.ReviewSpanishToEnglishLeft;
  int& otherE2s = c.reviewMode ? r.EnglishToSpanishLeft : r.ReviewEnglishToSpanishLeft;
  s2e = c.spanishToEnglishLeft;
  e2s = c.englishToSpanishLeft;
  // In ReviewSpanishToEnglishUsedUp the review counters are 0 and 3, so the test counters become 3
  // and 0. A menu reading the test counters would accept the first key, 1, and ask Spanish to
  // English, while the row expects the 2 after it to decide.
  otherS2e = c.spanishToEnglishLeft == 0 ? 3 : 0;
  otherE2s = c.englishToSpanishLeft == 0 ? 3 : 0;
  // Starts with no direction, so that rows with -1 can tell an untouched value from a chosen one.
  rig.program->exam.Asking = Direction::None;
  for (const Key& k : kRefused) rig.terminal.Add(k);
  for (const Key& k : c.keys) rig.terminal.Add(k);
  EXPECT_EQ(rig.RunOne(DirectionMenu), c.next);
  // Proves that the key of a used-up direction was read and dropped. Had it been accepted, the key
  // queued after it would still be there.
  EXPECT_TRUE(rig.terminal.Exhausted());
  if (c.englishToSpanish >= 0) {
    EXPECT_EQ(rig.program->exam.Asking,
              c.englishToSpanish == 1 ? Direction::EnglishToSpanish : Direction::SpanishToEnglish);
  } else {
    EXPECT_EQ(rig.program->exam.Asking, Direction::None);
  }
}

// In the used-up rows the blocked key comes first and the allowed one second. With both directions
// used up neither 1 nor 2 works, and Esc is what leaves the menu. The counters do not matter for
// changing the type or leaving, so those rows expect the direction to stay unset.
INSTANTIATE_TEST_SUITE_P(
    Keys, DirectionKeys,
    ::testing::Values(
        DirectionCase{"SpanishToEnglish", 0, 4, 4, {CharKey('1')}, NextQuestion, 0},
        DirectionCase{"EnglishToSpanish", 0, 4, 4, {CharKey('2')}, NextQuestion, 1},
        DirectionCase{
            "SpanishToEnglishUsedUp", 0, 0, 2, {CharKey('1'), CharKey('2')}, NextQuestion, 1},
        DirectionCase{
            "EnglishToSpanishUsedUp", 0, 1, 0, {CharKey('2'), CharKey('1')}, NextQuestion, 0},
        DirectionCase{"BothUsedUp", 0, 0, 0, {CharKey('1'), CharKey('2'), kEscKey}, TestMenu, -1},
        DirectionCase{
            "ReviewSpanishToEnglishUsedUp", 1, 0, 3, {CharKey('1'), CharKey('2')}, NextQuestion, 1},
        DirectionCase{
            "ReviewEnglishToSpanishUsedUp", 1, 2, 0, {CharKey('2'), CharKey('1')}, NextQuestion, 0},
        DirectionCase{"ChangeType", 0, 4, 4, {CharKey('3')}, TestTypeMenu, -1},
        DirectionCase{"Leave", 1, 1, 1, {kEscKey}, TestMenu, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One state of the counters and the screen expected at both check points. The two screens differ
// when the chosen direction still has questions: the menu goes straight to the next question,
// while an answer is followed by a prompt first.
struct ExhaustionCase {
  const char* name;
  int reviewMode, spanishToEnglishLeft, englishToSpanishLeft, englishToSpanish;
  Screen fromMenu, afterAnswer;
};

class ExhaustionRows : public ::testing::TestWithParam<ExhaustionCase> {};

// The order of the checks matters when several conditions hold. With 0 and 0 left and English to
// Spanish chosen, that direction is done as well, yet AllDonePrompt is expected, so the test for
// both directions has to come before the one for the chosen direction.
TEST_P(ExhaustionRows, FirstMatchingRowDecides) {
  const ExhaustionCase& c = GetParam();
  Rig rig;
  TestRecord& r = rig.program->record;
  r.TestMode = 1 - c.reviewMode;
  // The counters of the mode not in use are set to 9 below. If the check read those, a finished
  // direction would look as if it had questions left and the rows expecting a done prompt would
  // fail.
  r.ReviewMode = c.reviewMode;
  (c.reviewMode ? r.ReviewSpanishToEnglishLeft : r.SpanishToEnglishLeft) = c.spanishToEnglishLeft;
  (c.reviewMode ? r.ReviewEnglishToSpanishLeft : r.EnglishToSpanishLeft) = c.englishToSpanishLeft;
  (c.reviewMode ? r.SpanishToEnglishLeft : r.ReviewSpanishToEnglishLeft) = 9;
  (c.reviewMode ? r.EnglishToSpanishLeft : r.ReviewEnglishToSpanishLeft) = 9;
  testing::ChooseMode(*rig.program, true, c.englishToSpanish == 1);
  // Both checks run on the same program, so the first must leave the counters and the direction as
  // they are for the second.
  EXPECT_EQ(ExhaustionCheck(*rig.program, CheckPoint::FromDirectionMenu), c.fromMenu);
  EXPECT_EQ(ExhaustionCheck(*rig.program, CheckPoint::AfterAnswer), c.afterAnswer);
}

// OtherDirectionDone has 0 Spanish to English and 3 English to Spanish questions left with the
// latter chosen, so the exam goes on: a used-up direction counts only when it is the chosen one or
// when both are empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExhaustionRows,
    ::testing::Values(ExhaustionCase{"BothDone", 0, 0, 0, 1, AllDonePrompt, AllDonePrompt},
                      ExhaustionCase{"ReviewBothDone", 1, 0, 0, 0, AllDonePrompt, AllDonePrompt},
                      ExhaustionCase{"EnglishToSpanishDone", 0, 3, 0, 1, EnglishToSpanishDonePrompt,
                                     EnglishToSpanishDonePrompt},
                      ExhaustionCase{"SpanishToEnglishDone", 1, 0, 3, 0, SpanishToEnglishDonePrompt,
                                     SpanishToEnglishDonePrompt},
                      ExhaustionCase{"OtherDirectionDone", 0, 0, 3, 1, NextQuestion,
                                     NextQuestionPrompt},
                      ExhaustionCase{"BothLeft", 1, 2, 2, 0, NextQuestion, NextQuestionPrompt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lexi
