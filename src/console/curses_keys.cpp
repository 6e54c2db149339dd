/*
 * Maps curses input to program keys by two routes, one for curses key codes and one for
 * characters. The two number ranges overlap, so the caller's flag must pick the route.
 */
#include "console/curses_keys.h"

#include <curses.h>

#include "console/cp437.h"

namespace lexi {
namespace {

struct ExtendedKeyCode {
  int cursesCode;
  int scanCode;
};

// The keypad's corner keys (KEY_A1 ...) are what some terminals send for the
// numeric keypad with Num Lock off.
constexpr ExtendedKeyCode kExtendedKeys[] = {
    {KEY_F(11), key::kF11},     {KEY_F(12), key::kF12},      {KEY_HOME, key::kHome},
    {KEY_A1, key::kHome},       {KEY_UP, key::kUp},          {KEY_PPAGE, key::kPageUp},
    {KEY_A3, key::kPageUp},     {KEY_LEFT, key::kLeft},      {KEY_RIGHT, key::kRight},
    {KEY_END, key::kEnd},       {KEY_C1, key::kEnd},         {KEY_DOWN, key::kDown},
    {KEY_NPAGE, key::kPageDown}, {KEY_C3, key::kPageDown},   {KEY_IC, key::kInsert},
    {KEY_DC, key::kDelete},
};

std::optional<Key> TranslateKeyCode(int code) {
  if (code == KEY_ENTER) return kEnterKey;
  if (code == KEY_BACKSPACE) return kBackspaceKey;
  // KEY_F codes are consecutive, so subtracting KEY_F(0) leaves the key's number, 3 for F3. F11
  // and F12 come from the table.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return FunctionKey(code - KEY_F(0));
  for (const ExtendedKeyCode& k : kExtendedKeys)
    if (k.cursesCode == code) return ExtendedKey(k.scanCode);
  return std::nullopt;
}

std::optional<Key> TranslateCharacter(int code) {
  // Enter and Backspace are tested before the general control range, which would pass LF on as 10
  // instead of Enter.
  if (code == '\r' || code == '\n') return kEnterKey;
  if (code == 127 || code == key::kBackspace) return kBackspaceKey;
  // Code 0 would look like the first half of an extended key.
  if (code > 0 && code < 32) return CharKey(static_cast<char>(code));
  if (code < 0) return std::nullopt;
  // Code 0 also ends up here and gives no key. A typed ñ, Unicode 241, becomes byte 164.
  std::optional<std::uint8_t> byte = UnicodeToCp437(static_cast<char32_t>(code));
  if (!byte) return std::nullopt;
  return CharKey(static_cast<char>(*byte));
}

}  // namespace

std::optional<Key> TranslateCursesKey(int code, bool isKeyCode) {
  return isKeyCode ? TranslateKeyCode(code) : TranslateCharacter(code);
}

}  // namespace lexi
