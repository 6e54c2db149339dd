#pragma once
// The real terminal, through ncursesw. The only code that includes curses.

#include <memory>

#include "console/terminal.h"

namespace lexi {

// Takes over the terminal (alternate screen, raw keys); the terminal is
// restored when the object is destroyed, and on every other way out (exit,
// a crash signal). Throws std::runtime_error, with the tty untouched, when
// standard input and output are not a terminal curses can drive: not a
// terminal, a terminal type without a description, or one that cannot
// place the cursor (such as "dumb").
std::unique_ptr<Terminal> OpenCursesTerminal();

}  // namespace lexi
