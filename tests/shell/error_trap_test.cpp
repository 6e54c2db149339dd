#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include "lists/file_menu.h"
#include "lists/list_number_prompt.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/run_loop.h"
#include "console/cp437.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

struct ResumeCase {
  int number;
  int fileBranch;
  Screen expected;
  const char* firstLine;  // UTF-8
  int row, column;
};

class TrapResumes : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(TrapResumes, PanelThenEscResumesTheRightScreen) {
  const ResumeCase& c = GetParam();
  Rig rig;
  rig.program->shell.FileBranch = c.fileBranch;
  rig.Keys({CharKey('x'), FunctionKey(1), kEnterKey, kEscKey});
  EXPECT_EQ(ErrorTrap(*rig.program, c.number), c.expected);
  EXPECT_EQ(rig.terminal.waits, 4);
  std::string line = c.firstLine;
  EXPECT_EQ(testing::GridText(rig.terminal.frames.back(), c.row, c.column,
                              static_cast<int>(Utf8ToCp437(line).size())),
            line);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, TrapResumes,
    ::testing::Values(
        ResumeCase{25, 1, FileMenu, "Asegure que su impresora sea conectado correctamente,", 9, 14},
        ResumeCase{57, 0, ResultsMenu, "encentido, en linea, y dispositivo de alimentación.", 10, 15},
        ResumeCase{68, 0, ResultsMenu, "Cualquier sea el problema es un problema de hardware.", 12, 14},
        ResumeCase{53, 1, FileMenu, "No hay ningún fichero con ese nombre o numero.", 9, 18},
        ResumeCase{64, 0, TestMenu, "Es possible que escriba un carácter que no pueda", 11, 17},
        ResumeCase{76, 0, TestMenu, "Impuje <Esc> para continuar.", 15, 26},
        ResumeCase{61, 0, FileMenu, "Su disquete es lleno.", 9, 31},
        ResumeCase{70, 0, FileMenu, "Su disquete es protegido de escribiendo.", 10, 21},
        ResumeCase{71, 1, FileMenu, "La puerta del disc drive está abierto.", 9, 22},
        ResumeCase{71, 0, TestMenu, "no hay ningúdisquete en el disc drive.", 11, 22}),
    [](const auto& info) {
      return "error" + std::to_string(info.param.number) + "_branch" +
             std::to_string(info.param.fileBranch);
    });

TEST(ErrorTrap, FileExistsPanelEscOnlyWhileCreating) {
  Rig rig;
  rig.program->shell.ListOperation = 1;
  rig.Keys({kEscKey, CharKey('x'), CharKey('b')});
  TrapOutcome outcome = ShowErrorPanel(*rig.program, 58);
  EXPECT_TRUE(outcome.continueAfter);
  EXPECT_EQ(rig.terminal.waits, 3);
  EXPECT_EQ(rig.Text(8, 28, 23), " Ese fichero existe ya.");

  rig.program->shell.ListOperation = 0;
  rig.Keys({kEscKey});
  outcome = ShowErrorPanel(*rig.program, 58);
  EXPECT_FALSE(outcome.continueAfter);
  EXPECT_EQ(outcome.resume, Screen(NewListPrompt));

  rig.Keys({CharKey('B')});
  EXPECT_TRUE(ShowErrorPanel(*rig.program, 58).continueAfter);
}

TEST(ErrorTrap, PanelsHideTheCursorExceptNoSuchFile) {
  Rig rig;
  rig.program->screen.ShowCursor(true);
  rig.Keys({kEscKey});
  ErrorTrap(*rig.program, 53);
  EXPECT_TRUE(rig.LastFrame().CursorVisible());
  rig.Keys({kEscKey});
  ErrorTrap(*rig.program, 61);
  EXPECT_FALSE(rig.LastFrame().CursorVisible());
}

// A screen that fails with a number of its own choosing.
int gFailWith = 0;
Screen FailingScreen(Program&) { throw ErrorRaised(gFailWith, "test detail"); }

TEST(ErrorTrap, UnknownNumberEndsTheProgramAtOnce) {
  for (int number : {62, 27, 6}) {
    Rig rig;
    rig.folder.Put("esl1.DAT", "a,b,");
    rig.files->Open(1, "esl1.DAT", FileMode::Append);
    gFailWith = number;
    int status = rig.RunAll(FailingScreen);
    EXPECT_NE(status, 0);
    EXPECT_EQ(rig.terminal.waits, 0) << "no panel, no wait";
    EXPECT_FALSE(rig.files->AnyOpen());
    EXPECT_NE(rig.program->shell.FatalMessage.find(std::to_string(number)), std::string::npos);
  }
}

TEST(ErrorTrap, RunLoopResumesTheScreenTheTrapNames) {
  Rig rig;
  rig.program->shell.FileBranch = 0;
  gFailWith = 53;
  rig.Esc();
  EXPECT_TRUE(rig.RunUntil(FailingScreen, TestMenu));
}

}  // namespace
}  // namespace lexi
