#pragma once
// Columns of text for a terminal: widths counted in characters, so that
// UTF-8 texts (accented letters, translated headers) line up.

#include <string>

namespace lexi::cli {

std::size_t CharacterCount(const std::string& utf8);
// The text followed by blanks up to `width` characters.
std::string PaddedText(const std::string& utf8, std::size_t width);
// Blanks, then the text, `width` characters in all.
std::string RightAlignedText(const std::string& utf8, std::size_t width);

}  // namespace lexi::cli
