/*
 * Tests how an error number becomes either a message panel or the end of the program.
 * ShowErrorPanel is checked for what it draws, ErrorTrap for the screen it resumes after the key,
 * and the run loop for going on from the screen the trap names. One table describes the panels,
 * another maps an error number and FileBranch to the next screen. Keys have to be queued before a
 * panel runs, because it waits for one before returning.
 */
#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "lists/file_menu.h"
#include "lists/list_number_prompt.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/run_loop.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

// --- The six panels --------------------------------------------------------

struct PanelText {
  int row, column;
  const char* text;  // UTF-8
};

// One panel and the error numbers that share it. The four edges are the rows and columns of the
// frame itself; the shadow lies outside them. With hidesCursor false the panel leaves the cursor
// as it found it.
struct PanelCase {
  const char* name;
  std::vector<int> numbers;
  int top, bottom, left, right;
  std::vector<PanelText> lines;
  bool hidesCursor;
  int cursorRow, cursorColumn;  // after the last line (and its line end, if any)
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

const std::vector<PanelCase>& PanelTable() {
  // Cursor places follow from the last line. With a line end it is column 1 of the next row, so a
  // text in row 15 gives 16, 1. Without one, the 28 characters from column 27 leave it at column
  // 55.
  static const std::vector<PanelCase> panels = {
      {"Printer",
       {25, 57, 68},
       6,
       18,
       7,
       73,
       {{9, 14, "Asegure que su impresora sea conectado correctamente,"},
        {10, 15, "encentido, en linea, y dispositivo de alimentación."},
        {12, 14, "Cualquier sea el problema es un problema de hardware."},
        {15, 27, "Empuje <Esc> para continuar."}},
       true,
       16,
       1},
      {"NoSuchFile",
       {53, 64, 76},
       6,
       18,
       12,
       68,
       {{9, 18, "No hay ningún fichero con ese nombre o numero."},
        {11, 17, "Es possible que escriba un carácter que no pueda"},
        {12, 24, "ser usado en un nombre de fichero."},
        {15, 26, "Impuje <Esc> para continuar."}},
       false,
       16,
       1},
      {"FileExists",
       {58},
       5,
       18,
       10,
       70,
       {{8, 28, " Ese fichero existe ya."},
        {11, 15, "Empuje <Esc> para escoger un fichero nombre nuevo."},
        {14, 19, "Empuje <B> para borrar el fichero existente"},
        {15, 17, "y empezar un fichero nuevo con el nombre mismo."}},
       true,
       16,
       1},
      // The last line has no line end: the cursor stays behind it.
      {"DiskFull",
       {61},
       6,
       18,
       12,
       70,
       {{9, 31, "Su disquete es lleno."},
        {12, 19, "Suprimer algunos ficheros o use otro disquete."},
        {15, 27, "Empuje <Esc> para continuar."}},
       true,
       15,
       55},
      {"WriteProtected",
       {70},
       6,
       17,
       12,
       68,
       {{10, 21, "Su disquete es protegido de escribiendo."},
        {13, 27, "Empuje <Esc> para continuar."}},
       true,
       14,
       1},
      {"DriveNotReady",
       {71},
       5,
       18,
       12,
       68,
       {{9, 22, "La puerta del disc drive está abierto."},
        {10, 39, "o"},
        {11, 22, "no hay ningúdisquete en el disc drive."},
        {14, 27, "Empuje <Esc> para continuar."}},
       true,
       15,
       1},
  };
  return panels;
}

// Checks one drawn panel cell by cell where it matters: the frame and its
// shadow, every text in the panel colours with nothing glued to either end,
// and the cursor.
void ExpectPanel(const Grid& shown, const PanelCase& c, Colour textForeground, bool cursorBefore) {
  // Frame and surroundings have the same colours in both colour modes; only the text colour
  // varies. The corners are code page 437 bytes.
  EXPECT_EQ(shown.At(1, 1), (Cell{' ', 15, 3}));
  EXPECT_EQ(shown.At(c.top, c.left), (Cell{201, 15, 1}));
  EXPECT_EQ(shown.At(c.top, c.right), (Cell{187, 15, 1}));
  EXPECT_EQ(shown.At(c.bottom, c.left), (Cell{200, 15, 1}));
  EXPECT_EQ(shown.At(c.bottom, c.right), (Cell{188, 15, 1}));
  // The shadow reaches one row below and two columns right of the frame: with bottom 18 and right
  // 73, cell 19, 75 is black and 20, 75 is background again.
  EXPECT_EQ(shown.At(c.bottom + 1, c.right + 2).Background(), Colour::Black);
  EXPECT_EQ(shown.At(c.bottom + 2, c.right + 2).Background(), Colour::Cyan);
  std::vector<int> textRows;
  for (const PanelText& line : c.lines) {
    SCOPED_TRACE(line.text);
    // Counted in code page 437, where each character is one byte and one cell. In UTF-8 an
    // accented letter takes two bytes, and the end column would come out too far right.
    const int length = static_cast<int>(Utf8ToCp437(line.text).size());
    EXPECT_EQ(testing::GridText(shown, line.row, line.column, length), line.text);
    EXPECT_EQ(shown.At(line.row, line.column - 1).ch, ' ');
    EXPECT_EQ(shown.At(line.row, line.column + length).ch, ' ');
    EXPECT_EQ(shown.At(line.row, line.column + length - 1).Foreground(), textForeground);
    EXPECT_EQ(shown.At(line.row, line.column + length - 1).Background(), Colour::Blue);
    textRows.push_back(line.row);
  }
  // No other text inside the panel.
  for (int row = c.top + 1; row < c.bottom; ++row) {
    if (std::find(textRows.begin(), textRows.end(), row) != textRows.end()) continue;
    // The width between the side bars, such as 73 - 7 - 1 = 65, so the frame itself is not part of
    // the comparison.
    EXPECT_EQ(shown.TextAt(row, c.left + 1, c.right - c.left - 1),
              std::string(static_cast<std::size_t>(c.right - c.left - 1), ' '))
        << "row " << row;
  }
  EXPECT_EQ(shown.CursorRow(), c.cursorRow);
  EXPECT_EQ(shown.CursorColumn(), c.cursorColumn);
  EXPECT_EQ(shown.CursorVisible(), c.hidesCursor ? false : cursorBefore);
}

class ErrorPanels : public ::testing::TestWithParam<PanelCase> {};

// Each number runs in four settings, two colour modes times two cursor states, each on a new rig.
// The printer panel with its three numbers is thus drawn twelve times.
TEST_P(ErrorPanels, EveryNumberOfTheGroupDrawsThePanelInBothColourModes) {
  const PanelCase& c = GetParam();
  for (int number : c.numbers) {
    for (int colourFlag : {1, 0}) {
      for (bool cursorBefore : {true, false}) {
        SCOPED_TRACE("error " + std::to_string(number) + ", ColourFlag " +
                     std::to_string(colourFlag));
        Rig rig;
        rig.program->shell.ColourFlag = colourFlag;
        rig.program->shell.FileBranch = 1;
        rig.program->screen.ShowCursor(cursorBefore);
        rig.Esc();
        ShowErrorPanel(*rig.program, number);
        ASSERT_EQ(rig.terminal.frames.size(), 1u);
        ExpectPanel(rig.terminal.frames.front(), c, colourFlag == 1 ? Colour::White : Colour::Black,
                    cursorBefore);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorPanels, ::testing::ValuesIn(PanelTable()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Keys and where they lead ----------------------------------------------

struct ResumeCase {
  int number;
  int fileBranch;
  Screen expected;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
  *os << "error " << c.number << ", FileBranch " << c.fileBranch;
}

// Keys no panel but the file-exists one accepts; extended keys included.
const std::vector<Key>& IgnoredKeys() {
  static const std::vector<Key> keys = {CharKey('x'),   CharKey('B'),          CharKey('b'),
                                        FunctionKey(1), ExtendedKey(key::kUp), kEnterKey,
                                        CharKey('1'),   kBackspaceKey};
  return keys;
}

// The values the list-number prompts leave in ListOperation.
constexpr ListTask kOperations[] = {ListTask::NewList, ListTask::Change, ListTask::Add,
                                    ListTask::Print};

class TrapResumes : public ::testing::TestWithParam<ResumeCase> {};

// Every case repeats for four list operations and both values of TestBranch, eight runs with one
// expected screen, which shows that neither flag takes part in the decision.
TEST_P(TrapResumes, OnlyEscLeavesWhateverTheOtherFlagsSay) {
  const ResumeCase& c = GetParam();
  for (ListTask listOperation : kOperations) {
    for (int testBranch : {0, 1}) {
      SCOPED_TRACE("ListOperation " + std::to_string(static_cast<int>(listOperation)) +
                   ", TestBranch " + std::to_string(testBranch));
      Rig rig;
      rig.program->shell.FileBranch = c.fileBranch;
      rig.program->shell.ListOperation = listOperation;
      rig.program->shell.TestBranch = testBranch;
      // These come before Esc, so the panel must wait nine times, for eight ignored keys and Esc,
      // and show the same frame at each wait.
      for (const Key& k : IgnoredKeys()) rig.terminal.Add(k);
      rig.Esc();
      EXPECT_EQ(ErrorTrap(*rig.program, c.number), c.expected);
      EXPECT_FALSE(rig.ended);
      ASSERT_EQ(rig.terminal.waits, static_cast<int>(IgnoredKeys().size()) + 1);
      for (const Grid& frame : rig.terminal.frames) EXPECT_EQ(frame, rig.terminal.frames.front());
    }
  }
}

// With FileBranch 1 every number here goes back to the file menu. With 0 the printer errors 25, 57
// and 68 lead to the results menu, 53, 64, 76 and 71 to the test menu, and 61 and 70 still to the
// file menu.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TrapResumes,
    ::testing::Values(
        ResumeCase{25, 1, FileMenu}, ResumeCase{25, 0, ResultsMenu}, ResumeCase{57, 1, FileMenu},
        ResumeCase{57, 0, ResultsMenu}, ResumeCase{68, 1, FileMenu}, ResumeCase{68, 0, ResultsMenu},
        ResumeCase{53, 1, FileMenu}, ResumeCase{53, 0, TestMenu}, ResumeCase{64, 1, FileMenu},
        ResumeCase{64, 0, TestMenu}, ResumeCase{76, 1, FileMenu}, ResumeCase{76, 0, TestMenu},
        ResumeCase{61, 1, FileMenu}, ResumeCase{61, 0, FileMenu}, ResumeCase{70, 1, FileMenu},
        ResumeCase{70, 0, FileMenu}, ResumeCase{71, 1, FileMenu}, ResumeCase{71, 0, TestMenu}),
    [](const auto& info) {
      return "error" + std::to_string(info.param.number) + "_branch" +
             std::to_string(info.param.fileBranch);
    });

// B is accepted in either case whatever the operation, and sets continueAfter. Esc counts only for
// NewList, where it leads to NewListPrompt; for the other operations it is one more ignored key.
TEST(ErrorTrap, FileExistsPanelEscOnlyWhileCreatingAndBEitherCase) {
  for (ListTask listOperation : kOperations) {
    for (const Key& b : {CharKey('B'), CharKey('b')}) {
      SCOPED_TRACE("ListOperation " + std::to_string(static_cast<int>(listOperation)) + ", key " +
                   b);
      Rig rig;
      rig.program->shell.ListOperation = listOperation;
      rig.Keys({CharKey('x'), FunctionKey(2), kEnterKey, CharKey('c')});
      if (listOperation != ListTask::NewList) rig.Esc();  // ignored
      rig.terminal.Add(b);
      TrapOutcome outcome = ShowErrorPanel(*rig.program, 58);
      EXPECT_TRUE(outcome.continueAfter);
      EXPECT_TRUE(rig.terminal.Exhausted());

      rig.Esc();
      if (listOperation == ListTask::NewList) {
        outcome = ShowErrorPanel(*rig.program, 58);
        EXPECT_FALSE(outcome.continueAfter);
        EXPECT_EQ(outcome.resume, Screen(NewListPrompt));
      } else {
        // The plus turns the lambda into a plain function pointer, as the screens are. Esc is
        // refused, the keys run out, and the rig ends the run with kEndProgram.
        EXPECT_EQ(rig.RunOne(+[](Program& p) { return ShowErrorPanel(p, 58).resume; }),
                  kEndProgram);
        EXPECT_TRUE(rig.ended) << "Esc must not leave the panel";
      }
    }
  }
}

TEST(ErrorTrap, BOutsideTheCreationOfAListLeadsToTheFileMenu) {
  Rig rig;
  // FileBranch 0 leads several other errors to the test or results menu; B on this panel goes to
  // the file menu all the same.
  rig.program->shell.FileBranch = 0;
  rig.Keys({CharKey('b')});
  EXPECT_EQ(ErrorTrap(*rig.program, 58), Screen(FileMenu));
}

// --- Numbers the trap does not handle ---------------------------------------

// A screen that fails with a number of its own choosing.
int gFailWith = 0;
// A screen is a plain function taking only the program, so the number has to come through the
// global, set before the run. The text is written first to show later that the screen was not
// wiped.
Screen FailingScreen(Program& p) {
  p.screen.Locate(12, 30);
  p.screen.Write("last words");
  throw ErrorRaised(gFailWith, "test detail");
}

TEST(ErrorTrap, UnknownNumberEndsTheProgramAtOnce) {
  for (int number : {62, 27, 6, 0, 52, 54, 1016}) {
    SCOPED_TRACE(number);
    Rig rig;
    rig.folder.Put("esl1.DAT", "a,b,");
    rig.files->Open(1, "esl1.DAT", FileMode::Append);
    rig.files->Open(3, "esl1.DAT", FileMode::Input);
    // Would dismiss a panel drawn by mistake, so that the test fails on the wait count.
    rig.Esc();
    gFailWith = number;
    int status = rig.RunAll(FailingScreen);
    EXPECT_NE(status, 0);
    EXPECT_EQ(rig.terminal.waits, 0) << "no panel, no wait";
    EXPECT_FALSE(rig.files->AnyOpen());
    EXPECT_EQ(rig.Text(12, 30, 10), "last words") << "the screen keeps what it showed";
    const std::string& message = rig.program->shell.FatalMessage;
    EXPECT_NE(message.find("error " + std::to_string(number)), std::string::npos) << message;
    EXPECT_NE(message.find("test detail"), std::string::npos) << message;
  }
}

TEST(ErrorTrap, RunLoopResumesTheScreenTheTrapNames) {
  Rig rig;
  rig.program->shell.FileBranch = 0;
  // Error 53 with FileBranch 0 resumes at the test menu, as in the table above; Esc leaves the
  // panel on the way.
  gFailWith = 53;
  rig.Esc();
  EXPECT_TRUE(rig.RunUntil(FailingScreen, TestMenu));
  // A handled error must leave neither a failing status nor a message; those belong to errors that
  // end the program.
  EXPECT_EQ(rig.program->shell.ExitStatus, 0);
  EXPECT_TRUE(rig.program->shell.FatalMessage.empty());
}

}  // namespace
}  // namespace lexi
