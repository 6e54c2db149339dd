#include "terminal/attribute_controls.h"

namespace lexi {
namespace {

constexpr char kEsc = '\x1B';

struct Split {
  std::string selections;                    // the character-set selections, in order
  std::vector<std::string_view> parameters;  // of each SGR sequence, in order
};

bool IsParameter(char c) { return (c >= '0' && c <= '9') || c == ';' || c == ':'; }

// Adds the controls of `piece` to `split`; false when it holds anything
// else.
bool SplitPiece(std::string_view piece, Split& split) {
  std::size_t at = 0;
  while (at < piece.size()) {
    const char c = piece[at];
    if (c == '\x0E' || c == '\x0F') {
      split.selections.push_back(c);
      ++at;
      continue;
    }
    if (c != kEsc || at + 1 >= piece.size()) return false;
    const char kind = piece[at + 1];
    if ((kind == '(' || kind == ')') && at + 2 < piece.size()) {
      split.selections.append(piece.substr(at, 3));
      at += 3;
      continue;
    }
    if (kind != '[') return false;
    std::size_t end = at + 2;
    while (end < piece.size() && IsParameter(piece[end])) ++end;
    if (end >= piece.size() || piece[end] != 'm') return false;
    split.parameters.push_back(piece.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return true;
}

std::string Concatenated(const std::vector<std::string_view>& pieces) {
  std::string out;
  for (std::string_view piece : pieces) out.append(piece);
  return out;
}

}  // namespace

std::string JoinAttributeControls(const std::vector<std::string_view>& pieces) {
  Split split;
  for (std::string_view piece : pieces)
    if (!SplitPiece(piece, split)) return Concatenated(pieces);
  if (split.parameters.size() < 2) return Concatenated(pieces);
  std::string out = std::move(split.selections);
  out += kEsc;
  out += '[';
  for (std::size_t i = 0; i < split.parameters.size(); ++i) {
    if (i > 0) out += ';';
    // No parameters is the reset, 0, which needs saying among others.
    out.append(split.parameters[i].empty() ? std::string_view("0") : split.parameters[i]);
  }
  out += 'm';
  return out;
}

}  // namespace lexi
