/*
 * Tests the test menu from the outside: keys go in, and the next screen, the mode flags, the
 * record and the drawn panel are checked. A parameterised test runs each choice after a series of
 * refused keys. The others look at side effects, namely clearing the last test, closing files and
 * the print job on leaving, and reseeding the random numbers. Each run starts from a fresh rig, so
 * no state passes between cases.
 */
#include "results/test_menu.h"

#include <gtest/gtest.h>

#include "results/results_screens.h"
#include "start/start_up.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

// One choice: the key, the screen it must lead to, and the values both mode flags must have
// afterwards.
struct MenuKeyCase {
  const char* name;
  Key key;
  Screen next;
  bool testMode, reviewMode;
};

class TestMenuKeys : public ::testing::TestWithParam<MenuKeyCase> {};

TEST_P(TestMenuKeys, RefusesOtherKeysThenFollowsTheChoice) {
  const MenuKeyCase& c = GetParam();
  Rig rig;
  // Both set, as no choice sets them: a flag a choice leaves shows.
  rig.program->record.TestMode = true;
  rig.program->record.ReviewMode = true;
  // Seven keys the menu must refuse, then the choice itself: eight waits in all, so a key accepted
  // too early gives a smaller count.
  rig.Keys({CharKey('4'), CharKey('0'), CharKey('a'), kEnterKey, kBackspaceKey, FunctionKey(1),
            ExtendedKey(key::kDown), c.key});
  EXPECT_EQ(rig.RunOne(TestMenu), c.next);
  EXPECT_EQ(rig.terminal.waits, 8);
  EXPECT_EQ(rig.program->record.TestMode, c.testMode);
  EXPECT_EQ(rig.program->record.ReviewMode, c.reviewMode);
  const Grid& shown = rig.terminal.frames.front();
  testing::ExpectScreen(
      shown, 4,
      {
          "",
          "       ╔═══════════════════════════════════════════════════════════════╗",
          "       ║                                                               ║",
          "       ║                                                               ║",
          "       ║      Quiere                                                   ║",
          "       ║                                                               ║",
          "       ║           <1> examinarse?                                     ║",
          "       ║                                                               ║",
          "       ║           <2> mirar o imprimir su resultados de examin?       ║",
          "       ║                                                               ║",
          "       ║           <3> examinar vocabulario perdido?                   ║",
          "       ║                                                               ║",
          "       ║           <Esc> parar?                                        ║",
          "       ║                                                               ║",
          "       ║                                                               ║",
          "       ╚═══════════════════════════════════════════════════════════════╝",
          "",
      });
  // One cell inside the panel and one on the background around it.
  EXPECT_EQ(shown.At(10, 20).Foreground(), Colour::White);
  EXPECT_EQ(shown.At(10, 20).Background(), Colour::Blue);
  EXPECT_EQ(shown.At(2, 2).Background(), Colour::Cyan);
}

// The results choice clears both flags, while Esc touches neither, so the true values set at the
// start survive it.
INSTANTIATE_TEST_SUITE_P(
    Keys, TestMenuKeys,
    ::testing::Values(MenuKeyCase{"NewTest", CharKey('1'), ListRangeScreen, true, false},
                      MenuKeyCase{"Results", CharKey('2'), ResultsMenu, false, false},
                      MenuKeyCase{"Review", CharKey('3'), ReviewSetup, false, true},
                      MenuKeyCase{"Leave", kEscKey, MainMenu, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestMenu, NewTestDiscardsTheLastTestButNotResultSlotZero) {
  Rig rig;
  TestRecord& r = rig.program->record;
  r.AnsweredCount = 5;
  r.CorrectCount = 3;
  r.ScorePercent = 60;
  r.TestEnglish.At(4) = "dog";
  r.ReviewSpanishToEnglishAnswers.At(2) = "cat";
  // Slot 0 is filled as well, although pairs start at slot 1, so that the last two checks can show
  // the clearing runs over 1 to 200 only.
  for (int slot = 0; slot <= 200; ++slot) {
    r.EnglishToSpanishResult.At(slot) = -1;
    r.SpanishToEnglishResult.At(slot) = 1;
  }
  rig.Keys({CharKey('1')});
  rig.RunOne(TestMenu);
  EXPECT_EQ(r.AnsweredCount, 0);
  EXPECT_EQ(r.CorrectCount, 0);
  EXPECT_EQ(r.ScorePercent, 0);
  EXPECT_EQ(r.TestEnglish.At(4), "");
  EXPECT_EQ(r.ReviewSpanishToEnglishAnswers.At(2), "");
  for (int slot = 1; slot <= 200; ++slot) {
    EXPECT_EQ(r.EnglishToSpanishResult.At(slot), 0);
    EXPECT_EQ(r.SpanishToEnglishResult.At(slot), 0);
  }
  EXPECT_EQ(r.EnglishToSpanishResult.At(0), -1);
  EXPECT_EQ(r.SpanishToEnglishResult.At(0), 1);
}

TEST(TestMenu, LeavingClosesFilesAndEndsAnAbandonedPrintJob) {
  Rig rig;
  rig.folder.Put("esl1.DAT", "a,b,");
  rig.files->Open(1, "esl1.DAT", FileMode::Input);
  // The job is left open here. Leaving the menu has to finish it, and the text printed so far
  // still comes out as one job.
  rig.program->printer.Print("half a report");
  rig.Esc();
  EXPECT_EQ(rig.RunOne(TestMenu), Screen(MainMenu));
  EXPECT_FALSE(rig.files->AnyOpen());
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], "half a report");
}

// Draws a few numbers after the test menu was shown at `seconds`.
std::vector<int> DrawsAfterTestMenuAt(double seconds) {
  Rig rig;
  rig.clock.seconds = seconds;
  rig.program->random.Seed(12345);  // whatever came before must not matter
  rig.program->random.Draw(10);
  // No key is queued, so the run stops at the menu's first wait; the reseeding must therefore
  // happen before a choice is made.
  rig.RunOne(TestMenu);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(rig.program->random.Draw(1000));
  return draws;
}

// Only the whole second within the minute counts: 36007.2 and 36187.9 both leave 7 after dividing
// by 60 and dropping the fraction, while 36008.0 leaves 8.
TEST(TestMenu, ReseedsFromTheSecondsOfTheMinute) {
  // 10:00:07 and 10:03:07 give the same questions; 10:00:08 others.
  EXPECT_EQ(DrawsAfterTestMenuAt(36007.2), DrawsAfterTestMenuAt(36187.9));
  EXPECT_NE(DrawsAfterTestMenuAt(36007.2), DrawsAfterTestMenuAt(36008.0));
}

}  // namespace
}  // namespace lexi
