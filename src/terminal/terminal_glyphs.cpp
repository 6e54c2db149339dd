#include "terminal/terminal_glyphs.h"

#include <curses.h>
#include <term.h>

#include <climits>
#include <cwchar>
#include <string_view>

#include "console/cp437.h"

namespace lexi {
namespace {

// The plain ASCII character of every byte outside printable ASCII, in CP437
// order: letters lose their accents, lines and blocks become + - | = #, and
// other symbols the nearest ASCII sign.
constexpr std::string_view kPlainLow =
    " oo*****#o#oo***"   // 00: (blank) ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "><|!PS-|^v><L-^v";  // 10: ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
constexpr char kPlainHouse = '^';  // 7F: ⌂
constexpr std::string_view kPlainHigh =
    "CueaaaaceeeiiiAA"  // 80: Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"  // 90: É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--//!<>"  // A0: á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    ":##|++++++|+++++"  // B0: ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"  // C0: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#####"  // D0: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "asGpSsutFOOd8fen"  // E0: α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><()/~o..vn2# ";  // F0: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ (no-break blank)
static_assert(kPlainLow.size() == 32 && kPlainHigh.size() == 128);

struct PieceOfByte {
  std::uint8_t byte;
  LinePiece piece;
  bool doubled;
};

using P = LinePiece;

// The bytes the terminal's line-drawing set can show. Corners and tees that
// mix single and double lines have no piece of their own there: they are
// drawn with single lines.
constexpr PieceOfByte kPieces[] = {
    {0x04, P::kDiamond, false},     {0x07, P::kBullet, false},     {0x18, P::kArrowUp, false},
    {0x19, P::kArrowDown, false},   {0x1A, P::kArrowRight, false}, {0x1B, P::kArrowLeft, false},
    {0x9C, P::kPound, false},       {0xB0, P::kShade, false},      {0xB1, P::kShade, false},
    {0xB2, P::kShade, false},       {0xB3, P::kVertical, false},   {0xB4, P::kTeeLeft, false},
    {0xB5, P::kTeeLeft, false},     {0xB6, P::kTeeLeft, false},    {0xB7, P::kTopRight, false},
    {0xB8, P::kTopRight, false},    {0xB9, P::kTeeLeft, true},     {0xBA, P::kVertical, true},
    {0xBB, P::kTopRight, true},     {0xBC, P::kBottomRight, true}, {0xBD, P::kBottomRight, false},
    {0xBE, P::kBottomRight, false}, {0xBF, P::kTopRight, false},   {0xC0, P::kBottomLeft, false},
    {0xC1, P::kTeeUp, false},       {0xC2, P::kTeeDown, false},    {0xC3, P::kTeeRight, false},
    {0xC4, P::kHorizontal, false},  {0xC5, P::kCross, false},      {0xC6, P::kTeeRight, false},
    {0xC7, P::kTeeRight, false},    {0xC8, P::kBottomLeft, true},  {0xC9, P::kTopLeft, true},
    {0xCA, P::kTeeUp, true},        {0xCB, P::kTeeDown, true},     {0xCC, P::kTeeRight, true},
    {0xCD, P::kHorizontal, true},   {0xCE, P::kCross, true},       {0xCF, P::kTeeUp, false},
    {0xD0, P::kTeeUp, false},       {0xD1, P::kTeeDown, false},    {0xD2, P::kTeeDown, false},
    {0xD3, P::kBottomLeft, false},  {0xD4, P::kBottomLeft, false}, {0xD5, P::kTopLeft, false},
    {0xD6, P::kTopLeft, false},     {0xD7, P::kCross, false},      {0xD8, P::kCross, false},
    {0xD9, P::kBottomRight, false}, {0xDA, P::kTopLeft, false},    {0xDB, P::kBlock, false},
    {0xDC, P::kBlock, false},       {0xDD, P::kBlock, false},      {0xDE, P::kBlock, false},
    {0xDF, P::kBlock, false},       {0xF1, P::kPlusMinus, false},  {0xF2, P::kGreaterEqual, false},
    {0xF3, P::kLessEqual, false},   {0xF8, P::kDegree, false},     {0xF9, P::kBullet, false},
    {0xFA, P::kBullet, false},      {0xFE, P::kBlock, false},
};

char PlainOf(std::uint8_t byte) {
  if (byte < 32) return kPlainLow[byte];
  if (byte == 127) return kPlainHouse;
  if (byte < 128) return static_cast<char>(byte);
  return kPlainHigh[byte - 128];
}

// The VT100 name of a piece of the line-drawing set (double lines by the
// names PC-like terminals list them under); 0 for none.
char VtName(LinePiece piece, bool doubled) {
  switch (piece) {
    case P::kHorizontal: return doubled ? 'R' : 'q';
    case P::kVertical: return doubled ? 'Y' : 'x';
    case P::kTopLeft: return doubled ? 'C' : 'l';
    case P::kTopRight: return doubled ? 'B' : 'k';
    case P::kBottomLeft: return doubled ? 'D' : 'm';
    case P::kBottomRight: return doubled ? 'A' : 'j';
    case P::kTeeRight: return doubled ? 'F' : 't';
    case P::kTeeLeft: return doubled ? 'G' : 'u';
    case P::kTeeDown: return doubled ? 'I' : 'w';
    case P::kTeeUp: return doubled ? 'H' : 'v';
    case P::kCross: return doubled ? 'E' : 'n';
    case P::kShade: return 'a';
    case P::kBlock: return '0';
    case P::kDegree: return 'f';
    case P::kPlusMinus: return 'g';
    case P::kBullet: return '~';
    case P::kLessEqual: return 'y';
    case P::kGreaterEqual: return 'z';
    case P::kPound: return '}';
    case P::kArrowLeft: return ',';
    case P::kArrowRight: return '+';
    case P::kArrowUp: return '-';
    case P::kArrowDown: return '.';
    case P::kDiamond: return '`';
    case P::kNone: break;
  }
  return 0;
}

// The piece as the terminal draws it: its description's acsc pairs each
// VT100 name with the character that selects the glyph in its line-drawing
// set. A piece it does not list is missing, so that the program's plain
// characters (= for a double line) stand in instead.
std::optional<ShownGlyph> TerminalPiece(LinePiece piece, bool doubled) {
  const char name = VtName(piece, doubled);
  const char* pairs = tigetstr("acsc");
  if (name == 0 || pairs == nullptr || pairs == reinterpret_cast<const char*>(-1))
    return std::nullopt;
  for (std::size_t i = 0; pairs[i] != '\0' && pairs[i + 1] != '\0'; i += 2)
    if (pairs[i] == name)
      return ShownGlyph{static_cast<wchar_t>(static_cast<unsigned char>(pairs[i + 1])), true};
  return std::nullopt;
}

constexpr LinePiece kLines[] = {P::kHorizontal, P::kVertical,    P::kTopLeft,  P::kTopRight,
                                P::kBottomLeft, P::kBottomRight, P::kTeeRight, P::kTeeLeft,
                                P::kTeeDown,    P::kTeeUp,       P::kCross};

// Double lines are used only when the terminal has every double piece, so
// that one frame never mixes double pieces with single stand-ins.
bool TerminalHasDoubleLines() {
  for (LinePiece piece : kLines)
    if (!TerminalPiece(piece, true)) return false;
  return true;
}

}  // namespace

GlyphStandIn StandInFor(std::uint8_t byte) {
  GlyphStandIn standIn;
  standIn.plain = PlainOf(byte);
  for (const PieceOfByte& entry : kPieces)
    if (entry.byte == byte) {
      standIn.piece = entry.piece;
      standIn.doubled = entry.doubled;
    }
  return standIn;
}

GlyphTable ChooseGlyphs(const GlyphSources& sources) {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    const char32_t code = Cp437ToUnicode(b);
    if (sources.localeHolds(code)) {
      table[b] = ShownGlyph{static_cast<wchar_t>(code), false};
      continue;
    }
    const GlyphStandIn standIn = StandInFor(b);
    std::optional<ShownGlyph> piece;
    if (standIn.piece != LinePiece::kNone)
      piece = sources.linePiece(standIn.piece, standIn.doubled && sources.hasDoubleLines);
    table[b] = piece ? *piece : ShownGlyph{static_cast<wchar_t>(standIn.plain), false};
  }
  return table;
}

bool LocaleHolds(char32_t code) {
  const auto wide = static_cast<wchar_t>(code);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, wide, &state) != static_cast<std::size_t>(-1) && wcwidth(wide) == 1;
}

GlyphTable TerminalGlyphs() {
  return ChooseGlyphs({LocaleHolds, TerminalPiece, TerminalHasDoubleLines()});
}

}  // namespace lexi
