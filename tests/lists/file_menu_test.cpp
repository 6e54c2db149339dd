/*
 * Checks the file menu: its drawing, the keys that leave it, and the tidying up it does when it
 * runs. Scripted keys drive it through the rig, and the screen it returns is compared with the
 * task expected for that key. Running the menu closes open files, ends an open print job, resets
 * TestBranch and takes PrinterType from PRINTER.DTA, so several tests put wrong values in place
 * first and look for them to be replaced.
 */
#include "lists/file_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "lists/list_file.h"
#include "lists/list_number_prompt.h"
#include "print_screens/list_printout.h"
#include "start/start_up.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

// The texts are checked twice: line by line for exact position and colour, then as a whole block
// of rows, which also shows that nothing else stands in or around the panel.
TEST(FileMenu, DrawsTheFiveTasks) {
  Rig rig;
  rig.Esc();
  rig.RunOne(FileMenu);
  const Grid& shown = rig.terminal.frames.front();
  struct Line {
    int row, column;
    const char* text;
  };
  for (const Line& line :
       {Line{7, 18, "Quiere"}, Line{9, 23, "<1> hacer una lista de palabras nuevas?"},
        Line{11, 23, "<2> cambiar una lista de palabras?"},
        Line{13, 23, "<3> acrecentar una lista de palabras?"},
        Line{15, 23, "<4> imprimir una list de palabras?"},
        Line{17, 23, "<5> mirar una lista de palabras?"}, Line{19, 23, "<Esc> parar?"}}) {
    // The byte length serves as the cell count because these texts are plain ASCII; an accented
    // letter would make it too large.
    int length = static_cast<int>(std::string(line.text).size());
    EXPECT_EQ(testing::GridText(shown, line.row, line.column, length), line.text);
    EXPECT_EQ(shown.At(line.row, line.column).Foreground(), Colour::White);
    EXPECT_EQ(shown.At(line.row, line.column).Background(), Colour::Blue);
    // A blank just before the text shows that it starts in this very column.
    EXPECT_EQ(shown.At(line.row, line.column - 1).ch, ' ');
  }
  // The block starts at row 4, so its second string, the panel's top edge, is row 5 and "Quiere"
  // falls on row 7.
  testing::ExpectScreen(shown, 4,
                        {
                            "",
                            "           ╔═══════════════════════════════════════════════════════╗",
                            "           ║                                                       ║",
                            "           ║     Quiere                                            ║",
                            "           ║                                                       ║",
                            "           ║          <1> hacer una lista de palabras nuevas?      ║",
                            "           ║                                                       ║",
                            "           ║          <2> cambiar una lista de palabras?           ║",
                            "           ║                                                       ║",
                            "           ║          <3> acrecentar una lista de palabras?        ║",
                            "           ║                                                       ║",
                            "           ║          <4> imprimir una list de palabras?           ║",
                            "           ║                                                       ║",
                            "           ║          <5> mirar una lista de palabras?             ║",
                            "           ║                                                       ║",
                            "           ║          <Esc> parar?                                 ║",
                            "           ║                                                       ║",
                            "           ╚═══════════════════════════════════════════════════════╝",
                            "",
                        });
  // Row 22 has no text in the block above, but its cells still have colours: this one, one row
  // below and two columns right of the ╝ corner, is black.
  EXPECT_EQ(shown.At(22, 70).Background(), Colour::Black);
  EXPECT_EQ(shown.At(1, 1).Background(), Colour::Cyan);
  EXPECT_FALSE(shown.CursorVisible());
}

// With ColourFlag 0 the text turns black and the panel stays blue.
TEST(FileMenu, MonochromePanelTextIsBlackOnBlue) {
  Rig rig;
  rig.program->shell.ColourFlag = 0;
  rig.Esc();
  rig.RunOne(FileMenu);
  EXPECT_EQ(rig.terminal.frames.front().At(9, 23).Foreground(), Colour::Black);
  EXPECT_EQ(rig.terminal.frames.front().At(9, 23).Background(), Colour::Blue);
}

struct ChoiceCase {
  Key key;
  Screen next;
};

class FileMenuChoices : public ::testing::TestWithParam<ChoiceCase> {};

// Four keys that pick no task come first, among them "6", one past the last task. The menu must go
// on waiting after each, and MenuChoice must end up with the fifth key, the one that leaves.
TEST_P(FileMenuChoices, EveryKeyIsStoredAndTheTaskKeysLeave) {
  Rig rig;
  rig.Keys({CharKey('x'), FunctionKey(1), CharKey('6'), kEnterKey});
  rig.terminal.Add(GetParam().key);
  EXPECT_EQ(rig.RunOne(FileMenu), GetParam().next);
  EXPECT_EQ(rig.terminal.waits, 5);
  EXPECT_EQ(rig.program->shell.MenuChoice, GetParam().key);
}

// The five digits lead to the tasks in the order drawn on the menu, and Esc goes back to the main
// menu.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileMenuChoices,
    ::testing::Values(ChoiceCase{"1", NewListPrompt}, ChoiceCase{"2", ChangeListPrompt},
                      ChoiceCase{"3", AddListPrompt}, ChoiceCase{"4", PrintListScreen},
                      ChoiceCase{"5", ViewListScreen}, ChoiceCase{kEscKey, MainMenu}));

// The script holds a single key that does not leave, so the menu waits again, finds the script
// used up and the run ends. That second wait supplies the frame compared with the first, which
// shows that the key is neither echoed nor causes a changed redraw.
TEST(FileMenu, AnIgnoredKeyOnlyChangesMenuChoice) {
  Rig rig;
  rig.program->shell.MenuChoice = "1";
  rig.Keys({CharKey('x')});
  rig.RunOne(FileMenu);
  EXPECT_TRUE(rig.ended);
  EXPECT_EQ(rig.program->shell.MenuChoice, "x");
  EXPECT_EQ(rig.terminal.frames[0], rig.terminal.frames[1]);
}

TEST(FileMenu, EscClearsTheScreen) {
  Rig rig;
  rig.Esc();
  rig.RunOne(FileMenu);
  // This reads the screen after the run; the frames would still show the menu.
  EXPECT_EQ(rig.Row(9), "");
}

// Sets up what an interrupted task could leave behind: a list open for output, an unfinished print
// job, a TestBranch of 1 and a printer type that differs from the one on disk. The test closes
// nothing itself, so the tidy state afterwards is the menu's work.
TEST(FileMenu, ClosesFilesEndsThePrintJobAndRereadsThePrinterType) {
  Rig rig;
  rig.folder.Put("PRINTER.DTA", "3\r\n");
  rig.program->shell.PrinterType = 2;
  rig.program->shell.TestBranch = 1;
  rig.files->Open(kListFile, "esl1.DAT", FileMode::Output);
  AppendRecord(*rig.files, kListFile, "cat", "gato");
  rig.program->printer.Print("left open");
  rig.Esc();
  rig.RunOne(FileMenu);
  EXPECT_FALSE(rig.files->AnyOpen());
  // The record written before the menu ran is kept in full when its file is closed.
  EXPECT_EQ(rig.folder.Get("esl1.DAT"), "cat,gato,");
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_FALSE(rig.printer.jobOpen);
  // The 3 in PRINTER.DTA wins over the 2 held in memory.
  EXPECT_EQ(rig.program->shell.PrinterType, 3);
  EXPECT_EQ(rig.program->shell.TestBranch, 0);
}

// The earlier type 4 is not kept when there is no PRINTER.DTA; the menu falls back to 1.
TEST(FileMenu, WithoutPrinterSettingsThePrinterTypeIsOne) {
  Rig rig;
  rig.program->shell.PrinterType = 4;
  rig.Esc();
  EXPECT_EQ(rig.RunOne(FileMenu), Screen(MainMenu));
  EXPECT_EQ(rig.program->shell.PrinterType, 1);
}

// PRINTER.DTA is read only as far as its first field: a file that is no
// settings file leaves the printer type at 1 and the menu comes up at once.
TEST(FileMenu, PrinterSettingsThatAreNoSettingsFileLeaveTypeOne) {
  // Each entry pairs a name for the failure trace with a function that creates the odd PRINTER.DTA
  // at the given path. Reading /dev/zero never reaches an end and 64 GB would fill the memory, so
  // a loader that read the whole file would not get to the menu.
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
      settings = {
          {"linkToDevZero",
           [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
          {"sparse64GB",
           [](const std::filesystem::path& f) {
             // Opening for writing creates the empty file that resize_file needs; it then grows
             // without data being written and reads back as zeros.
             std::FILE* file = std::fopen(f.c_str(), "wb");
             std::fclose(file);
             std::filesystem::resize_file(f, 64ull << 30);
           }},
          {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
      };
  for (const auto& [name, make] : settings) {
    SCOPED_TRACE(name);
    // A new rig for each entry gives it a folder of its own, so the three versions of PRINTER.DTA
    // do not collide.
    Rig rig;
    make(rig.folder.path() / "PRINTER.DTA");
    // Starting from 3 shows that the 1 found later was set by the menu and was not there before.
    rig.program->shell.PrinterType = 3;
    rig.Esc();
    EXPECT_EQ(rig.RunOne(FileMenu), Screen(MainMenu));
    EXPECT_EQ(rig.program->shell.PrinterType, 1);
    EXPECT_FALSE(rig.files->AnyOpen());
  }
}

// The counterpart of the test above: the first field is a proper "2" and the file is then
// stretched to 100 MB. The size alone must not lead to the fallback of 1.
TEST(FileMenu, ASettingsFileWithAHugeTailStillGivesItsCode) {
  Rig rig;
  rig.folder.Put("PRINTER.DTA", "2\r\n");
  std::filesystem::resize_file(rig.folder.path() / "PRINTER.DTA", 100ull << 20);
  rig.Esc();
  rig.RunOne(FileMenu);
  EXPECT_EQ(rig.program->shell.PrinterType, 2);
}

}  // namespace
}  // namespace lexi
