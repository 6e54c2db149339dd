// What the screen says before work that may take a while is shown at once,
// not only at the next key wait: the printing panels while the printer works,
// the chosen digit and "trabajando..." of a question, the loading panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "exam/question_draw.h"
#include "exam/question_screen.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "support/exam_rig.h"
#include "support/harness.h"
#include "support/list_rig.h"
#include "support/step_screens.h"

namespace lexi {
namespace {

using testing::GridText;
using testing::Rig;

// A print service that notes, at each step that may block, the screen shown
// last and whether it was shown for that step.
class WatchingPrinter : public PrintService {
 public:
  explicit WatchingPrinter(testing::ScriptedTerminal& terminal) : terminal_(terminal) {}

  void Send(std::string_view bytes) override {
    if (!open_) Note(checks);
    open_ = true;
    pending_.append(bytes);
  }
  void EndJob() override {
    if (!open_) return;
    open_ = false;
    Note(submissions);
    jobs.push_back(std::move(pending_));
    pending_.clear();
  }

  struct Step {
    bool presentedForIt = false;  // a frame was shown since the step before
    Grid shown;
  };
  std::vector<Step> checks;
  std::vector<Step> submissions;
  std::vector<std::string> jobs;

 private:
  void Note(std::vector<Step>& steps) {
    const std::size_t presented = terminal_.presented.size();
    steps.push_back(
        {presented > presentedBefore_, presented > 0 ? terminal_.presented.back() : Grid()});
    presentedBefore_ = presented;
  }
  testing::ScriptedTerminal& terminal_;
  bool open_ = false;
  std::string pending_;
  std::size_t presentedBefore_ = 0;
};

// A Rig whose program prints through the watching printer.
class WatchedRig {
 public:
  WatchedRig() : printer(rig.terminal) {
    const ShellState shell = rig.program->shell;
    rig.program = std::make_unique<Program>(rig.terminal, *rig.files, printer, rig.clock);
    rig.program->shell = shell;
    rig.program->random.Seed(0);
  }
  Rig rig;
  WatchingPrinter printer;
};

TEST(PresentedBeforePrinting, ListPrintoutPanelWhileTheJobIsSubmitted) {
  WatchedRig watched;
  Rig& rig = watched.rig;
  rig.folder.Put("esl12.DAT", "house,casa,");
  rig.Keys({CharKey('4')}).Type("12").Enter();
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  const WatchingPrinter& printer = watched.printer;
  ASSERT_EQ(printer.checks.size(), 1u);
  // The check comes as the prompt starts, on its cleared screen: nothing is
  // shown for it, so the terminal keeps the file menu it showed last
  // instead of a blank screen while the server is asked.
  EXPECT_FALSE(printer.checks[0].presentedForIt);
  ASSERT_FALSE(rig.terminal.frames.empty());
  EXPECT_EQ(GridText(rig.terminal.frames[0], 15, 23, 34), "<4> imprimir una list de palabras?");
  ASSERT_EQ(printer.submissions.size(), 1u);
  EXPECT_TRUE(printer.submissions[0].presentedForIt);
  EXPECT_EQ(GridText(printer.submissions[0].shown, 11, 25, 28), "Ahora imprimiendo  esl12.DAT");
  EXPECT_EQ(printer.jobs.size(), 1u);
}

TEST(PresentedBeforePrinting, ReportPanelWhileTheJobIsSubmitted) {
  WatchedRig watched;
  Rig& rig = watched.rig;
  testing::RecordOneMissedPair(*rig.program, "house", "casa");
  ASSERT_TRUE(testing::PrintResultsReport(rig));
  const WatchingPrinter& printer = watched.printer;
  ASSERT_EQ(printer.submissions.size(), 1u);
  EXPECT_TRUE(printer.submissions[0].presentedForIt);
  EXPECT_EQ(GridText(printer.submissions[0].shown, 12, 18, 44),
            "Estoy imprimiendo vocabulario perdido ahora.");
}

TEST(PresentedBeforePrinting, NothingIsPresentedWhenNoJobIsUnderWay) {
  Rig rig;
  rig.program->printer.EndJob();
  rig.program->printer.EndJob();
  EXPECT_TRUE(rig.terminal.presented.empty());
}

TEST(PresentedBeforePrinting, OncePerStepNotPerLine) {
  Rig rig;
  PrinterPort& printer = rig.program->printer;
  printer.PrintLine("one");
  printer.PrintLine("two");
  printer.MoveToColumn(10);
  EXPECT_EQ(rig.terminal.presented.size(), 0u);  // nothing for the check of the first byte
  printer.EndJob();
  EXPECT_EQ(rig.terminal.presented.size(), 1u);  // the submission
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
}

TEST(PresentedBeforePrinting, AFailedCheckLeavesNoJobToSubmit) {
  Rig rig;
  rig.printer.failWith = 68;
  EXPECT_THROW(rig.program->printer.PrintLine("lost"), ErrorRaised);
  rig.program->printer.EndJob();
  EXPECT_TRUE(rig.terminal.presented.empty());  // no submission to show a panel for
  EXPECT_TRUE(rig.printer.jobs.empty());
}

// Whether any frame presented showed the (plain ASCII) text at row, column.
bool AnyPresented(const Rig& rig, int row, int column, const std::string& text) {
  const std::vector<Grid>& frames = rig.terminal.presented;
  return std::any_of(frames.begin(), frames.end(), [&](const Grid& g) {
    return GridText(g, row, column, static_cast<int>(text.size())) == text;
  });
}

// A multiple-choice test of four pairs under way, nothing drawn yet.
class QuestionUnderWay : public ::testing::Test {
 protected:
  QuestionUnderWay() {
    testing::PutTestPairs(p, testing::NamedPairs(4));
    testing::ChooseMode(p, true, false);
  }
  Rig rig;
  Program& p = *rig.program;
};

TEST_F(QuestionUnderWay, ChosenDigitIsPresented) {
  DrawQuestion(p);
  QuestionScreen(p);
  ShowChoices(p);
  rig.Keys({CharKey('3')});
  const std::size_t before = rig.terminal.presented.size();
  ASSERT_TRUE(ReadChoice(p));
  ASSERT_EQ(rig.terminal.presented.size(), before + 1);
  EXPECT_EQ(GridText(rig.terminal.presented.back(), 21, 50, 1), "3");
  EXPECT_EQ(GridText(rig.terminal.presented.back(), 21, 28, 22), "¿Qué respuesta escoge?");
}

TEST_F(QuestionUnderWay, BusyNoticeIsPresentedOnceWhileItIsDrawn) {
  DrawQuestion(p);
  ASSERT_EQ(rig.terminal.presented.size(), 1u);  // once, however many draws
  EXPECT_EQ(GridText(rig.terminal.presented[0], 6, 60, 13), "trabajando...");
}

TEST(PresentedBeforeWork, LoadingPanelOfAList) {
  Rig rig;
  rig.folder.Put("esl5.DAT", "house,casa,");
  rig.program->lists.ListNumberText = "5";
  LoadList(*rig.program);
  ASSERT_FALSE(rig.terminal.presented.empty());
  EXPECT_EQ(GridText(rig.terminal.presented[0], 11, 35, 11), "cargando...");
}

TEST(PresentedBeforeWork, LoadingPanelOfATestRange) {
  Rig rig;
  rig.folder.Put("esl1.DAT", testing::ListBytes(testing::NamedPairs(4)));
  rig.Type("1").Enter().Type("1").Enter();
  rig.RunAll(ListRangeScreen);
  EXPECT_TRUE(AnyPresented(rig, 12, 34, "cargando..."));
}

}  // namespace
}  // namespace lexi
