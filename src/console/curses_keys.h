#pragma once
// Turns what curses reads from the keyboard into the program's key strings.

#include <optional>

#include "console/keys.h"

namespace lexi {

// `code` is what wget_wch delivered: a curses key code when `isKeyCode`
// (wget_wch returned KEY_CODE_YES), otherwise a Unicode character.
// Enter (CR, LF, the keypad's Enter) becomes 13, Backspace (127, 8, the
// curses backspace key) 8, other control characters their own code; a
// character arrives as its CP437 byte; function, cursor and editing keys as
// code 0 and their scan code. Everything else (characters without a CP437
// byte, keys the program has no use for, the resize notice) is nothing.
std::optional<Key> TranslateCursesKey(int code, bool isKeyCode);

}  // namespace lexi
