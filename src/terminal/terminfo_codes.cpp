#include "terminal/terminfo_codes.h"

#include <curses.h>
#include <term.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <optional>

namespace lexi {
namespace {

bool Lacks(const char* capability) {
  return capability == nullptr || capability == reinterpret_cast<const char*>(-1) ||
         *capability == '\0';
}

std::string Code(const char* name) { return WithoutPadding(tigetstr(name)); }

bool Flag(const char* name) { return tigetflag(name) > 0; }

ColourDepth DepthOf(int colours, const std::string& setForeground,
                    const std::string& setBackground) {
  if (setForeground.empty() || setBackground.empty()) return ColourDepth::kNone;
  if (colours >= 16) return ColourDepth::kSixteen;
  if (colours >= 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

void LoadColours(OutputCodes& codes) {
  const std::string setForeground = Code("setaf");
  const std::string setBackground = Code("setab");
  const int colours = tigetnum("colors");
  codes.depth = DepthOf(colours, setForeground, setBackground);
  if (codes.depth == ColourDepth::kNone) return;
  const Palette palette = ChoosePalette(colours, Flag("RGB"), std::getenv("LEXIVANTA_COLOURS"));
  const int count = codes.depth == ColourDepth::kSixteen ? 16 : 8;
  for (int colour = 0; colour < count; ++colour) {
    const int value = PaletteColour(colour, palette);
    codes.foreground[colour] = WithoutPadding(tiparm(setForeground.c_str(), value));
    codes.background[colour] = WithoutPadding(tiparm(setBackground.c_str(), value));
  }
}

// A control with one count (ech, cuf, cub, hpa); empty when not listed.
std::function<std::string(int)> Counted(const char* name) {
  std::string code = Code(name);
  if (code.empty()) return {};
  return
      [code = std::move(code)](int count) { return WithoutPadding(tiparm(code.c_str(), count)); };
}

// cub, with cub1 for one column where it is shorter.
std::function<std::string(int)> MoveLeft() {
  std::function<std::string(int)> counted = Counted("cub");
  const std::string one = Code("cub1");
  if (one.empty()) return counted;
  return [counted = std::move(counted), one](int count) {
    return count == 1 ? one : counted ? counted(count) : std::string();
  };
}

// rep gives the character and what repeats it; the program uses what comes
// after the character, so that a character of several bytes (UTF-8) is
// repeated too. That needs rep of the usual form, the character first and
// then a control that does not depend on it; any other form is not used.
std::function<std::string(int)> RepeatLast() {
  std::string rep = Code("rep");
  if (rep.empty()) return {};
  const auto tail = [&rep](char character, int count) -> std::optional<std::string> {
    std::string text = WithoutPadding(tiparm(rep.c_str(), character, count));
    if (text.size() < 2 || text[0] != character) return std::nullopt;
    return text.substr(1);
  };
  for (int count : {2, 3, 80}) {
    const std::optional<std::string> a = tail('A', count);
    const std::optional<std::string> b = tail('B', count);
    if (!a || !b || *a != *b) return {};
  }
  return [rep = std::move(rep)](int count) {
    return WithoutPadding(tiparm(rep.c_str(), 'A', count)).substr(1);
  };
}

}  // namespace

std::string WithoutPadding(const char* capability) {
  std::string out;
  if (Lacks(capability)) return out;
  for (const char* s = capability; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      while (*s != '\0' && *s != '>') ++s;
      if (*s == '\0') break;
      continue;
    }
    out.push_back(*s);
  }
  return out;
}

OutputCodes LoadOutputCodes() {
  OutputCodes codes;
  codes.enterScreen = Code("smcup");
  codes.leaveScreen = Code("rmcup");
  codes.keypadNumeric = Code("rmkx");
  codes.enableLineDrawing = Code("enacs");
  codes.clear = Code("clear");
  codes.cursorHide = Code("civis");
  codes.cursorShow = Code("cnorm");
  codes.attributesOff = Code("sgr0");
  codes.bold = Code("bold");
  codes.reverse = Code("rev");
  codes.lineDrawingOn = Code("smacs");
  codes.lineDrawingOff = Code("rmacs");
  LoadColours(codes);
  codes.backgroundErase = Flag("bce");
  codes.lastCellScrolls = Flag("am") && !Flag("xenl");
  codes.moveTo = [cup = Code("cup")](int row, int column) {
    return WithoutPadding(tiparm(cup.c_str(), row, column));
  };
  codes.eraseCharacters = Counted("ech");
  codes.repeatLast = RepeatLast();
  codes.moveRight = Counted("cuf");
  codes.moveLeft = MoveLeft();
  codes.moveToColumn = Counted("hpa");
  // Without a clear of its own: home, then erase to the end of the screen.
  if (codes.clear.empty()) codes.clear = codes.moveTo(0, 0) + Code("ed");
  return codes;
}

GlyphBytesTable GlyphBytesOf(const GlyphTable& glyphs) {
  GlyphBytesTable table;
  for (int byte = 0; byte < 256; ++byte) {
    const ShownGlyph& glyph = glyphs[byte];
    GlyphBytes& bytes = table[byte];
    bytes.lineDrawing = glyph.lineDrawing;
    if (glyph.lineDrawing) {
      bytes.bytes.assign(1, static_cast<char>(glyph.character));
      continue;
    }
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(encoded, glyph.character, &state);
    bytes.bytes =
        length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(encoded, length);
  }
  return table;
}

}  // namespace lexi
