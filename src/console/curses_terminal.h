#pragma once
// The real terminal, through ncursesw. The only code that includes curses.

#include <memory>

#include "console/terminal.h"

namespace lexi {

// Takes over the terminal (alternate screen, raw keys); the terminal is
// restored when the object is destroyed, and on every other way out (exit,
// a crash signal). Throws std::runtime_error when standard input and output
// are not a terminal curses can drive.
std::unique_ptr<Terminal> OpenCursesTerminal();

}  // namespace lexi
