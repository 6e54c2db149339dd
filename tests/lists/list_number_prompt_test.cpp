/*
 * Plays scripted keys into the list number prompt and the list directory, then checks the recorded
 * frames, the program state and the Screen handed back. Keys are queued on a Rig before the run,
 * and a frame is kept at each wait for a key, so frame n shows the screen after n keys. The
 * Prompts tests repeat the same checks for each row of kPrompts through Run, which passes the task
 * on in gTask. RunOne stops after a single state, while RunUntil and RunBackToFileMenu follow the
 * chain of screens, which the tests of panels behind the prompt need.
 */
#include "lists/list_number_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/change_list.h"
#include "lists/file_menu.h"
#include "lists/new_list.h"
#include "print_screens/list_printout.h"
#include "results/test_menu.h"
#include "support/harness.h"
#include "support/list_rig.h"

namespace lexi {
namespace {

using testing::Rig;

// One prompt as drawn and where it leads. The input column is held separately because it does not
// follow from the question's length: the new list question starts at 19 and is 39 long, which
// gives 58, but the view question gives 25 + 27 = 52 while its entry starts at 56.
struct PromptCase {
  const char* name;
  ListTask task;
  ListTask listOperation;  // View: left as it was
  const char* question;
  int questionColumn;
  int inputColumn;
  int panelLeft;
  Screen onValidNumber;
};

// The name of a row becomes part of a test name, so it must be unique and hold only letters,
// digits or underscores.
const PromptCase kPrompts[] = {
    {"newList", ListTask::NewList, ListTask::NewList, "Que numero quiere llamar este fichero? ", 19,
     58, 10, NewListConfirm},
    {"change", ListTask::Change, ListTask::Change, "Que fichero quiere cambiar?  ", 24, 55, 12,
     ChangeChosenList},
    {"add", ListTask::Add, ListTask::Add, "Que fichero quiere acrecentar?  ", 23, 57, 12,
     AddChosenList},
    {"print", ListTask::Print, ListTask::Print, "Que fichero quiere imprimir?  ", 23, 56, 12,
     PrintChosenList},
    {"view", ListTask::View, ListTask::View, "Que fichero quiero mirar?  ", 25, 56, 12,
     ViewChosenList},
};

// The task the prompt screen below runs.
ListTask gTask = ListTask::NewList;
// RunOne takes a function of the Program alone, so the task has to come in through gTask, which
// must be set before this runs.
Screen PromptOfTask(Program& p) { return ListNumberPrompt(p, gTask); }
// Fixed to one task, so the tests using it do not depend on what an earlier test left in gTask.
Screen PrintPrompt(Program& p) { return ListNumberPrompt(p, ListTask::Print); }

class Prompts : public ::testing::TestWithParam<PromptCase> {
 protected:
  // Queue the keys before calling this, since the whole prompt is played here. ListOperation
  // starts as View so that a switch to another task can be seen; on the view row the start and the
  // expected value are the same. FileBranch 1 is the setting under which these tests expect to
  // leave for FileMenu.
  Screen Run(Rig& rig) {
    rig.program->shell.ListOperation = ListTask::View;
    rig.program->shell.FileBranch = 1;
    gTask = GetParam().task;
    return rig.RunOne(PromptOfTask);
  }
};

TEST_P(Prompts, DrawsQuestionPanelAndHint) {
  const PromptCase& c = GetParam();
  Rig rig;
  rig.Esc();
  EXPECT_EQ(Run(rig), Screen(FileMenu));
  const Grid& shown = rig.terminal.frames.front();
  // The questions are plain ASCII, so their length in bytes is also their width in columns.
  const int length = static_cast<int>(std::string(c.question).size());
  EXPECT_EQ(testing::GridText(shown, 11, c.questionColumn, length), c.question);
  EXPECT_EQ(shown.At(11, c.questionColumn).Foreground(), Colour::White);
  EXPECT_EQ(shown.At(11, c.questionColumn).Background(), Colour::Blue);
  EXPECT_EQ(shown.At(11, c.questionColumn - 1).ch, ' ');
  // Opposite corners of the panel: it covers rows 9 to 13 and ends at column 67 for every prompt,
  // and only its left edge varies. The Cyan cell just outside shows that it starts no further
  // left.
  EXPECT_EQ(shown.At(9, c.panelLeft).ch, 201);
  EXPECT_EQ(shown.At(13, 67).ch, 188);
  EXPECT_EQ(shown.At(9, c.panelLeft - 1).Background(), Colour::Cyan);
  EXPECT_TRUE(shown.CursorVisible());
  EXPECT_EQ(shown.CursorRow(), 11);
  EXPECT_EQ(shown.CursorColumn(), c.inputColumn);
  EXPECT_EQ(testing::GridText(shown, 23, 24, 32), "Empuje <F1> para ver los nombres");
  EXPECT_EQ(testing::GridText(shown, 24, 25, 30), "del ficheros en la computadora");
  EXPECT_EQ(shown.At(23, 24).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(24, 54).Background(), Colour::Cyan);
  EXPECT_EQ(rig.program->shell.ListOperation, c.listOperation);
}

// The number is taken from the start of the entry, so "5a" passes as 5, and 1 and 999 are the ends
// of the range. The file name is built from the text and not from the number: "005" gives
// esl005.DAT and " 7" gives "esl 7.DAT".
TEST_P(Prompts, ValidNumberHandsOverWithTheTypedName) {
  const PromptCase& c = GetParam();
  for (const char* typed : {"5a", "5", "005", "999", "1", " 7"}) {
    Rig rig;
    rig.Type(typed).Enter();
    EXPECT_EQ(Run(rig), c.onValidNumber) << typed;
    EXPECT_EQ(rig.program->lists.ListNumberText, typed);
    EXPECT_EQ(rig.program->lists.ListFileName, "esl" + std::string(typed) + ".DAT");
    EXPECT_EQ(rig.Text(11, c.inputColumn, 3).substr(0, std::string(typed).size()), typed);
  }
}

// An entry that gives no number from 1 to 999 is refused. "1000" never gets as far as that check:
// its fourth character already wipes the entry, so the Enter after it falls on an empty one.
TEST_P(Prompts, NumbersOutOfRangeStartThePromptAgain) {
  const PromptCase& c = GetParam();
  for (const char* typed : {"", "0", "abc", "1000", "0.5", "-3"}) {
    Rig rig;
    rig.Type(typed).Enter().Type("x").Esc();
    EXPECT_EQ(Run(rig), Screen(FileMenu)) << typed;
    // The frame after the typed characters and the Enter. For "abc" that is frame 4, the first one
    // of the new prompt; for "1000" the wipe shows in frame 4 and the refused empty entry in frame
    // 5.
    const Grid& again = rig.terminal.frames.at(std::string(typed).size() + 1);
    EXPECT_EQ(testing::GridText(again, 11, c.inputColumn, 4), "    ") << typed;
    // Nothing of the refused entry is left in front of the x, and leaving with Esc does not clear
    // the text.
    EXPECT_EQ(rig.program->lists.ListNumberText, "x") << typed;
  }
}

// The 4 is dropped together with the 123 before it and does not start the new entry, so the 7
// stands alone when Enter comes.
TEST_P(Prompts, AFourthCharacterWipesTheEntry) {
  const PromptCase& c = GetParam();
  Rig rig;
  rig.Type("1234").Type("7").Enter();
  EXPECT_EQ(Run(rig), c.onValidNumber);
  EXPECT_EQ(rig.program->lists.ListNumberText, "7");
  // The prompt was drawn afresh before the 7.
  EXPECT_EQ(testing::GridText(rig.terminal.frames.at(3), 11, c.inputColumn, 4), "123 ");
  EXPECT_EQ(testing::GridText(rig.terminal.frames.at(4), 11, c.inputColumn, 4), "    ");
}

TEST_P(Prompts, BackspaceErasesAndLeavesOnAnEmptyEntry) {
  const PromptCase& c = GetParam();
  Rig rig;
  rig.Type("12").Keys({kBackspaceKey}).Type("3").Enter();
  EXPECT_EQ(Run(rig), c.onValidNumber);
  EXPECT_EQ(rig.program->lists.ListNumberText, "13");
  // Frame 3 follows the 1, the 2 and the Backspace. The 2 is blanked on the screen too, and the
  // cursor steps back to its place.
  const Grid& erased = rig.terminal.frames.at(3);
  EXPECT_EQ(testing::GridText(erased, 11, c.inputColumn, 2), "1 ");
  EXPECT_EQ(erased.CursorColumn(), c.inputColumn + 1);

  // The first Backspace removes the 4; the second finds nothing to erase and leaves the prompt as
  // Esc does.
  Rig empty;
  empty.Type("4").Keys({kBackspaceKey, kBackspaceKey});
  EXPECT_EQ(Run(empty), Screen(FileMenu));
}

// The print prompt takes the bytes of such a key into the entry, and the leading 1 still makes it
// a valid number. The other prompts leave at once: two waits mean that the queued Enter was not
// read.
TEST_P(Prompts, ControlAndExtendedKeysLeaveExceptOnThePrintPrompt) {
  const PromptCase& c = GetParam();
  for (const Key& k : {CharKey(key::kTab), ExtendedKey(key::kUp), FunctionKey(2), CharKey(1)}) {
    Rig rig;
    rig.Type("1").Keys({k}).Enter();
    Screen next = Run(rig);
    if (c.task == ListTask::Print) {
      EXPECT_EQ(next, c.onValidNumber);
      EXPECT_EQ(rig.program->lists.ListNumberText, "1" + k);
      EXPECT_EQ(rig.Text(11, c.inputColumn + 1, static_cast<int>(k.size())),
                testing::GridText(
                    [&] {
                      // Writing the same bytes to a blank Grid gives the expected cells, so both
                      // sides of the comparison pass through the same conversion.
                      Grid g;
                      g.Write(k);
                      return g;
                    }(),
                    1, 1, static_cast<int>(k.size())));
    } else {
      EXPECT_EQ(next, Screen(FileMenu));
      EXPECT_EQ(rig.terminal.waits, 2);
    }
  }
}

// The five waits are for 1, 2, F1, the Esc that closes the directory and the Esc that leaves the
// prompt. Frame 3 is therefore the directory and frame 4 the new prompt, which has lost the 12
// typed before.
TEST_P(Prompts, F1ShowsTheDirectoryThenThePromptAgain) {
  Rig rig;
  rig.folder.Put("esl3.DAT", "a,b,");
  rig.Type("12").Keys({FunctionKey(1), kEscKey, kEscKey});
  EXPECT_EQ(Run(rig), Screen(FileMenu));
  ASSERT_EQ(rig.terminal.waits, 5);
  EXPECT_EQ(testing::GridText(rig.terminal.frames[3], 4, 1, 4), "esl3");
  const Grid& again = rig.terminal.frames[4];
  EXPECT_EQ(testing::GridText(again, 11, GetParam().inputColumn, 3), "   ");
  EXPECT_EQ(rig.program->lists.ListNumberText, "");
}

INSTANTIATE_TEST_SUITE_P(Tasks, Prompts, ::testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.name); });

// The fourth character of "1234" restarts the prompt, and the restart sends the opening text to
// the printer a second time. The change prompt must send nothing.
TEST(PrintPrompt, OpensThePrintJobAtEveryStart) {
  Rig once;
  once.Esc();
  once.RunOne(PrintPrompt);
  const std::string opening = once.printer.pending;
  ASSERT_FALSE(opening.empty());

  Rig twice;
  twice.Type("1234").Esc();
  twice.RunOne(PrintPrompt);
  EXPECT_EQ(twice.printer.pending, opening + opening);

  Rig other;
  other.Esc();
  other.RunOne(ChangeListPrompt);
  EXPECT_EQ(other.printer.pending, "");
}

// The 1 and the two bytes of F2 fill the three places, so the x is the fourth character and wipes
// the entry; only the 5 typed after it counts.
TEST(PrintPrompt, AnExtendedKeyCountsAsTwoCharacters) {
  Rig rig;
  rig.Type("1").Fn(2).Type("x").Type("5").Enter();
  EXPECT_EQ(rig.RunOne(PrintPrompt), Screen(PrintChosenList));
  EXPECT_EQ(rig.program->lists.ListNumberText, "5");
}

// Both entries have the value 5 but name different files. The second round reuses the same Rig, so
// loading esl005.DAT must also replace the words read from esl5.DAT.
TEST(ListNumberPrompt, FiveAndZeroZeroFiveAreDifferentLists) {
  Rig rig;
  rig.folder.Put("esl5.DAT", "five,cinco,");
  rig.folder.Put("esl005.DAT", "zero,cero,");
  rig.program->shell.FileBranch = 1;
  for (const char* typed : {"5", "005"}) {
    rig.Type(typed).Enter().Esc();
    EXPECT_TRUE(testing::RunBackToFileMenu(rig, ChangeListPrompt));
    EXPECT_EQ(rig.program->lists.ListEnglish.At(1), std::string(typed) == "5" ? "five" : "zero");
  }
}

struct BadNameCase {
  const char* typed;
  Screen prompt;
};

class BadNames : public ::testing::TestWithParam<BadNameCase> {};

// An entry can pass the number check and still name no file: "1/" starts with 1 but becomes
// esl1/.DAT, a path into a folder that is not there. The empty folder at the end matters most for
// the add prompt, which must not create the list it was asked to extend.
TEST_P(BadNames, ShowTheNoSuchFilePanelAndCreateNothing) {
  Rig rig;
  rig.Type(GetParam().typed).Enter().Esc();
  EXPECT_TRUE(testing::RunBackToFileMenu(rig, GetParam().prompt));
  EXPECT_EQ(rig.Text(9, 18, 46), "No hay ningún fichero con ese nombre o numero.");
  EXPECT_TRUE(testing::FolderNames(rig).empty());
}

INSTANTIATE_TEST_SUITE_P(Typed, BadNames,
                         ::testing::Values(BadNameCase{"1/", ChangeListPrompt},
                                           BadNameCase{"1/", AddListPrompt},
                                           BadNameCase{"1/.", AddListPrompt},
                                           BadNameCase{"3", AddListPrompt},
                                           BadNameCase{"3", ChangeListPrompt}));

// Four waits show that x, Enter and F1 are ignored and only Esc closes the screen. The prefix is
// matched in either case, an empty list is still shown, and notes.txt is left out.
TEST(ListDirectory, ShowsTheListFilesUnderItsTitle) {
  Rig rig;
  rig.folder.Put("esl3.DAT", "a,b,");
  rig.folder.Put("ESL12.DAT", "");
  rig.folder.Put("notes.txt", "");
  rig.Keys({CharKey('x'), kEnterKey, FunctionKey(1), kEscKey});
  ListDirectory(*rig.program);
  EXPECT_EQ(rig.terminal.waits, 4);
  const Grid& shown = rig.LastFrame();
  // Widths count screen cells, not bytes: the title fills 64 cells although its accented letters
  // take more than one byte each in UTF-8.
  EXPECT_EQ(testing::GridText(shown, 2, 3, 64),
            "Ficheros de vocabulario español in este guía de computadora son:");
  EXPECT_EQ(testing::GridText(shown, 2, 1, 2), "  ");
  EXPECT_EQ(testing::GridText(shown, 3, 1, 80), std::string(80, ' '));
  // Each name takes 18 cells: 8 for the padded stem, 4 for the extension and 6 blanks, so two
  // names fill columns 1 to 36.
  std::string names = testing::GridText(shown, 4, 1, 36);
  EXPECT_TRUE(names == "esl3    .DAT      ESL12   .DAT      " ||
              names == "ESL12   .DAT      esl3    .DAT      ")
      << names;
  EXPECT_EQ(testing::GridText(shown, 4, 37, 44), std::string(44, ' '));
  EXPECT_EQ(testing::GridText(shown, 5, 1, 80), std::string(80, ' ')) << "free space erased";
  EXPECT_EQ(testing::GridText(shown, 24, 26, 28), "Empuje <Esc> para continuar.");
  EXPECT_EQ(shown.At(4, 1).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(4, 1).Background(), Colour::Cyan);
  EXPECT_FALSE(shown.CursorVisible());
}

// Plain text order would put esl10 and esl11 before esl2, and would set the upper-case name apart
// by its case.
TEST(ListDirectory, NamesComeInNumberOrder) {
  Rig rig;
  for (const char* name : {"esl10.DAT", "esl2.DAT", "ESL1.DAT", "esl11.DAT", "esl3.DAT"})
    rig.folder.Put(name, "");
  rig.Esc();
  ListDirectory(*rig.program);
  EXPECT_EQ(rig.Row(4), "ESL1    .DAT      esl2    .DAT      esl3    .DAT      esl10   .DAT");
  EXPECT_EQ(rig.Row(5), "esl11   .DAT");
}

// With 18 cells a name, four names end at column 72. The 8 cells left are too few for a fifth,
// which starts the next row.
TEST(ListDirectory, FourNamesToALine) {
  Rig rig;
  for (int i = 1; i <= 5; ++i) rig.folder.Put("esl" + std::to_string(i) + ".DAT", "");
  rig.Esc();
  ListDirectory(*rig.program);
  EXPECT_EQ(rig.Text(4, 73, 8), std::string(8, ' '));
  EXPECT_EQ(rig.Text(4, 55, 3), "esl");
  EXPECT_EQ(rig.Text(5, 1, 3), "esl");
  EXPECT_EQ(rig.Text(5, 19, 3), "   ");
  EXPECT_EQ(rig.Text(6, 1, 50), std::string(50, ' '));
}

TEST(ListDirectory, ALongListingScrollsAndKeepsTheLastScreenful) {
  Rig rig;
  // 25 lines of names after the folder line: two lines more than fit.
  for (int i = 1; i <= 100; ++i) rig.folder.Put("esl" + std::to_string(i) + ".DAT", "");
  rig.Esc();
  ListDirectory(*rig.program);
  const Grid& shown = rig.LastFrame();
  for (int row : {1, 4, 23}) {
    for (int column : {1, 19, 37, 55})
      EXPECT_EQ(testing::GridText(shown, row, column, 3), "esl") << row << "," << column;
  }
  EXPECT_EQ(testing::GridText(shown, 2, 3, 64),
            "Ficheros de vocabulario español in este guía de computadora son:");
  EXPECT_EQ(testing::GridText(shown, 3, 1, 80), std::string(80, ' ')) << "names erased";
  EXPECT_EQ(testing::GridText(shown, 24, 1, 25), std::string(25, ' ')) << "free space erased";
  EXPECT_EQ(testing::GridText(shown, 24, 26, 28), "Empuje <Esc> para continuar.");
  EXPECT_EQ(testing::GridText(shown, 25, 1, 80), std::string(80, ' '));
  int names = 0;
  // Names can start only at columns 1, 19, 37 and 55, so looking there counts each name once.
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= 55; column += 18)
      names += testing::GridText(shown, row, column, 3) == "esl" ? 1 : 0;
  EXPECT_EQ(names, 21 * 4);
}

// F1 finds no list, since other.DAT lacks the prefix, and the panel takes the place of the
// directory. The Esc that closes it goes back to the menu chosen by FileBranch.
TEST(ListDirectory, NoListsGoesToTheNoSuchFilePanel) {
  for (int fileBranch : {1, 0}) {
    Rig rig;
    rig.folder.Put("other.DAT", "");
    rig.program->shell.FileBranch = fileBranch;
    rig.Keys({FunctionKey(1), kEscKey});
    Screen resumed = fileBranch == 1 ? Screen(FileMenu) : Screen(TestMenu);
    EXPECT_TRUE(rig.RunUntil(ChangeListPrompt, resumed));
    EXPECT_EQ(testing::GridText(rig.LastFrame(), 9, 18, 46),
              "No hay ningún fichero con ese nombre o numero.");
  }
}

// The flags and background before the hint, the background it is drawn on, and the colours that
// must be current afterwards.
struct HintCase {
  int fileBranch, testBranch, colourFlag;
  Colour backgroundBefore;
  Colour textBackground;
  Colour restoredFg, restoredBg;
};

class DirectoryHints : public ::testing::TestWithParam<HintCase> {};

// The starting Yellow is expected in no row, so a hint that left the foreground as it was would
// fail each of them.
TEST_P(DirectoryHints, BlackTextAndTheColoursAfter) {
  const HintCase& c = GetParam();
  Rig rig;
  Program& p = *rig.program;
  p.shell.FileBranch = c.fileBranch;
  p.shell.TestBranch = c.testBranch;
  p.shell.ColourFlag = c.colourFlag;
  p.screen.SetColour(Colour::Yellow, c.backgroundBefore);
  DirectoryHint(p);
  EXPECT_EQ(rig.Text(23, 24, 32), "Empuje <F1> para ver los nombres");
  EXPECT_EQ(rig.Text(24, 25, 30), "del ficheros en la computadora");
  EXPECT_EQ(rig.CellAt(23, 24).Foreground(), Colour::Black);
  EXPECT_EQ(rig.CellAt(24, 54).Background(), c.textBackground);
  EXPECT_EQ(p.screen.Foreground(), c.restoredFg);
  EXPECT_EQ(p.screen.Background(), c.restoredBg);
}

// With FileBranch 1 the hint is drawn on Cyan and leaves White on Cyan, whatever the other flags
// in these rows. With FileBranch 0 it keeps the background it finds and leaves Blue, with Black
// text only where TestBranch is 1 and ColourFlag is 0.
INSTANTIATE_TEST_SUITE_P(
    Flags, DirectoryHints,
    ::testing::Values(HintCase{1, 0, 1, Colour::Magenta, Colour::Cyan, Colour::White, Colour::Cyan},
                      HintCase{1, 1, 0, Colour::Magenta, Colour::Cyan, Colour::White, Colour::Cyan},
                      HintCase{1, 0, 0, Colour::Magenta, Colour::Cyan, Colour::White, Colour::Cyan},
                      HintCase{0, 1, 0, Colour::Magenta, Colour::Magenta, Colour::Black,
                               Colour::Blue},
                      HintCase{0, 1, 1, Colour::Cyan, Colour::Cyan, Colour::White, Colour::Blue},
                      HintCase{0, 0, 0, Colour::Cyan, Colour::Cyan, Colour::White, Colour::Blue}));

}  // namespace
}  // namespace lexi
