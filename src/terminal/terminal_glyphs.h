#pragma once
// How the terminal shows each CP437 byte of the grid. The locale is the only
// word on the terminal's character set: a glyph the locale's character set
// holds is shown as itself (in a UTF-8 locale, all of them); a line, corner
// or block it lacks comes from the terminal's own line-drawing set (double
// lines where the terminal has them, else single ones); a letter it lacks
// is shown as its plain letter (á as a, ñ as n, ¿ as ?). The choice is pure
// table work, apart from TerminalGlyphs, which asks the locale and the
// terminal's description.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace lexi {

// A glyph of the terminal's line-drawing set (the VT100 one and its
// extensions).
enum class LinePiece : std::uint8_t {
  kNone,
  kHorizontal,
  kVertical,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kTeeRight,  // ├: the line goes on to the right
  kTeeLeft,   // ┤
  kTeeDown,   // ┬
  kTeeUp,     // ┴
  kCross,
  // Not lines, but in the same set on most terminals.
  kShade,
  kBlock,
  kDegree,
  kPlusMinus,
  kBullet,
  kLessEqual,
  kGreaterEqual,
  kPound,
  kArrowLeft,
  kArrowRight,
  kArrowUp,
  kArrowDown,
  kDiamond,
};

// What stands for a byte's glyph when the locale's character set lacks it:
// a piece of the line-drawing set when the terminal has that piece, else
// the plain ASCII character.
struct GlyphStandIn {
  LinePiece piece = LinePiece::kNone;
  bool doubled = false;  // a double line (or a corner or tee with a double part)
  char plain = ' ';
};

GlyphStandIn StandInFor(std::uint8_t byte);

// What is written for one byte: a character of the locale, or (when
// `lineDrawing`) the character that selects a glyph of the terminal's
// line-drawing set.
struct ShownGlyph {
  wchar_t character = L' ';
  bool lineDrawing = false;
  bool operator==(const ShownGlyph&) const = default;
};

using GlyphTable = std::array<ShownGlyph, 256>;

// What the glyph choice needs to know of the locale and the terminal.
struct GlyphSources {
  // Whether the locale's character set holds a character, one column wide.
  std::function<bool(char32_t)> localeHolds;
  // The terminal's glyph for a piece of its line-drawing set; nothing when
  // the terminal has no such piece. Double lines are asked for only when
  // `hasDoubleLines`; otherwise their single counterparts stand in.
  std::function<std::optional<ShownGlyph>(LinePiece, bool doubled)> linePiece;
  bool hasDoubleLines = false;
};

GlyphTable ChooseGlyphs(const GlyphSources& sources);

// Whether the current locale's character set holds `code` as one character
// of one column.
bool LocaleHolds(char32_t code);

// The glyphs for the current locale and the terminal description set up
// (setupterm).
GlyphTable TerminalGlyphs();

}  // namespace lexi
