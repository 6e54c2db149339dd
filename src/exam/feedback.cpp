/*
 * Draws the screens shown once an answer is judged, and turns the key pressed at a prompt into the
 * next Screen. The answer screens take the question, the right answer and the given one from the
 * exam state and return without waiting. ExhaustionCheck then picks a prompt, which writes on the
 * bottom rows of what is already displayed. Colours are state kept by the grid, so each colour
 * call must come before the text or box it is meant for.
 */
#include "exam/feedback.h"

#include "console/cp437.h"
#include "exam/question_cycle.h"
#include "results/results_screens.h"
#include "results/score.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

// Labels in light cyan on blue on a colour display, white on blue on a
// monochrome one.
void UseLabelColours(Program& p) {
  p.screen.SetColour(p.shell.ColourFlag ? Colour::LightCyan : Colour::White, Colour::Blue);
}

// Boxes in light green on blue on a colour display, black on blue on a
// monochrome one.
void UseBoxColours(Program& p) {
  // The colour branch changes the foreground alone and keeps the background of the last colour
  // call; the monochrome branch sets both.
  if (p.shell.ColourFlag) {
    p.screen.SetForeground(Colour::LightGreen);
  } else {
    p.screen.SetColour(Colour::Black, Colour::Blue);
  }
}

// Counts bytes, which equals screen columns for CP437 text; a UTF-8 text with accents would get
// too wide a box.
int Length(const std::string& text) { return static_cast<int>(text.size()); }

void FeedbackPanel(Program& p) {
  ClearScreen(p.screen, Colour::White, Colour::Cyan);
  DrawFrame(p.screen, 5, 19, 4, 76);
}

// The two bottom lines of a direction's done prompt, erasing row 23 first.
Screen DirectionDonePrompt(Program& p, const char* doneLine, const char* enterLine,
                           bool nowEnglishToSpanish) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::Black, Colour::Cyan);
  grid.Locate(23, 2);
  grid.WriteBlanks(78);
  WriteAt(grid, 23, 15, Utf8ToCp437(doneLine));
  WriteAt(grid, 24, 13, Utf8ToCp437(enterLine));
  UsePanelTextColour(p);
  WaitEnterOrEsc(p);
  if (p.results.EscPressed == 1) return DirectionMenu;
  // Switched only on Enter and before NextQuestion runs, because the tables and counters are
  // chosen by Asking. Esc leaves it for DirectionMenu to set.
  p.exam.Asking = nowEnglishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish;
  return NextQuestion;
}

}  // namespace

void CorrectScreen(Program& p) {
  Grid& grid = p.screen;
  const ExamState& e = p.exam;
  FeedbackPanel(p);
  UseLabelColours(p);
  grid.ShowCursor(false);
  WriteAt(grid, 8, 6, "Para traducir:    ");
  UsePanelTextColour(p);
  grid.WriteLineWithinRow(e.ShownQuestion);
  UseBoxColours(p);
  WordBox(grid, 8, 20, Length(e.ShownQuestion));
  WriteLineAt(grid, 12, 30, "correcto");
  // RecordAnswer raises AnsweredCount before this screen and works out the percentage after it, so
  // the count has to rise here: a right answer after 3 of 4 gives 4 of 5. Drawing the screen twice
  // in a test would count the answer twice.
  if (p.record.TestMode) p.record.CorrectCount += 1;
  LineBox(grid, 12, 28, 10);
  UseLabelColours(p);
  WriteLineAt(grid, 15, 12, "La respuesta correcta es:");
  UsePanelTextColour(p);
  WriteLineWithinRowAt(grid, 15, 43, e.CorrectAnswer);
  UseBoxColours(p);
  RightWordBox(grid, 15, Length(e.CorrectAnswer));
  UsePanelTextColour(p);
}

void IncorrectScreen(Program& p) {
  Grid& grid = p.screen;
  const ExamState& e = p.exam;
  FeedbackPanel(p);
  grid.ShowCursor(false);
  grid.SetColour(Colour::LightRed, Colour::Blue);
  WriteLineAt(grid, 7, 7, "incorrecto");
  LineBox(grid, 7, 6, 10);
  UseLabelColours(p);
  // The label's 19 characters from column 20 make the question start in column 39, right above the
  // answer and four columns in from the box at 35. Another label length would shift the question
  // within its box.
  WriteAt(grid, 11, 20, "Para traducir:     ");
  UsePanelTextColour(p);
  grid.WriteLineWithinRow(e.ShownQuestion);
  WordBox(grid, 11, 35, Length(e.ShownQuestion));
  UseLabelColours(p);
  WriteLineAt(grid, 13, 9, "La respuesta correcta es:");
  UsePanelTextColour(p);
  WriteLineWithinRowAt(grid, 13, 39, e.CorrectAnswer);
  WordBox(grid, 13, 35, Length(e.CorrectAnswer));
  grid.Locate(12, 35);
  grid.WriteChar(glyph::kDoubleVertical);
  grid.LineEnd();
  // Only row 12 lies between the two texts, so the joint comes after both boxes; drawn sooner, it
  // could be overwritten by the second one.
  JoinStackedBoxes(grid, e.CorrectAnswer, e.ShownQuestion, 13, 35, 11);
  grid.SetForeground(Colour::Red);
  WriteLineAt(grid, 18, 15, "Su respuesta fui:");
  WriteLineWithinRowAt(grid, 18, 35, e.GivenAnswer);
  grid.SetForeground(Colour::Blue);
}

Screen NextQuestionPrompt(Program& p) {
  p.screen.SetColour(Colour::Black, Colour::Cyan);
  WriteAt(p.screen, 24, 12, "Empuje <Enter> para más vocabulario o <Esc> para el menú."_cp);
  UsePanelTextColour(p);
  WaitEnterOrEsc(p);
  return p.results.EscPressed == 1 ? Screen(DirectionMenu) : Screen(NextQuestion);
}

// The last argument is the direction to go on in, not the one just finished: false here means
// Spanish to English.
Screen EnglishToSpanishDonePrompt(Program& p) {
  return DirectionDonePrompt(p, "Ha acabado todas las englés a español traducciónes.    ",
                             "Empuje <Enter> para hacer español a englés traducciónes.     ",
                             false);
}

Screen SpanishToEnglishDonePrompt(Program& p) {
  return DirectionDonePrompt(p, "Ha acabado todas las español a englés traducciónes.    ",
                             "Empuje <Enter> para hacer englés a español traducciónes.    ", true);
}

Screen AllDonePrompt(Program& p) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::Black, Colour::Cyan);
  grid.Locate(23, 1);
  grid.WriteBlanks(79);
  WriteLineAt(grid, 23, 18, "Ha hecho todos de combinaciónes disponibles."_cp);
  ReturnPrompt(p);
  // Which key ended the wait is not looked at, since neither direction has a question left to go
  // on with.
  WaitEnterOrEsc(p);
  return TestMenu;
}

}  // namespace lexi
