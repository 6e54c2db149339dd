/*
 * Takes the program from launch to the main menu. StartUp fills the shell state first, then the
 * title screen and the main menu each draw themselves, wait for a key they know and return the
 * screen that follows, or kEndProgram, instead of calling it. Enter on the title screen sets up
 * the printer type and blank line that later screens find in the shell state.
 */
#include "start/start_up.h"

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/whole_numbers.h"
#include "lists/file_menu.h"
#include "print_screens/printer_menu.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"
#include "shell/version.h"

namespace lexi {

void SeedRandom(Program& p) {
  // The second modulo keeps a negative count within 0 to 59: 3725.9 seconds gives 5, and -1 would
  // give 59.
  auto seconds = static_cast<long long>(FloorOf(p.clock.SecondsSinceMidnight()));
  p.random.Seed(static_cast<std::uint32_t>(((seconds % 60) + 60) % 60));
}

int ReadPrinterType(WorkingFolder& files, int printerType) {
  try {
    files.Open(3, "printer.dta", FileMode::Input);
    std::string field = files.ReadField(3);
    // Assigned only after opening, reading and converting have succeeded, so an error in any of
    // them leaves the caller's value to be returned.
    printerType = static_cast<int>(RoundHalfEven(TextToNumber(field)));
  } catch (const ErrorRaised&) {
    // A missing or unreadable file leaves the printer type as it was.
  }
  files.CloseAll();
  return printerType;
}

void ReadPrinterSettings(Program& p) {
  p.shell.PrinterType = ReadPrinterType(p.files, p.shell.PrinterType);
}

// The start column that centres a text on the 80-column line.
static int CentredColumn(std::string_view text) {
  // Nine characters start at 41 - 5 = 36 and end at 44; ten also start at 36 and end at 45.
  return 41 - (static_cast<int>(text.size()) + 1) / 2;
}

void PrepareStartUp(Program& p) {
  p.shell.AccentSet = {"\xA0", "\x82", "\xA1", "\xA2", "\xA3", "\xA4"};
  SeedRandom(p);
  p.shell.ColourFlag = p.terminal.HasColours();
}

void PrepareMainMenu(Program& p) {
  // The fallback that stays in force when the file gives no type, so it must come before the read.
  p.shell.PrinterType = 1;
  ReadPrinterSettings(p);
  p.shell.BlankLine = std::string(80, ' ');
}

Screen StartUp(Program& p) {
  PrepareStartUp(p);
  return TitleScreen;
}

Screen TitleScreen(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 3, 20, 10, 70);
  // DrawFrame leaves white on blue in force, so the text colour has to be chosen after it.
  UsePanelTextColour(p);
  WriteLinesAt(grid, {{6, CentredColumn("Lexivanta"), "Lexivanta"},
                      {7, CentredColumn(kVersionText), kVersionText}});
  // The tees land on the frame's side columns, 10 and 70, and 59 line characters fill the columns
  // between them.
  grid.Locate(18, 10);
  grid.WriteChar(glyph::kDoubleTeeRight);
  for (int column = 11; column <= 69; ++column) grid.WriteChar(glyph::kDoubleHorizontal);
  grid.WriteChar(glyph::kDoubleTeeLeft);
  WriteLineAt(grid, 19, 28, "Empuje <Enter> para empezar.");
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEnterKey) break;
    if (k == kEscKey) {
      grid.Clear();
      return kEndProgram;
    }
  }
  PrepareMainMenu(p);
  return MainMenu;
}

Screen MainMenu(Program& p) {
  // Every entry ends what an earlier task left open and clears both branch flags, so choice 3
  // leaves with neither set.
  p.files.CloseAll();
  p.printer.EndJob();
  p.shell.TestBranch = false;
  p.shell.FileBranch = false;
  Grid& grid = p.screen;
  DrawMenu(p, Colour::White, {6, 18, 15, 62},
           {{8, 25, "Quiere"},
            {10, 30, "<1> examinarse?"},
            {12, 30, "<2> manejar ficheros?"},
            {14, 30, "<3> escojer una impresora?"},
            {16, 30, "<Esc> parar?"}});
  grid.ShowCursor(false);
  for (;;) {
    Key k = p.WaitKey();
    if (k == "1") {
      p.shell.TestBranch = true;
      p.shell.FileBranch = false;
      return TestMenu;
    }
    if (k == "2") {
      p.shell.TestBranch = false;
      p.shell.FileBranch = true;
      return FileMenu;
    }
    if (k == "3") return PrinterMenu;
    if (k == kEscKey) {
      grid.Clear();
      return kEndProgram;
    }
  }
}

}  // namespace lexi
