/*
 * Follows the program from start-up through the title screen to the main menu, and checks the
 * printer settings reader and the random seeding on their own. Most tests queue keys on a Rig, run
 * one screen with RunOne and compare the returned screen, the recorded frames and the shell
 * fields; RunProgram and RunAll instead follow the screens until the program ends. Fields are
 * often preset to a value the code must change, so that a result left over from the set-up cannot
 * pass. When the keys run out during a wait, the run stops and rig.ended is set.
 */
#include "start/start_up.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/file_menu.h"
#include "print_screens/printer_menu.h"
#include "results/test_menu.h"
#include "shell/run_loop.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

TEST(StartUp, PreparesAccentsSeedAndColourFlagThenTheTitle) {
  for (bool colours : {true, false}) {
    SCOPED_TRACE(colours);
    Rig rig;
    rig.program->shell.AccentSet = {};
    // Set to the opposite of what the terminal supports, so the test passes only if StartUp writes
    // the flag itself.
    rig.program->shell.ColourFlag = colours ? 0 : 1;
    rig.terminal.colours = colours;
    rig.clock.seconds = 10 * 3600 + 7.5;
    EXPECT_EQ(rig.RunOne(StartUp), Screen(TitleScreen));
    // Start-up goes straight to the title without asking for a key.
    EXPECT_EQ(rig.terminal.waits, 0);
    // The CP437 bytes of á, é, í, ó, ú and ñ, in that order.
    const std::array<std::string, 6> accents = {"\xA0", "\x82", "\xA1", "\xA2", "\xA3", "\xA4"};
    EXPECT_EQ(rig.program->shell.AccentSet, accents);
    EXPECT_EQ(rig.program->shell.ColourFlag, colours ? 1 : 0);
    std::vector<int> afterStartUp;
    for (int i = 0; i < 10; ++i) afterStartUp.push_back(rig.program->random.Draw(1000));
    // StartUp ran at 10:00:07.5, which is second 7 of its minute. Seeding again at 7 seconds past
    // midnight must repeat the ten draws, which proves that StartUp seeded the generator, and from
    // the clock.
    rig.clock.seconds = 7;
    SeedRandom(*rig.program);
    std::vector<int> seededWith7;
    for (int i = 0; i < 10; ++i) seededWith7.push_back(rig.program->random.Draw(1000));
    EXPECT_EQ(afterStartUp, seededWith7);
  }
}

TEST(RunProgram, TitleEnterMainMenuEscEndsWithStatusZero) {
  Rig rig;
  rig.folder.Put("printer.dta", "2\r\n");
  rig.Enter().Esc();
  EXPECT_EQ(RunProgram(*rig.program), 0);
  EXPECT_TRUE(rig.terminal.Exhausted());
  // Enter was pressed on the first frame and Esc on the second; start-up adds none because it does
  // not wait.
  ASSERT_EQ(rig.terminal.frames.size(), 2u);
  EXPECT_EQ(testing::GridText(rig.terminal.frames[0], 6, 36, 9), "Lexivanta");
  EXPECT_EQ(testing::GridText(rig.terminal.frames[1], 8, 25, 6), "Quiere");
  EXPECT_EQ(rig.program->shell.PrinterType, 2);
  EXPECT_FALSE(rig.files->AnyOpen());
  EXPECT_TRUE(rig.program->shell.FatalMessage.empty());
}

TEST(TitleScreen, ShowsTitleAndWaitsForEnter) {
  Rig rig;
  rig.Keys({FunctionKey(1), ExtendedKey(key::kUp), CharKey('x'), CharKey('1')}).Enter();
  Screen next = rig.RunOne(TitleScreen);
  EXPECT_EQ(next, Screen(MainMenu));
  EXPECT_EQ(rig.terminal.waits, 5);
  const Grid& shown = rig.terminal.frames.front();
  EXPECT_EQ(testing::GridText(shown, 6, 36, 9), "Lexivanta");
  EXPECT_EQ(testing::GridText(shown, 7, 39, 3), "1.1");
  EXPECT_EQ(testing::GridText(shown, 19, 28, 28), "Empuje <Enter> para empezar.");
  // Column 10 holds the left joint, columns 11 to 69 hold 59 bars and column 70 the right joint,
  // 61 cells in all. GridText gives UTF-8, so the expected text can be written with the characters
  // themselves.
  std::string divider = "╠";
  for (int column = 11; column <= 69; ++column) divider += "═";
  divider += "╣";
  EXPECT_EQ(testing::GridText(shown, 18, 10, 61), divider);
  EXPECT_EQ(shown.At(18, 40).Foreground(), Colour::White);
  // 201 and 188 are the CP437 top left and bottom right double corners, white on blue. They fix
  // the panel at rows 3 to 20 and columns 10 to 70.
  EXPECT_EQ(shown.At(3, 10), (Cell{201, 15, 1}));
  EXPECT_EQ(shown.At(20, 70), (Cell{188, 15, 1}));
  // One row below and two columns to the right of the panel's corner, so already outside the
  // frame.
  EXPECT_EQ(shown.At(21, 72).Background(), Colour::Black);
  // Between the version and the divider the inside of the panel, 59 columns wide, must be blank.
  for (int row = 8; row <= 17; ++row) {
    EXPECT_EQ(shown.TextAt(row, 11, 59), std::string(59, ' ')) << "row " << row;
  }
  // The nine letters of the title fill columns 36 to 44; the cells on both sides must be blank.
  EXPECT_EQ(shown.At(6, 35).ch, ' ');
  EXPECT_EQ(shown.At(6, 45).ch, ' ');
  EXPECT_EQ(shown.At(1, 1), (Cell{' ', 15, 3}));
}

TEST(TitleScreen, TextsInPanelColourFrameKeepsItsOwn) {
  for (int colourFlag : {1, 0}) {
    SCOPED_TRACE(colourFlag);
    Rig rig;
    rig.program->shell.ColourFlag = colourFlag;
    // No keys are queued: the screen is drawn, stops at its first wait and leaves its cells to be
    // read.
    rig.RunOne(TitleScreen);
    const Colour text = colourFlag == 1 ? Colour::White : Colour::Black;
    // The divider's two joints on row 18 are drawn in the text colour, so they turn black with the
    // texts, while the outer frame checked below stays white.
    for (auto [row, column] : {std::pair{6, 36}, {7, 39}, {19, 28}, {18, 10}, {18, 70}})
      EXPECT_EQ(rig.CellAt(row, column).Foreground(), text) << row << "," << column;
    EXPECT_EQ(rig.CellAt(19, 28).Background(), Colour::Blue);
    EXPECT_EQ(rig.CellAt(3, 40), (Cell{205, 15, 1}));
    EXPECT_EQ(rig.CellAt(10, 10), (Cell{186, 15, 1}));
  }
}

TEST(TitleScreen, EnterStartsFromPrinterTypeOneAndBuildsTheBlankLine) {
  for (bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    Rig rig;
    if (withFile) rig.folder.Put("PRINTER.DTA", "4\r\n");
    // Neither expected result is 3. Without a file the 1 shows that the screen resets the type
    // before reading, and with one the 4 shows that the file has the last word.
    rig.program->shell.PrinterType = 3;
    rig.program->shell.BlankLine.clear();
    rig.Enter();
    EXPECT_EQ(rig.RunOne(TitleScreen), Screen(MainMenu));
    EXPECT_EQ(rig.program->shell.PrinterType, withFile ? 4 : 1);
    EXPECT_EQ(rig.program->shell.BlankLine, std::string(80, ' '));
    EXPECT_FALSE(rig.files->AnyOpen());
  }
}

TEST(TitleScreen, EscEndsWithoutReadingPrinterSettings) {
  Rig rig;
  rig.folder.Put("PRINTER.DTA", "3\r\n");
  rig.Esc();
  EXPECT_EQ(rig.RunOne(TitleScreen), kEndProgram);
  // The screen returned on Esc itself; it was not stopped for lack of keys.
  EXPECT_FALSE(rig.ended);
  EXPECT_EQ(rig.program->shell.PrinterType, 1);
  // The screen is cleared to the background in force, colour 1.
  for (auto [row, column] : {std::pair{1, 1}, {6, 36}, {18, 10}, {25, 80}})
    EXPECT_EQ(rig.CellAt(row, column), (Cell{' ', 15, 1})) << row << "," << column;
}

TEST(TitleScreen, EscEndsTheWholeProgram) {
  Rig rig;
  rig.folder.Put("PRINTER.DTA", "3\r\n");
  rig.Esc();
  EXPECT_EQ(rig.RunAll(TitleScreen), 0);
  // A single wait means that the main menu never came up after Esc.
  EXPECT_EQ(rig.terminal.waits, 1);
  EXPECT_EQ(rig.program->shell.PrinterType, 1);
}

struct PrinterFileCase {
  // A null pointer means that no file is created, which differs from "", a file with no bytes.
  const char* bytes;  // nullptr: no file
  int expected;
};

class ReadPrinterSettingsCases : public ::testing::TestWithParam<PrinterFileCase> {};

TEST_P(ReadPrinterSettingsCases, SetsPrinterType) {
  Rig rig;
  if (GetParam().bytes != nullptr) rig.folder.Put("PRINTER.DTA", GetParam().bytes);
  // The value that must survive when there is nothing to read.
  rig.program->shell.PrinterType = 1;
  ReadPrinterSettings(*rig.program);
  EXPECT_EQ(rig.program->shell.PrinterType, GetParam().expected);
}

// The first line decides: an empty one gives 0 even with a 4 below it. Blanks and quotes around
// the number are dropped, and halves go to the even neighbour, so 3.5 and 4.5 both give 4. A
// leading 0x1A ends the file at once, so the 3 after it is not seen and the type stays 1. That
// literal is split in two because the hex escape would otherwise take in the 3 as another digit.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadPrinterSettingsCases,
    ::testing::Values(PrinterFileCase{nullptr, 1}, PrinterFileCase{"3\r\n", 3},
                      PrinterFileCase{"2,anything\r\n", 2}, PrinterFileCase{"abc\r\n", 0},
                      PrinterFileCase{"2.5\r\n", 2}, PrinterFileCase{"3.5\r\n", 4},
                      PrinterFileCase{"7\r\n", 7}, PrinterFileCase{"", 1},
                      PrinterFileCase{"4.5\r\n", 4}, PrinterFileCase{" 2 \r\n", 2},
                      PrinterFileCase{"\"3\"\r\n", 3}, PrinterFileCase{"\r\n4\r\n", 0},
                      PrinterFileCase{"\x1A"
                                      "3\r\n",
                                      1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The name is stored in mixed case, so the reader has to find it even where the file system tells
// cases apart.
TEST(ReadPrinterSettings, FindsTheFileWhateverItsCase) {
  Rig rig;
  rig.folder.Put("Printer.Dta", "4\r\n");
  ReadPrinterSettings(*rig.program);
  EXPECT_EQ(rig.program->shell.PrinterType, 4);
}

TEST(ReadPrinterSettings, AFolderUnderTheNameLeavesTheTypeAsItWas) {
  Rig rig;
  // Something with the right name exists but cannot be read as a file; the reader must return with
  // the type unchanged and nothing left open.
  std::filesystem::create_directory(rig.folder.path() / "printer.dta");
  rig.program->shell.PrinterType = 1;
  ReadPrinterSettings(*rig.program);
  EXPECT_EQ(rig.program->shell.PrinterType, 1);
  EXPECT_FALSE(rig.files->AnyOpen());
}

TEST(SeedRandom, SameSecondOfTheMinuteGivesTheSameSequence) {
  Rig rig;
  // Sets the clock, seeds again and draws 20 numbers from the same generator, so a difference
  // between two calls comes from the seed alone.
  auto sequence = [&](double seconds) {
    rig.clock.seconds = seconds;
    SeedRandom(*rig.program);
    std::vector<int> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(rig.program->random.Draw(200));
    return draws;
  };
  auto at100007 = sequence(10 * 3600 + 7 + 0.25);
  // 10:00:07.25 and 10:03:07.9 share second 7, while the next line's 10:00:08 does not.
  EXPECT_EQ(at100007, sequence(10 * 3600 + 3 * 60 + 7 + 0.9));
  EXPECT_NE(at100007, sequence(10 * 3600 + 8));
}

TEST(MainMenu, DrawsChoicesAndFollowsKeys) {
  Rig rig;
  // Both flags start at 1 so that clearing the one not chosen can be seen.
  rig.program->shell.TestBranch = 1;
  rig.program->shell.FileBranch = 1;
  rig.Keys({FunctionKey(1), CharKey('4'), CharKey('a'), CharKey('1')});
  EXPECT_EQ(rig.RunOne(MainMenu), Screen(TestMenu));
  const Grid& shown = rig.terminal.frames.front();
  EXPECT_EQ(testing::GridText(shown, 8, 25, 6), "Quiere");
  EXPECT_EQ(testing::GridText(shown, 10, 30, 15), "<1> examinarse?");
  EXPECT_EQ(testing::GridText(shown, 12, 30, 21), "<2> manejar ficheros?");
  EXPECT_EQ(testing::GridText(shown, 14, 30, 26), "<3> escojer una impresora?");
  EXPECT_EQ(testing::GridText(shown, 16, 30, 12), "<Esc> parar?");
  EXPECT_FALSE(shown.CursorVisible());
  EXPECT_EQ(rig.program->shell.TestBranch, 1);
  EXPECT_EQ(rig.program->shell.FileBranch, 0);

  // The rig is reused: TestBranch is 1 from the first run and must return to 0 when the files are
  // chosen.
  rig.Keys({CharKey('2')});
  EXPECT_EQ(rig.RunOne(MainMenu), Screen(FileMenu));
  EXPECT_EQ(rig.program->shell.TestBranch, 0);
  EXPECT_EQ(rig.program->shell.FileBranch, 1);

  rig.Keys({CharKey('3')});
  EXPECT_EQ(rig.RunOne(MainMenu), Screen(PrinterMenu));
  EXPECT_EQ(rig.program->shell.TestBranch, 0);
  EXPECT_EQ(rig.program->shell.FileBranch, 0);

  rig.Esc();
  EXPECT_EQ(rig.RunOne(MainMenu), kEndProgram);
  EXPECT_FALSE(rig.ended);
  // Leaving clears the whole screen: the outer corners, a text cell and a frame cell all become
  // white on blue blanks.
  for (auto [row, column] : {std::pair{1, 1}, {8, 25}, {6, 15}, {25, 80}})
    EXPECT_EQ(rig.CellAt(row, column), (Cell{' ', 15, 1})) << row << "," << column;
}

TEST(MainMenu, ClosesOpenFilesAndZeroesBothFlagsUntilAChoice) {
  Rig rig;
  rig.program->shell.TestBranch = 1;
  rig.program->shell.FileBranch = 1;
  // Two files are left open under separate numbers, one being written and one being read, so the
  // menu has to close more than one.
  rig.files->Open(1, "esl1.DAT", FileMode::Append);
  rig.files->Write(1, "cat,gato,");
  rig.folder.Put("esl2.DAT", "a,b,");
  rig.files->Open(3, "esl2.DAT", FileMode::Input);
  // None of these is a choice of the menu, so it takes four keys and is stopped at its fifth wait.
  rig.Keys({CharKey('0'), ExtendedKey(key::kDown), kEnterKey, CharKey('b')});
  rig.RunOne(MainMenu);
  EXPECT_TRUE(rig.ended);
  EXPECT_EQ(rig.terminal.waits, 5);
  for (const Grid& frame : rig.terminal.frames) EXPECT_EQ(frame, rig.terminal.frames.front());
  EXPECT_FALSE(rig.files->AnyOpen());
  // The text written before the menu opened has reached the disk, so closing did not lose it.
  EXPECT_EQ(rig.folder.Get("esl1.DAT"), "cat,gato,");
  EXPECT_EQ(rig.program->shell.TestBranch, 0);
  EXPECT_EQ(rig.program->shell.FileBranch, 0);
}

TEST(MainMenu, MonochromePanelTextsAreBlackOnBlue) {
  Rig rig;
  // The flag at 0 turns only the panel's texts black; the blue panel, the white frame and the cyan
  // surroundings stay.
  rig.program->shell.ColourFlag = 0;
  rig.RunOne(MainMenu);
  const Cell& text = rig.CellAt(8, 25);
  EXPECT_EQ(text.Foreground(), Colour::Black);
  EXPECT_EQ(text.Background(), Colour::Blue);
  EXPECT_EQ(rig.CellAt(6, 15).Foreground(), Colour::White);  // the frame keeps its colours
  EXPECT_EQ(rig.CellAt(1, 1).Background(), Colour::Cyan);
}

}  // namespace
}  // namespace lexi
