// What the curses backend makes of each keyboard input.
#include "console/curses_keys.h"

#include "console/cp437.h"

// Feeds characters and curses key codes to TranslateCursesKey and compares the Key that comes
// back, or its absence. A table covers the single inputs, and two loops then check whole ranges by
// going through FunctionKeyNumber and Cp437ToUnicode. The define has to stand before curses.h,
// since that header reads it when deciding whether to declare its wide-character parts.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lexi {
namespace {

// The flag decides how code is read: false means a Unicode character, true a curses KEY_ code. An
// empty expected value means that the input yields no key at all.
struct KeyCase {
  const char* name;
  int code;
  bool isKeyCode;
  std::optional<Key> expected;
};

Key Ext(int scan) { return ExtendedKey(scan); }

// Characters arrive as Unicode and leave as CP437 bytes: 0x00F1 becomes 0xA4. The number alone is
// ambiguous, which is why the flag matters: KEY_UP is 259, or 0x103, and gives scan code 72 as a
// key code but nothing as the character U+0103. F1 to F10 follow 58 + n, yet F11 and F12 jump to
// 133 and 134, so that formula must not be extended. The keypad corners share the scan codes of
// Home, Page Up, End and Page Down.
const KeyCase kKeyCases[] = {
    // Characters.
    {"digit", '7', false, Key("7")},
    {"letter", 'q', false, Key("q")},
    {"capital", 'Q', false, Key("Q")},
    {"blank", ' ', false, Key(" ")},
    {"tilde", '~', false, Key("~")},
    {"n tilde", 0x00F1, false, Key("\xA4")},
    {"capital n tilde", 0x00D1, false, Key("\xA5")},
    {"a acute", 0x00E1, false, Key("\xA0")},
    {"u diaeresis", 0x00FC, false, Key("\x81")},
    {"inverted question mark", 0x00BF, false, Key("\xA8")},
    {"box drawing", 0x2550, false, Key("\xCD")},
    {"euro sign has no byte", 0x20AC, false, std::nullopt},
    {"cjk has no byte", 0x4E2D, false, std::nullopt},
    {"C1 control has no byte", 0x0085, false, std::nullopt},
    // Control characters.
    {"carriage return", '\r', false, kEnterKey},
    {"line feed", '\n', false, kEnterKey},
    {"escape", 27, false, kEscKey},
    {"delete is backspace", 127, false, kBackspaceKey},
    {"ctrl-h is backspace", 8, false, kBackspaceKey},
    {"tab", 9, false, Key("\t")},
    {"ctrl-a", 1, false, Key("\x01")},
    {"ctrl-c is a key", 3, false, Key("\x03")},
    {"ctrl-z", 26, false, Key("\x1A")},
    {"nul would look like an extended key", 0, false, std::nullopt},
    // Curses key codes.
    {"keypad enter", KEY_ENTER, true, kEnterKey},
    {"backspace key", KEY_BACKSPACE, true, kBackspaceKey},
    {"F1", KEY_F(1), true, Ext(59)},
    {"F2", KEY_F(2), true, Ext(60)},
    {"F8", KEY_F(8), true, Ext(66)},
    {"F10", KEY_F(10), true, Ext(68)},
    {"F11", KEY_F(11), true, Ext(133)},
    {"F12", KEY_F(12), true, Ext(134)},
    {"home", KEY_HOME, true, Ext(71)},
    {"up", KEY_UP, true, Ext(72)},
    {"page up", KEY_PPAGE, true, Ext(73)},
    {"left", KEY_LEFT, true, Ext(75)},
    {"right", KEY_RIGHT, true, Ext(77)},
    {"end", KEY_END, true, Ext(79)},
    {"down", KEY_DOWN, true, Ext(80)},
    {"page down", KEY_NPAGE, true, Ext(81)},
    {"insert", KEY_IC, true, Ext(82)},
    {"delete", KEY_DC, true, Ext(83)},
    {"keypad home", KEY_A1, true, Ext(71)},
    {"keypad page up", KEY_A3, true, Ext(73)},
    {"keypad end", KEY_C1, true, Ext(79)},
    {"keypad page down", KEY_C3, true, Ext(81)},
    {"resize is not a key", KEY_RESIZE, true, std::nullopt},
    {"mouse is not a key", KEY_MOUSE, true, std::nullopt},
    {"shift-F1 (F13) is unknown", KEY_F(13), true, std::nullopt},
    {"keypad centre is unknown", KEY_B2, true, std::nullopt},
    {"shift-tab is unknown", KEY_BTAB, true, std::nullopt},
    // A key code is never read as a character and the other way round.
    {"code 0x41 as a key code", 0x41, true, std::nullopt},
    {"KEY_UP's number as a character (U+0103)", KEY_UP, false, std::nullopt},
};

TEST(CursesKeys, TranslatesEveryInputOfTheTable) {
  for (const KeyCase& c : kKeyCases) {
    // Adds the row's name to a failure message; the loop goes on, so one run reports every wrong
    // row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TranslateCursesKey(c.code, c.isKeyCode), c.expected);
  }
}

TEST(CursesKeys, FunctionKeysOneToTenAreConsecutiveScanCodes) {
  for (int n = 1; n <= 10; ++n) {
    std::optional<Key> k = TranslateCursesKey(KEY_F(n), true);
    // Must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(k.has_value()) << "F" << n;
    EXPECT_EQ(FunctionKeyNumber(*k), n);
  }
}

TEST(CursesKeys, EveryCp437CharacterTypedArrivesAsItsByte) {
  // Starts at 32 because lower codes are control characters, handled as keys of their own.
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;  // the delete key is Backspace
    const char32_t code = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    std::optional<Key> k = TranslateCursesKey(static_cast<int>(code), false);
    ASSERT_TRUE(k.has_value()) << byte;
    // Builds a string of one character. For byte 164 the loop types U+00F1 and expects the single
    // byte 0xA4 back.
    EXPECT_EQ(*k, Key(1, static_cast<char>(byte))) << byte;
  }
}

}  // namespace
}  // namespace lexi
