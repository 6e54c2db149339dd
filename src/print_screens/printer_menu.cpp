#include "print_screens/printer_menu.h"

#include <string>

#include "console/cp437.h"
#include "shell/program.h"
#include "shell/screen_kit.h"
#include "start/start_up.h"

namespace lexi {

namespace {

// The printer code stored for a menu key: the menu lists the laser printer
// third and "any other printer" fourth, while their codes are 4 and 3.
int PrinterCodeForKey(const Key& k) {
  if (k == "1") return 1;
  if (k == "2") return 2;
  if (k == "3") return 4;
  if (k == "4") return 3;
  return 0;
}

void DrawPrinterMenu(Program& p) {
  DrawMenu(p, Colour::White, {5, 22, 12, 68},
           {{7, 17, "Escoja una opción:"_cp},
            {9, 27, "<1> IBM impresora o impresora "},
            {10, 31, "usando IBM simbolos."},
            {12, 27, "<2> Epson impresora usando"},
            {13, 31, "IBM simbolos."},
            {15, 27, "<3> Hewlett Packard impresora láser"_cp},
            {16, 31, "usando IBM simbolos."},
            {18, 27, "<4> otro modelo de impresora."},
            {20, 27, "<Esc> el menú mejor."_cp}});
}

// PRINTER.DTA is written afresh: the code as one digit and a line end.
void StorePrinterType(Program& p, int code) {
  p.files.Open(1, "PRINTER.DTA", FileMode::Output);
  p.files.WriteLine(1, std::to_string(code));
  p.shell.PrinterType = code;
  p.files.CloseAll();
}

}  // namespace

Screen PrinterMenu(Program& p) {
  DrawPrinterMenu(p);
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEscKey) return MainMenu;
    if (int code = PrinterCodeForKey(k); code != 0) {
      StorePrinterType(p, code);
      PrinterSelectedPanel(p);
      return MainMenu;
    }
  }
}

void PrinterSelectedPanel(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 8, 12, 24, 55);
  WriteAt(grid, 10, 32, "Printer selected.");
}

}  // namespace lexi
