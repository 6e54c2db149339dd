#pragma once
// Start-up, the title screen and the main menu.

#include "files/files.h"
#include "shell/hubs.h"
#include "shell/screen.h"

namespace lexi {

class Program;

void PrepareStartUp(Program& p);
// What the title screen sets up on Enter before the main menu: the printer
// type from PRINTER.DTA, the blank line.
void PrepareMainMenu(Program& p);
// Waits for Enter (on to the main menu) or Esc (the program ends).
Screen TitleScreen(Program& p);

// Seeds the random generator with the clock's whole seconds modulo 60.
void SeedRandom(Program& p);
// The printer type PRINTER.DTA holds; `printerType` when the file is missing
// or cannot be read. Closes all files.
int ReadPrinterType(WorkingFolder& files, int printerType);
// Sets PrinterType from PRINTER.DTA; leaves it as it is when the file is
// missing or cannot be read.
void ReadPrinterSettings(Program& p);

}  // namespace lexi
