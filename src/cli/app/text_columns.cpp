#include "cli/app/text_columns.h"

#include "console/utf8.h"

namespace lexi::cli {

std::string PaddedText(const std::string& utf8, std::size_t width) {
  const std::size_t count = utf8::CharacterCount(utf8);
  return count >= width ? utf8 : utf8 + std::string(width - count, ' ');
}

std::string RightAlignedText(const std::string& utf8, std::size_t width) {
  const std::size_t count = utf8::CharacterCount(utf8);
  return count >= width ? utf8 : std::string(width - count, ' ') + utf8;
}

}  // namespace lexi::cli
