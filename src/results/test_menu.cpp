#include "results/test_menu.h"

#include "results/results_screens.h"
#include "results/score.h"
#include "shell/program.h"
#include "shell/screen_kit.h"
#include "start/start_up.h"

namespace lexi {

// Choice 1 discards the last test before the lists are chosen: leaving the
// list-range screen with Esc still loses it.
void StartNewTest(Program& p) {
  TestRecord& r = p.record;
  r.TestMode = true;
  r.ReviewMode = false;
  r.AnsweredCount = 0;
  r.CorrectCount = 0;
  ResetTestRecord(p);
  for (int slot = 1; slot <= kMaxPairs; ++slot) {
    r.EnglishToSpanishResult.At(slot) = 0;
    r.SpanishToEnglishResult.At(slot) = 0;
  }
}

Screen TestMenu(Program& p) {
  SeedRandom(p);
  p.printer.EndJob();  // a print job abandoned on the way here
  Grid& grid = p.screen;
  DrawMenu(p, Colour::White, {5, 19, 8, 72},
           {{8, 15, "Quiere"},
            {10, 20, "<1> examinarse?"},
            {12, 20, "<2> mirar o imprimir su resultados de examin?"},
            {14, 20, "<3> examinar vocabulario perdido?"},
            {16, 20, "<Esc> parar?"}});
  for (;;) {
    Key k = p.WaitKey();
    if (k == "1") {
      StartNewTest(p);
      return ListRangeScreen;
    }
    if (k == "2") {
      p.record.TestMode = false;
      p.record.ReviewMode = false;
      return ResultsMenu;
    }
    if (k == "3") {
      p.record.ReviewMode = true;
      p.record.TestMode = false;
      return ReviewSetup;
    }
    if (k == kEscKey) {
      p.files.CloseAll();
      grid.Clear();
      return MainMenu;
    }
  }
}

}  // namespace lexi
