/*
 * Drives the title screen, the printer settings reader, the random seeding and the main menu one
 * call at a time. A test queues keys on its own Rig, and RunOne hands back the screen the call
 * chose to go to next. The frames recorded at the waits, the terminal's wait count and the shell
 * fields then show what happened on the way. Keys must be queued before RunOne, because a screen
 * still waiting when they run out is stopped there.
 */
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include "results/test_menu.h"
#include "lists/file_menu.h"
#include "printing/printer_menu.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

TEST(TitleScreen, ShowsTitleAndWaitsForEnter) {
  Rig rig;
  rig.Keys({FunctionKey(1), ExtendedKey(key::kUp), CharKey('x'), CharKey('1')}).Enter();
  Screen next = rig.RunOne(TitleScreen);
  EXPECT_EQ(next, Screen(MainMenu));
  // Four keys that are not answered plus the Enter that is: five waits, so none of the four moved
  // the screen on.
  EXPECT_EQ(rig.terminal.waits, 5);
  const Grid& shown = rig.terminal.frames.front();
  EXPECT_EQ(testing::GridText(shown, 6, 36, 9), "Lexivanta");
  EXPECT_EQ(testing::GridText(shown, 7, 39, 3), "1.1");
  EXPECT_EQ(testing::GridText(shown, 19, 28, 28), "Empuje <Enter> para empezar.");
  // CP437 box characters: 204, 205 and 185 are the left joint, the bar and the right joint of the
  // double line across the panel.
  EXPECT_EQ(shown.At(18, 10).ch, 204);
  EXPECT_EQ(shown.At(18, 40).ch, 205);
  EXPECT_EQ(shown.At(18, 70).ch, 185);
  EXPECT_EQ(shown.At(6, 36).fg, 15);
  EXPECT_EQ(shown.At(6, 36).bg, 1);
  EXPECT_EQ(shown.At(1, 1).bg, 3);
}

TEST(TitleScreen, EscEndsWithoutReadingPrinterSettings) {
  Rig rig;
  rig.folder.Put("PRINTER.DTA", "3\r\n");
  rig.Esc();
  EXPECT_EQ(rig.RunOne(TitleScreen), kEndProgram);
  EXPECT_FALSE(rig.ended);
  // The file says 3, so a 1 here shows that leaving with Esc never read it.
  EXPECT_EQ(rig.program->shell.PrinterType, 1);
}

struct PrinterFileCase {
  const char* bytes;  // nullptr: no file
  int expected;
};

class ReadPrinterSettingsCases : public ::testing::TestWithParam<PrinterFileCase> {};

TEST_P(ReadPrinterSettingsCases, SetsPrinterType) {
  Rig rig;
  if (GetParam().bytes != nullptr) rig.folder.Put("PRINTER.DTA", GetParam().bytes);
  // Preset so that the cases without a file or with an empty one, which expect 1, show that the
  // value was left alone.
  rig.program->shell.PrinterType = 1;
  ReadPrinterSettings(*rig.program);
  EXPECT_EQ(rig.program->shell.PrinterType, GetParam().expected);
}

// Only the first field counts, text that is no number gives 0, and halves round to the even
// neighbour: 2.5 becomes 2 but 3.5 becomes 4.
INSTANTIATE_TEST_SUITE_P(Files, ReadPrinterSettingsCases,
                         ::testing::Values(PrinterFileCase{nullptr, 1}, PrinterFileCase{"3\r\n", 3},
                                           PrinterFileCase{"2,anything\r\n", 2},
                                           PrinterFileCase{"abc\r\n", 0},
                                           PrinterFileCase{"2.5\r\n", 2},
                                           PrinterFileCase{"3.5\r\n", 4},
                                           PrinterFileCase{"7\r\n", 7},
                                           PrinterFileCase{"", 1}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ReadPrinterSettings, FindsTheFileWhateverItsCase) {
  Rig rig;
  rig.folder.Put("Printer.Dta", "4\r\n");
  ReadPrinterSettings(*rig.program);
  EXPECT_EQ(rig.program->shell.PrinterType, 4);
}

TEST(SeedRandom, SameSecondOfTheMinuteGivesTheSameSequence) {
  Rig rig;
  auto sequence = [&](double seconds) {
    rig.clock.seconds = seconds;
    SeedRandom(*rig.program);
    std::vector<int> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(rig.program->random.Draw(200));
    return draws;
  };
  // 10:00:07.25 and 10:03:07.9 both fall in second 7 of their minute, so minutes and fractions
  // must not reach the seed; 10:00:08 must give other draws.
  auto at100007 = sequence(10 * 3600 + 7 + 0.25);
  EXPECT_EQ(at100007, sequence(10 * 3600 + 3 * 60 + 7 + 0.9));
  EXPECT_NE(at100007, sequence(10 * 3600 + 8));
}

TEST(MainMenu, DrawsChoicesAndFollowsKeys) {
  Rig rig;
  // Both flags start at 1, so the 0 expected in FileBranch below proves that the menu resets it.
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

  // The same rig goes on, so TestBranch is still 1 from the choice before and has to fall back to
  // 0.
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
}

TEST(MainMenu, MonochromePanelTextsAreBlackOnBlue) {
  Rig rig;
  rig.program->shell.ColourFlag = 0;
  // With no keys queued the menu draws itself and stops at its first wait, which leaves the drawn
  // cells to look at.
  rig.RunOne(MainMenu);
  const Cell& text = rig.CellAt(8, 25);
  EXPECT_EQ(text.fg, 0);
  EXPECT_EQ(text.bg, 1);
  EXPECT_EQ(rig.CellAt(6, 15).fg, 15);  // the frame keeps its colours
  EXPECT_EQ(rig.CellAt(1, 1).bg, 3);
}

}  // namespace
}  // namespace lexi
