/*
 * Clears a test record, turns answer counts into a percentage, waits for a key and draws one
 * status line. The screen helpers work on the shared Program, and the wait leaves its outcome in
 * p.results.EscPressed instead of returning it. The percentage functions touch no shared state.
 */
#include "results/score.h"

#include "console/cp437.h"
#include "console/whole_numbers.h"
#include "exam/exam_tables.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

void ResetTestRecord(Program& p) {
  p.files.CloseAll();
  TestRecord& r = p.record;
  r.ScorePercent = 0;
  r.AnsweredCount = 0;
  r.CorrectCount = 0;
  // PairCount, the result marks and the pending marks keep their values here; StartNewTest clears
  // the result marks itself.
  for (WordTable* table : {&r.TestEnglish, &r.TestSpanish, &r.ReviewEnglishToSpanishQuestions,
                           &r.ReviewEnglishToSpanishAnswers, &r.ReviewSpanishToEnglishQuestions,
                           &r.ReviewSpanishToEnglishAnswers}) {
    table->Fill(std::string());
  }
}

// Nearest whole number, a value exactly halfway going to the even neighbour.
static long RoundHalfEvenExtended(long double value) {
  long double below = FloorOf(value);
  long double fraction = value - below;
  long whole = static_cast<long>(below);
  if (fraction > 0.5L) return whole + 1;
  if (fraction < 0.5L) return whole;
  // An exact half goes to the even side: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
  return whole % 2 == 0 ? whole : whole + 1;
}

int ScorePercentOf(int correct, int answered) {
  // Extended precision on purpose: 59 of 200 gives a quotient just under
  // 0.295 and so 29, where double precision would round it to 30.
  long double quotient = static_cast<long double>(correct) / static_cast<long double>(answered);
  return static_cast<int>(RoundHalfEvenExtended(quotient * 100.0L));
}

void WaitEnterOrEsc(Program& p) {
  // Cleared first, so an Esc from an earlier wait cannot be taken for this one.
  p.results.EscPressed = 0;
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEscKey) {
      p.results.EscPressed = 1;
      return;
    }
    if (k == kEnterKey) return;
  }
}

void RemainingCountLine(Program& p) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::Black, Colour::Cyan);
  if (InReview(p)) WriteLineAt(grid, 1, 25, "Examinando vocabulario perdido.");
  const int left = CurrentLeft(p);
  grid.Locate(2, 22);
  if (left == 1) {
    grid.WriteLine("      Hay 1 más palabra o expresión."_cp);
  } else if (left > 1) {
    grid.Write("   Hay ");
    grid.WriteNumber(left);
    grid.WriteLine("más palabras o expresiónes."_cp);
  } else if (left == 0) {
    grid.WriteLine("   No hay más palabras o expresiónes."_cp);
  }
  UsePanelTextColour(p);
}

}  // namespace lexi
