#pragma once

#include "shell/screen.h"

namespace lexi {

class Program;

// The choice of printer type, stored in PRINTER.DTA; always back to the main
// menu.
Screen PrinterMenu(Program& p);
// The short notice after a choice; it stays only until the next screen draws.
void PrinterSelectedPanel(Program& p);

}  // namespace lexi
