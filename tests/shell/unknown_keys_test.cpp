// The keys a terminal delivers beyond the ones screens ask for (Shift-Tab,
// modified cursor and function keys, F13 and up, sequences nobody knows)
// arrive as extended keys: every screen that waits for its own keys leaves
// them unanswered, the list-number prompts leave to the file menu, and the
// print prompt appends them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/exam_rig.h"
#include "exam/feedback.h"
#include "exam/question_cycle.h"
#include "exam/question_draw.h"
#include "exam/question_screen.h"
#include "lists/entry_editor.h"
#include "lists/file_menu.h"
#include "lists/list_number_prompt.h"
#include "lists/new_list.h"
#include "print_screens/list_printout.h"
#include "print_screens/printer_menu.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "start/start_up.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

// A sample from each group of such keys: shifted, control and alt function keys, modified cursor
// keys, and the code for sequences that are not recognised. kCtrlF1 + 4 is the fifth key of its
// run. The tests below go through the whole list for every screen or prompt.
const std::vector<Key>& KeysNoScreenAsksFor() {
  static const std::vector<Key> keys = {
      ExtendedKey(key::kShiftTab),   ExtendedKey(key::kShiftF1), ExtendedKey(key::kShiftF12),
      ExtendedKey(key::kCtrlF1 + 4), ExtendedKey(key::kAltF12),  ExtendedKey(key::kCtrlUp),
      ExtendedKey(key::kCtrlLeft),   ExtendedKey(key::kAltDown), ExtendedKey(key::kCentre),
      ExtendedKey(key::kCtrlTab),    ExtendedKey(key::kUnknown),
  };
  return keys;
}

struct ScreenCase {
  const char* name;
  // Runs on a fresh Rig for each key, before that key is queued, so whatever it types comes first.
  std::function<void(Rig&)> setUp;  // the state the screen starts from; keys typed before
  Screen screen;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

void NoSetUp(Rig&) {}

// Leaves a drawn question and two typed letters waiting. The pairs and the mode are set before
// DrawQuestion, so the draw starts from them; the answer is in Spanish when englishToSpanish is
// true.
void TypedQuestion(Rig& rig, bool englishToSpanish) {
  testing::PutTestPairs(*rig.program, testing::NamedPairs(4));
  testing::ChooseMode(*rig.program, false, englishToSpanish);
  DrawQuestion(*rig.program);
  rig.Type("ab");
}

// Joins the question and its editor into one Screen that RunOne can call. The result is fixed, so
// if the editor accepted the key the call would return normally, rig.ended would stay false and
// the test would fail.
Screen AnswerTyped(Program& p) {
  QuestionScreen(p);
  AnswerEditor(p);
  return kEndProgram;
}

// The same joining for multiple choice. The choices it shows must have been built by the case's
// set-up, after the question was drawn.
Screen AnswerChoice(Program& p) {
  QuestionScreen(p);
  ShowChoices(p);
  ReadChoice(p);
  return kEndProgram;
}

// The state in which the entry screen adds to a new list 12: menu choice, task and file name agree
// with each other.
void EntryOfANewList(Rig& rig) {
  rig.program->shell.MenuChoice = "1";
  rig.program->shell.ListOperation = ListTask::NewList;
  rig.program->lists.ListFileName = "esl12.DAT";
}

void TestPairsAnswered(Rig& rig) {
  testing::PutTestPairs(*rig.program, testing::NamedPairs(4));
  testing::ChooseMode(*rig.program, false, true);
}

// One row for each screen, or stage of a screen, that waits for keys of its own. The answer and
// entry fields appear with text already typed, so that losing it would show in the grid.
const ScreenCase kScreens[] = {
    {"title screen", NoSetUp, TitleScreen},
    {"main menu", NoSetUp, MainMenu},
    {"file menu", NoSetUp, FileMenu},
    {"test menu", NoSetUp, TestMenu},
    {"printer menu", NoSetUp, PrinterMenu},
    {"test type menu", TestPairsAnswered, TestTypeMenu},
    {"direction menu", TestPairsAnswered, DirectionMenu},
    {"typed answer in English", [](Rig& r) { TypedQuestion(r, false); }, AnswerTyped},
    {"typed answer in Spanish", [](Rig& r) { TypedQuestion(r, true); }, AnswerTyped},
    {"multiple choice",
     [](Rig& r) {
       testing::PutTestPairs(*r.program, testing::NamedPairs(4));
       testing::ChooseMode(*r.program, true, true);
       DrawQuestion(*r.program);
       BuildChoices(*r.program);
     },
     AnswerChoice},
    {"English field",
     [](Rig& r) {
       EntryOfANewList(r);
       r.Type("dog");
     },
     EntryScreen},
    {"Spanish field",
     [](Rig& r) {
       EntryOfANewList(r);
       // Enter moves on from the English field, so the key under test arrives in the middle of the
       // Spanish one.
       r.Type("dog").Enter().Type("pe");
     },
     EntryScreen},
    {"save confirmation",
     [](Rig& r) {
       EntryOfANewList(r);
       r.program->shell.CurrentEnglish = "dog";
       r.program->shell.CurrentSpanish = "perro";
     },
     SaveConfirm},
    {"new list confirmation",
     [](Rig& r) {
       r.program->lists.ListNumberText = "12";
       r.program->lists.ListFileName = "esl12.DAT";
     },
     NewListConfirm},
    {"next question prompt", TestPairsAnswered, NextQuestionPrompt},
    {"results menu", TestPairsAnswered, ResultsMenu},
};

class KeysNoScreenAsksForOn : public ::testing::TestWithParam<ScreenCase> {};

// The screen waits on with the same grid, its keys typed so far kept.
TEST_P(KeysNoScreenAsksForOn, LeaveTheScreenAsItWas) {
  const ScreenCase& c = GetParam();
  for (const Key& k : KeysNoScreenAsksFor()) {
    SCOPED_TRACE("scan code " + std::to_string(ScanCode(k)));
    Rig rig;
    c.setUp(rig);
    // Taken before the key is added, so it counts only what the set-up typed.
    const std::size_t typedBefore = rig.terminal.script.size();
    rig.Keys({k});
    rig.RunOne(c.screen);
    // True when the keys ran out while the screen was still waiting, which is what ignoring the
    // key looks like.
    EXPECT_TRUE(rig.ended) << "the screen went on";
    const std::vector<Grid>& frames = rig.terminal.frames;
    // One frame for each wait: one per typed key, one that receives the key under test and one
    // that finds no key left. For "dog", Enter, "pe" that is 6 + 2 = 8. ASSERT stops here on a
    // mismatch, before the indexing below.
    ASSERT_EQ(frames.size(), typedBefore + 2);
    // The last two frames are the screen just before the key and just after it.
    EXPECT_EQ(frames[frames.size() - 1], frames[frames.size() - 2]);
    EXPECT_TRUE(rig.printer.jobs.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, KeysNoScreenAsksForOn, ::testing::ValuesIn(kScreens),
                         testing::CaseName<ScreenCase>);

struct PromptCase {
  const char* name;
  Screen prompt;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class KeysNoScreenAsksForAtTheListNumber : public ::testing::TestWithParam<PromptCase> {};

// As every extended key other than F1 does, with digits typed or not.
TEST_P(KeysNoScreenAsksForAtTheListNumber, LeaveForTheFileMenu) {
  for (const Key& k : KeysNoScreenAsksFor()) {
    // The empty string tries the key as the first one at the prompt, "12" after two digits.
    for (const char* typed : {"", "12"}) {
      SCOPED_TRACE("scan code " + std::to_string(ScanCode(k)) + ", typed \"" + typed + "\"");
      Rig rig;
      rig.program->shell.FileBranch = 1;
      rig.Type(typed).Keys({k});
      EXPECT_EQ(rig.RunOne(GetParam().prompt), Screen(FileMenu));
      // The prompt left by its own choice, not because the keys ran out.
      EXPECT_FALSE(rig.ended);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Prompts, KeysNoScreenAsksForAtTheListNumber,
                         ::testing::Values(PromptCase{"new list", NewListPrompt},
                                           PromptCase{"change", ChangeListPrompt},
                                           PromptCase{"add", AddListPrompt},
                                           PromptCase{"view", ViewListScreen}),
                         testing::CaseName<PromptCase>);

TEST(PrintPrompt, AppendsKeysNoScreenAsksForAsTheirTwoCharacters) {
  for (const Key& k : KeysNoScreenAsksFor()) {
    SCOPED_TRACE("scan code " + std::to_string(ScanCode(k)));
    Rig rig;
    rig.program->shell.FileBranch = 1;
    // The Enter is needed because the prompt takes the key as text and goes on waiting.
    rig.Type("1").Keys({k}).Enter();
    EXPECT_EQ(rig.RunOne(PrintListScreen), Screen(PrintChosenList));
    // The key is kept whole behind the digit, so the stored text is three characters long and no
    // longer a plain number.
    EXPECT_EQ(rig.program->lists.ListNumberText, "1" + k);
  }
}

}  // namespace
}  // namespace lexi
