/*
 * Drives the printer menu with queued keys and checks three things: the screens it draws, the
 * printer type kept in the shell and the bytes of PRINTER.DTA. Each test builds a rig of its own,
 * sets the state and the keys first, and then runs the menu, which returns the next screen.
 * Frames, cells and files are read after that run. The stored code is not always the key that was
 * pressed, so the expectations keep the two apart. The last tests cover a write that fails and
 * keys that must do nothing.
 */
#include "print_screens/printer_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/cp437.h"
#include "lists/file_menu.h"
#include "start/start_up.h"
#include "support/expect_screen.h"
#include "support/harness.h"
#include "support/step_screens.h"

namespace lexi {
namespace {

using testing::Rig;

// Rows and columns count from 1, as in the calls to At.
struct TextAt {
  int row, column;
  const char* text;  // UTF-8
};

TEST(PrinterMenu, DrawsTheFourChoices) {
  Rig rig;
  rig.Esc();
  EXPECT_EQ(rig.RunOne(PrinterMenu), Screen(MainMenu));
  // The first frame is the menu as it stood while it waited for the Esc.
  const Grid& shown = rig.terminal.frames.front();
  for (const TextAt& line :
       {TextAt{7, 17, "Escoja una opción:"}, TextAt{9, 27, "<1> IBM impresora o impresora "},
        TextAt{10, 31, "usando IBM simbolos."}, TextAt{12, 27, "<2> Epson impresora usando"},
        TextAt{13, 31, "IBM simbolos."}, TextAt{15, 27, "<3> Hewlett Packard impresora láser"},
        TextAt{16, 31, "usando IBM simbolos."}, TextAt{18, 27, "<4> otro modelo de impresora."},
        TextAt{20, 27, "<Esc> el menú mejor."}}) {
    // The length is counted in code page 437, where one byte is one cell. "Escoja una opción:"
    // takes 18 cells but 19 bytes in UTF-8, so the size of the UTF-8 text would read one cell too
    // many.
    int length = static_cast<int>(Utf8ToCp437(line.text).size());
    EXPECT_EQ(testing::GridText(shown, line.row, line.column, length), line.text);
    // A blank just before the text shows that it does not begin further left than expected.
    EXPECT_EQ(shown.At(line.row, line.column - 1).ch, ' ');
    EXPECT_EQ(shown.At(line.row, line.column).Foreground(), Colour::White);
    EXPECT_EQ(shown.At(line.row, line.column).Background(), Colour::Blue);
  }
  // The picture starts at row 4, so its second line, the top of the frame, is row 5 and the first
  // text is on row 7.
  testing::ExpectScreen(shown, 4,
                        {
                            "",
                            "           ╔═══════════════════════════════════════════════════════╗",
                            "           ║                                                       ║",
                            "           ║    Escoja una opción:                                 ║",
                            "           ║                                                       ║",
                            "           ║              <1> IBM impresora o impresora            ║",
                            "           ║                  usando IBM simbolos.                 ║",
                            "           ║                                                       ║",
                            "           ║              <2> Epson impresora usando               ║",
                            "           ║                  IBM simbolos.                        ║",
                            "           ║                                                       ║",
                            "           ║              <3> Hewlett Packard impresora láser      ║",
                            "           ║                  usando IBM simbolos.                 ║",
                            "           ║                                                       ║",
                            "           ║              <4> otro modelo de impresora.            ║",
                            "           ║                                                       ║",
                            "           ║              <Esc> el menú mejor.                     ║",
                            "           ║                                                       ║",
                            "           ╚═══════════════════════════════════════════════════════╝",
                            "",
                        });
  // The frame ends at row 22 and column 68. This cell, one row below and two columns to the right,
  // is in its black shadow, which the text picture cannot show.
  EXPECT_EQ(shown.At(23, 70).Background(), Colour::Black);
  EXPECT_EQ(shown.At(1, 1).Background(), Colour::Cyan);
  EXPECT_EQ(shown.At(1, 1).Foreground(), Colour::White);
}

TEST(PrinterMenu, MonochromeTextsAreBlackOnBlue) {
  Rig rig;
  // A zero flag stands for a monochrome screen: the texts turn black while the blue behind them
  // stays.
  rig.program->shell.ColourFlag = 0;
  rig.Esc();
  rig.RunOne(PrinterMenu);
  EXPECT_EQ(rig.terminal.frames.front().At(7, 17).Foreground(), Colour::Black);
  EXPECT_EQ(rig.terminal.frames.front().At(7, 17).Background(), Colour::Blue);
}

// The key pressed and the printer type it must store.
struct ChoiceCase {
  char key;
  int code;
};

class PrinterChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PrinterChoices, StoresTheCodeNotTheKey) {
  Rig rig;
  // The file already holds a type, so the menu has to replace its content and not add to it.
  rig.folder.Put("PRINTER.DTA", "1\r\n");
  rig.Keys({CharKey(GetParam().key)});
  EXPECT_EQ(rig.RunOne(PrinterMenu), Screen(MainMenu));
  EXPECT_FALSE(rig.ended);  // no wait for a key after the choice
  EXPECT_EQ(rig.program->shell.PrinterType, GetParam().code);
  EXPECT_EQ(rig.folder.Get("PRINTER.DTA"), std::to_string(GetParam().code) + "\r\n");
  // The settings file must be closed again by the time the menu returns.
  EXPECT_FALSE(rig.files->AnyOpen());
  // The notice is on screen until the main menu draws.
  EXPECT_EQ(rig.Text(10, 32, 17), "Printer selected.");
  EXPECT_EQ(rig.CellAt(10, 32).Foreground(), Colour::White);
  EXPECT_EQ(rig.CellAt(10, 32).Background(), Colour::Blue);
  testing::ExpectScreen(rig, 7,
                        {
                            "",
                            "                       ╔══════════════════════════════╗",
                            "                       ║                              ║",
                            "                       ║       Printer selected.      ║",
                            "                       ║                              ║",
                            "                       ╚══════════════════════════════╝",
                            "",
                        });
  // The notice's frame ends at row 12 and column 55, and its shadow has the same offset as the
  // menu's: one row down and two columns to the right.
  EXPECT_EQ(rig.CellAt(13, 57).Background(), Colour::Black);
  EXPECT_EQ(rig.CellAt(7, 1).Background(), Colour::Cyan);
}

// Keys 3 and 4 are crossed: the laser printer on key 3 is stored as type 4, and the other model on
// key 4 as type 3. Swapping them would give each printer the other's set-up and letters.
INSTANTIATE_TEST_SUITE_P(Keys, PrinterChoices,
                         ::testing::Values(ChoiceCase{'1', 1}, ChoiceCase{'2', 2},
                                           ChoiceCase{'3', 4}, ChoiceCase{'4', 3}),
                         [](const auto& info) { return std::string("key") + info.param.key; });

// Writes 3, then 4, then 3 over the same file. The comparison is with the whole content, so a line
// left from an earlier choice would fail it.
TEST(PrinterMenu, ChoosingTwiceLeavesOneLine) {
  Rig rig;
  rig.Keys({CharKey('4')});
  rig.RunOne(PrinterMenu);
  rig.Keys({CharKey('3')});
  rig.RunOne(PrinterMenu);
  EXPECT_EQ(rig.folder.Get("PRINTER.DTA"), "4\r\n");
  rig.Keys({CharKey('4')});
  rig.RunOne(PrinterMenu);
  EXPECT_EQ(rig.folder.Get("PRINTER.DTA"), "3\r\n");
}

TEST(PrinterMenu, RewritesTheFileWhateverTheCaseOfItsName) {
  Rig rig;
  rig.folder.Put("printer.dta", "2,old settings and more\r\n");
  rig.Keys({CharKey('4')});
  rig.RunOne(PrinterMenu);
  // The choice has already put 3 in the shell. Setting another type first means that the 3 checked
  // below can come only from reading the file back, and not from memory. The file is read through
  // the program because either spelling of its name may be the one on disk.
  rig.program->shell.PrinterType = 1;
  ReadPrinterSettings(*rig.program);
  EXPECT_EQ(rig.program->shell.PrinterType, 3);
}

// The notice keeps its white text where the menu's own texts turn black, so the two do not share
// their colour rule.
TEST(PrinterMenu, SelectedNoticeKeepsTheFrameColoursOnMonochrome) {
  Rig rig;
  rig.program->shell.ColourFlag = 0;
  rig.Keys({CharKey('2')});
  rig.RunOne(PrinterMenu);
  EXPECT_EQ(rig.CellAt(10, 32).Foreground(), Colour::White);
  EXPECT_EQ(rig.CellAt(10, 32).Background(), Colour::Blue);
}

// A full disk while PRINTER.DTA is written: the disk-full panel, whose Esc
// leads to the file menu although the printer menu is not under it; the type
// in use stays as it was.
TEST(PrinterMenu, FullDiskShowsItsPanelThenTheFileMenu) {
  Rig rig;
  // Every write to /dev/full fails as on a disk without space, and the link makes the program meet
  // it under the settings file's name.
  std::filesystem::create_symlink("/dev/full", rig.folder.path() / "PRINTER.DTA");
  rig.program->shell.PrinterType = 2;
  rig.program->shell.FileBranch = 0;
  // One key for each wait: '4' makes the choice, Enter does nothing on the panel and Esc closes
  // it.
  rig.Keys({CharKey('4'), kEnterKey, kEscKey});
  ASSERT_TRUE(testing::StepUntil(rig, PrinterMenu, FileMenu));
  EXPECT_EQ(testing::GridText(rig.LastFrame(), 9, 31, 21), "Su disquete es lleno.");
  EXPECT_EQ(rig.terminal.waits, 3);  // the menu, then Enter ignored on the panel
  // Still 2 and not the 3 that key '4' stands for: a type that could not be saved is not taken
  // into use.
  EXPECT_EQ(rig.program->shell.PrinterType, 2);
}

TEST(PrinterMenu, OtherKeysAreIgnoredAndEscWritesNothing) {
  Rig rig;
  rig.program->shell.PrinterType = 2;
  // Keys on both sides of the valid range, a letter and the special keys, with Esc last to leave
  // the menu. Eight keys and eight waits mean that each was read once and none ended the menu
  // early.
  rig.Keys({CharKey('0'), CharKey('5'), CharKey('a'), kEnterKey, FunctionKey(1),
            ExtendedKey(key::kUp), kBackspaceKey, kEscKey});
  EXPECT_EQ(rig.RunOne(PrinterMenu), Screen(MainMenu));
  EXPECT_EQ(rig.terminal.waits, 8);
  EXPECT_EQ(rig.program->shell.PrinterType, 2);
  // The rig starts without the file, so finding none shows that leaving by Esc does not write the
  // current type.
  EXPECT_FALSE(rig.folder.Has("PRINTER.DTA"));
  // Every wait showed the menu unchanged.
  for (const Grid& frame : rig.terminal.frames) EXPECT_EQ(frame, rig.terminal.frames.front());
}

}  // namespace
}  // namespace lexi
