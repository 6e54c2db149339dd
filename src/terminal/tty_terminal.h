#pragma once
// The real terminal: its description read through libtinfo, its tty put in
// raw modes, frames written by the frame writer. With terminfo_codes and
// the glyph and key look-ups, the only code that reads terminfo.

#include <memory>

#include "console/terminal.h"

namespace lexi {

// Takes over the terminal (raw keys now; the alternate screen with the
// first frame); the terminal is restored when the object is destroyed, and
// on every other way out (exit, a crash signal). Throws std::runtime_error,
// with the tty untouched, when standard input and output are not a terminal
// the program can drive: not a terminal, a terminal type without a
// description, or one that cannot place the cursor (such as "dumb").
std::unique_ptr<Terminal> OpenTtyTerminal();

}  // namespace lexi
