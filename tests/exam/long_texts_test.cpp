// Texts read from a list may be of any length: on the question and feedback
// screens a text longer than its row is cut at the screen's edge, so the
// rows around it stay as drawn.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/exam_rig.h"
#include "exam/feedback.h"
#include "exam/question_draw.h"
#include "exam/question_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ChooseMode;
using testing::PutTestPairs;
using testing::Rig;

// The grid after `draw` on a test whose every text is `text`, in multiple
// choice (which shows the choices too).
Grid DrawnWith(const std::string& text, const std::function<void(Program&)>& draw) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, {{text + "a", text + "b"},
                   {text + "c", text + "d"},
                   {text + "e", text + "f"},
                   {text + "g", text + "h"}});
  ChooseMode(p, true, false);
  DrawQuestion(p);
  p.exam.ShownQuestion = text + "q";
  p.exam.CorrectAnswer = text + "r";
  p.exam.GivenAnswer = text + "s";
  draw(p);
  return p.screen;
}

TEST(LongTexts, AreCutAtTheScreensEdgeOnEveryExamScreen) {
  const struct {
    const char* name;
    std::function<void(Program&)> draw;
    int textRow;  // a row that holds one of the texts
  } screens[] = {
      {"question and choices",
       [](Program& p) {
         QuestionScreen(p);
         ShowChoices(p);
       },
       8},
      {"correct", [](Program& p) { CorrectScreen(p); }, 15},
      {"incorrect", [](Program& p) { IncorrectScreen(p); }, 18},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    // Past the row's room, more text changes nothing: nothing runs on.
    const Grid longer = DrawnWith(std::string(300, 'x'), screen.draw);
    const Grid longest = DrawnWith(std::string(5000, 'x'), screen.draw);
    EXPECT_EQ(longer, longest);
    EXPECT_EQ(longest.At(screen.textRow, 80).ch, 'x') << "the text reaches the edge";
    for (int row = 1; row <= 25; ++row) EXPECT_NE(longest.At(row, 1).ch, 'x') << "row " << row;
    EXPECT_EQ(longest.At(25, 40).ch, DrawnWith("x", screen.draw).At(25, 40).ch)
        << "the screen did not scroll";
  }
}

}  // namespace
}  // namespace lexi
