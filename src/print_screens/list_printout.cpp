#include "print_screens/list_printout.h"

#include <string>

#include "console/cp437.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "lists/list_number_prompt.h"
#include "print_screens/printer_output.h"
#include "results/score.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

constexpr int kPaperPairWidth = 40;   // Spanish texts start in print column 41
constexpr int kScreenPairWidth = 34;  // and in screen column 40
constexpr int kPairsPerPage = 16;

void ShowPrintingPanel(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 9, 13, 12, 67);
  UsePanelTextColour(p);
  WriteAt(grid, 11, 25, "Ahora imprimiendo  " + p.lists.ListFileName);
}

}  // namespace

void PrintListLines(PrinterPort& printer, int printerType, const ListsState& lists) {
  printer.PrintLine(std::string(20, ' ') + "Lista de vocabulario para  " + lists.ListFileName);
  printer.PrintLine(std::string(19, ' ') + std::string(38, '='));
  for (int i = 0; i < 3; ++i) printer.PrintLine();
  for (int i = 1; i <= lists.ListCount; ++i) {
    printer.PrintLine(PairLine(lists.ListEnglish.At(i),
                               PrintedSpanish(printerType, lists.ListSpanish.At(i)),
                               kPaperPairWidth));
  }
}

namespace {

void DrawViewPage(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  grid.SetColour(Colour::Black, Colour::Cyan);
  WriteAt(grid, 2, 27, "Está mirando "_cp + p.lists.ListFileName);
  grid.SetColour(Colour::White, Colour::Cyan);
  DrawFrame(grid, 3, 22, 3, 76);
  grid.Locate(5, 1, false);
  UsePanelTextColour(p);
}

// A prompt on row 24 in black on cyan; the panel colours come back after it.
void BottomPrompt(Program& p, int column, const std::string& text) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::Black, Colour::Cyan);
  WriteAt(grid, 24, column, text);
  grid.SetColour(Colour::White, Colour::Cyan);
}

}  // namespace

Screen PrintListScreen(Program& p) { return ListNumberPrompt(p, ListTask::Print); }

Screen ViewListScreen(Program& p) { return ListNumberPrompt(p, ListTask::View); }

Screen PrintChosenList(Program& p) {
  LoadList(p);
  // The job opened with the prompt's set-up sequence is listed in the queue
  // under the list's file name.
  p.printer.NameJob(p.lists.ListFileName);
  ShowPrintingPanel(p);
  PrintListLines(p.printer, p.shell.PrinterType, p.lists);
  PrintJobEnding(p);
  return FileMenu;
}

Screen ViewChosenList(Program& p) {
  LoadList(p);
  const ListsState& lists = p.lists;
  DrawViewPage(p);
  for (int i = 1; i <= lists.ListCount; ++i) {
    Grid& grid = p.screen;
    grid.Locate(grid.CursorRow(), 6);
    // A text from a file may be longer than the editor allows: it is cut at
    // the screen's edge so the rows below keep their places.
    grid.WriteLineWithinRow(
        PairLine(lists.ListEnglish.At(i), lists.ListSpanish.At(i), kScreenPairWidth));
    if (i % kPairsPerPage == 0) {
      BottomPrompt(p, 19, "Empuje <Enter> para mirar más vocabulario."_cp);
      WaitEnterOrEsc(p);
      if (p.results.EscPressed == 1) return FileMenu;
      DrawViewPage(p);
    }
  }
  BottomPrompt(p, 18, "Empuje <Enter> para regresar al menú mayor."_cp);
  WaitEnterOrEsc(p);
  return FileMenu;
}

}  // namespace lexi
