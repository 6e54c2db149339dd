#include "results/missed_words_report.h"

#include <string>

#include "print_screens/printer_output.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

// The second text of an entry starts at print column 40.
constexpr int kReportPairWidth = 39;

void ShowReportPanel(Program& p) {
  Grid& grid = p.screen;
  grid.SetBackground(Colour::Cyan);
  grid.Clear();
  DrawFrame(grid, 10, 14, 12, 68);
  grid.SetBackground(Colour::Blue);
  WriteLineAt(grid, 12, 18, "Estoy imprimiendo vocabulario perdido ahora.");
}

void PrintReportHeading(Program& p) {
  PrinterPort& printer = p.printer;
  printer.MoveToColumn(30);
  printer.PrintLine("RESULTADOS DE EXAMIN:");
  printer.PrintLine();
  printer.PrintLine("Las palabras abajo fueron perdido:");
  printer.PrintLine();
}

// Each missed direction of a pair gives one line: English first for a miss
// from English to Spanish, Spanish first for the other direction. Only the
// Spanish text is adapted to the printer, and the dots follow its printed
// form.
void PrintMissedEntries(Program& p) {
  const TestRecord& record = p.record;
  for (int k = 1; k <= record.PairCount; ++k) {
    const std::string& english = record.TestEnglish.At(k);
    const std::string spanish = PrintedSpanish(p, record.TestSpanish.At(k));
    if (record.EnglishToSpanishResult.At(k) == -1) {
      p.printer.PrintLine(PairLine(english, spanish, kReportPairWidth));
    }
    if (record.SpanishToEnglishResult.At(k) == -1) {
      p.printer.PrintLine(PairLine(spanish, english, kReportPairWidth));
    }
  }
}

}  // namespace

Screen MissedWordsReport(Program& p) {
  p.screen.Clear();
  p.printer.NameJob("Resultados");  // as the queue lists the job
  PrintJobOpening(p);
  ShowReportPanel(p);
  PrintReportHeading(p);
  PrintMissedEntries(p);
  PrintJobEnding(p);
  return TestMenu;
}

}  // namespace lexi
