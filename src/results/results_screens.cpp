#include "results/results_screens.h"

#include "console/cp437.h"
#include "print_screens/printer_output.h"
#include "results/missed_words_report.h"
#include "results/score.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

// A prompt on the bottom line in black on cyan, the cursor hidden, no line end.
void BottomPrompt(Program& p, int column, const std::string& text) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::Black, Colour::Cyan);
  grid.Locate(24, column, false);
  grid.Write(text);
  UsePanelTextColour(p);
}

constexpr int kEntriesPerPage = 15;
constexpr int kFirstTextWidth = 33;  // the second text starts at column 39

// No question answered: no test yet, or a test with nothing asked. A new test
// that was started and then abandoned before its lists loaded also counts:
// its record was reset, while the remaining counters still hold the old test's.
bool NothingAnswered(const TestRecord& r) {
  return (r.PairCount == r.EnglishToSpanishLeft && r.PairCount == r.SpanishToEnglishLeft) ||
         r.AnsweredCount == 0;
}

void MissedPanel(Program& p, int column, const char* title) {
  DrawFrame(p.screen, 4, 22, 4, 76);
  UsePanelTextColour(p);
  WriteLineAt(p.screen, 5, column, title);
  p.screen.LineEnd();
}

void ContinuationHeader(Program& p) {
  p.results.HeaderShown = 1;
  MissedPanel(p, 19, "Las palabras abajo fueron perdido tambien:");
  p.screen.Locate(7, 1, false);
}

// One missed entry on the next row: the first text, dots up to column 38,
// the second text.
void ShowEntry(Program& p, const std::string& first, const std::string& second) {
  ResultsState& s = p.results;
  Grid& grid = p.screen;
  if (s.ContinuationPage == 1 && s.HeaderShown == 0) ContinuationHeader(p);
  grid.Locate(grid.CursorRow(), 6);
  // Texts from a file may be longer than the editor allows: the entry is cut
  // at the screen's edge so the rows below keep their places.
  grid.WriteLineWithinRow(PairLine(first, second, kFirstTextWidth));
  s.LineNo += 1;
  s.AnyShown = 1;
}

// After a full page: Enter starts the next one under the score line, Esc
// (false) ends the listing.
bool PageBreakIfFull(Program& p) {
  ResultsState& s = p.results;
  if (s.LineNo % (kEntriesPerPage + 1) != 0) return true;
  Grid& grid = p.screen;
  BottomPrompt(p, 15, "Empuje <Enter> para ver si haya perdido más vocabulario."_cp);
  WaitEnterOrEsc(p);
  if (s.EscPressed == 1) return false;
  grid.Clear();
  s.LineNo += 1;
  s.ContinuationPage = 1;
  s.HeaderShown = 0;
  s.AnyShown = 0;
  ScoreSummary(p);
  return true;
}

void NoMoreMissedPanel(Program& p) {
  p.screen.Clear();
  DrawFrame(p.screen, 10, 14, 18, 62);
  UsePanelTextColour(p);
  WriteLineAt(p.screen, 12, 25, "No hay más vocabulario perdido."_cp);
}

}  // namespace

Screen ResultsMenu(Program& p) {
  p.printer.EndJob();  // a print job abandoned on the way here
  ResultsState& s = p.results;
  s.PrintChosen = 0;
  Grid& grid = p.screen;
  DrawMenu(p, Colour::Black, {6, 17, 12, 68},
           {{8, 22, "Quiere"},
            {10, 28, "<1> ver su resultados?"},
            {12, 28, "<2> imprimir su resultados?"},
            {14, 28, "<Esc> regresado al menú major?"_cp}});
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEscKey) return TestMenu;
    if (k == "1" || k == "2") {
      s.PrintChosen = k == "2" ? 1 : 0;
      break;
    }
  }
  if (NothingAnswered(p.record)) {
    NoMistakesScreen(p);
    return ResultsMenu;
  }
  grid.SetBackground(Colour::Cyan);
  grid.Clear();
  ScoreSummary(p);
  if (p.record.ScorePercent == 100) {
    NoMistakesScreen(p);
    return ResultsMenu;
  }
  return s.PrintChosen == 1 ? Screen(MissedWordsReport) : Screen(MissedWordsPages);
}

Screen MissedWordsPages(Program& p) {
  const TestRecord& r = p.record;
  ResultsState& s = p.results;
  MissedPanel(p, 22, "Las palabras abajo fueron perdido:");
  s.LineNo = 1;
  s.ContinuationPage = 0;
  s.HeaderShown = 0;
  s.AnyShown = 0;
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    if (r.EnglishToSpanishResult.At(slot) == -1) {
      s.LastDirection = Direction::EnglishToSpanish;
      ShowEntry(p, r.TestEnglish.At(slot), r.TestSpanish.At(slot));
    }
    if (!PageBreakIfFull(p)) return ResultsMenu;
    if (r.SpanishToEnglishResult.At(slot) == -1) {
      s.LastDirection = Direction::SpanishToEnglish;
      ShowEntry(p, r.TestSpanish.At(slot), r.TestEnglish.At(slot));
    }
    if (!PageBreakIfFull(p)) return ResultsMenu;
  }
  if (s.AnyShown == 0) NoMoreMissedPanel(p);
  ReturnPrompt(p);
  WaitEnterOrEsc(p);
  return ResultsMenu;
}

void ScoreSummary(Program& p) {
  const TestRecord& r = p.record;
  if (r.PairCount == 0) return;
  Grid& grid = p.screen;
  ClearScreen(grid, p.shell.ColourFlag ? Colour::White : Colour::Black, Colour::Cyan);
  grid.Locate(2, 6);
  if (r.AnsweredCount != 1) {
    grid.Write("Ha contestado");
    grid.WriteNumber(r.AnsweredCount);
    grid.Write("preguntas. Ha conseguido");
    grid.WriteNumber(r.CorrectCount);
    grid.Write("correcto. ");
  } else {
    grid.Write("Ha contestado 1 pregunta. Ha conseguido");
    grid.WriteNumber(r.CorrectCount);
    grid.Write("correcto.");
  }
  grid.Write(" Ha ganado ");
  grid.WriteNumber(r.ScorePercent);
  grid.WriteLine("%.");
}

void NoMistakesScreen(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::Black, Colour::Cyan);
  WriteLineAt(grid, 10, 25, "Tiene hecho ningúnos errores."_cp);
  WriteLineAt(grid, 15, 35, "todavía..."_cp);
  ReturnPrompt(p);
  WaitEnterOrEsc(p);
}

void ReturnPrompt(Program& p) { BottomPrompt(p, 22, "Empuje <Enter> para regresar al menú."_cp); }

}  // namespace lexi
