#pragma once
// The keys the terminal's own description (terminfo) lists, for the key
// decoder: what the terminal says its keys send wins over the decoder's
// built-in table of common sequences.

#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"

namespace lexi {

class KeyDecoder;

// Each key capability of the terminal set up by curses (kf1 ... kf12, the
// cursor and editing keys, the keypad's corners and centre, its Enter,
// Shift-Tab) that it has, as its bytes and the program's key.
std::vector<std::pair<std::string, Key>> ListedKeySequences();

// Adds them to `decoder`.
void AddListedKeys(KeyDecoder& decoder);

}  // namespace lexi
