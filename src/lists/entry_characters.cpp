/*
 * Decides which CP437 bytes may be typed into a vocabulary text and which letters the function
 * keys give. The legend and the key lookup read the same table, so the bottom line shows what the
 * keys really type.
 */
#include "lists/entry_characters.h"

#include <array>
#include <string>

#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

// Fn has index n - 1, so F1 gives 160 and F8 gives 168. Both readers below have the bound 8
// written out and must change with the size.
static constexpr std::array<std::uint8_t, 8> kFunctionKeyLetters = {160, 130, 161, 162,
                                                                    163, 129, 164, 168};

static bool IsSharedCharacter(std::uint8_t ch) {
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
  switch (ch) {
    case ' ':
    case '.':
    case ';':
    case '?':
    case '-':
    case '(':
    case ')': return true;
    default: return false;
  }
}

bool IsEnglishCharacter(std::uint8_t ch) { return ch == '\'' || IsSharedCharacter(ch); }

bool IsSpanishCharacter(std::uint8_t ch) { return IsSharedCharacter(ch); }

std::optional<std::uint8_t> FunctionKeyLetter(const Key& k) {
  int n = FunctionKeyNumber(k);
  if (n < 1 || n > 8) return std::nullopt;
  return kFunctionKeyLetters[static_cast<std::size_t>(n - 1)];
}

void AccentKeyLegend(Program& p) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::Black, Colour::Cyan);
  grid.Locate(24, 2);
  grid.WriteBlanks(78);
  grid.Locate(24, 5);
  for (int n = 1; n <= 8; ++n) {
    std::string item = (n == 1 ? "" : "   ") + std::string("<F") + std::to_string(n) + ">=";
    // A single CP437 byte, not UTF-8.
    item.push_back(static_cast<char>(kFunctionKeyLetters[static_cast<std::size_t>(n - 1)]));
    grid.Write(item);
  }
  UsePanelTextColour(p);
}

}  // namespace lexi
