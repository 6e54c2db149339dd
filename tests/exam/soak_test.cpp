// Many whole tests in a row through the run loop: the screens hand over to
// each other without nesting, so the stack stays as deep as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "support/exam_rig.h"
#include "results/test_menu.h"
#include "shell/run_loop.h"
#include "support/harness.h"

namespace lexi {
namespace {

// Notes how deep the stack is at every wait for a key.
class StackProbeTerminal : public testing::ScriptedTerminal {
 public:
  Key WaitKey(const Grid& grid) override {
    auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, depth);
    highest = std::max(highest, depth);
    return ScriptedTerminal::WaitKey(grid);
  }
  std::uintptr_t lowest = UINTPTR_MAX;
  std::uintptr_t highest = 0;
};

TEST(Soak, TenThousandQuestionCyclesKeepTheStackFlat) {
  testing::ScratchFolder folder;
  std::vector<testing::TextPair> pairs = testing::NamedPairs(200);
  folder.Put("esl1.DAT", testing::ListBytes({pairs.begin(), pairs.begin() + 120}));
  folder.Put("esl2.DAT", testing::ListBytes({pairs.begin() + 120, pairs.end()}));
  WorkingFolder files(folder.path().string());
  testing::RecordingPrinter printer;
  testing::FixedClock clock;
  StackProbeTerminal terminal;
  terminal.keepFrames = false;
  Program p(terminal, files, printer, clock);
  p.shell.ColourFlag = 1;
  p.shell.AccentSet = {"\xA0", "\x82", "\xA1", "\xA2", "\xA3", "\xA4"};

  constexpr int kTests = 25;  // 400 questions each
  for (int test = 0; test < kTests; ++test) {
    const bool multipleChoice = test % 2 == 1;
    for (char c : std::string("11\r2\r")) terminal.Add(CharKey(c));  // new test, lists 1 to 2
    terminal.Add(CharKey(multipleChoice ? '1' : '2'));               // question type
    terminal.Add(CharKey(test % 3 == 0 ? '2' : '1'));                // first direction
    for (int question = 0; question < 400; ++question) {
      // Multiple choice: always the first choice; typed: an empty answer.
      terminal.Add(multipleChoice ? CharKey('1') : kEnterKey);
      terminal.Add(kEnterKey);  // the prompt after the feedback
    }
  }
  RunScreens(p, TestMenu);

  EXPECT_TRUE(terminal.Exhausted());
  EXPECT_EQ(p.record.AnsweredCount, 400);
  EXPECT_EQ(p.record.EnglishToSpanishLeft, 0);
  EXPECT_EQ(p.record.SpanishToEnglishLeft, 0);
  EXPECT_EQ(p.record.CorrectCount, 0) << "the last test was typed with empty answers";
  EXPECT_EQ(terminal.waits, kTests * (5 + 2 + 800) + 1);
  EXPECT_LT(terminal.highest - terminal.lowest, 64u * 1024u)
      << "the stack grew with the number of questions";
}

}  // namespace
}  // namespace lexi
