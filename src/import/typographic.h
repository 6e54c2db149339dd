#pragma once
// Characters that word processors and spreadsheets put into texts where a
// list holds a plainer one (curly quotes, long dashes, the ellipsis, the
// non-breaking space), and the names of characters a list cannot hold, in
// words a teacher knows.

#include <string>
#include <string_view>
#include <vector>

namespace lexi::cli {

// One kind of typographic character met while folding a text.
enum class FoldedKind { Apostrophe, DoubleQuote, Dash, Ellipsis, NoBreakSpace };
inline constexpr int kFoldedKinds = 5;

// A UTF-8 text with every typographic character replaced by its plain form:
// ’ ‘ ‚ ′ as ', “ ” „ ″ as ", – — ‒ − as -, … as ..., a non-breaking (or
// narrow or thin) space as a blank. Each kind replaced is added to `kinds`
// (once). Bytes that are not UTF-8 stay as they are.
std::string FoldTypographic(std::string_view utf8, std::vector<FoldedKind>& kinds);

// "’ ‘ as '" and the like, for a warning about one kind.
std::string FoldedKindText(FoldedKind kind);

// A character's name for a message: "the euro sign €", "the letter Á (A
// with an acute accent)"; for characters without a name here, the
// character and its code ("the character ☺ (U+263A)").
std::string CharacterName(char32_t code);

}  // namespace lexi::cli
