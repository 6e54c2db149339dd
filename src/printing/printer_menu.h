#pragma once

#include "shell/screen.h"

namespace lexi {

class Program;

// The choice of printer type, stored in PRINTER.DTA.
Screen PrinterMenu(Program& p);

}  // namespace lexi
