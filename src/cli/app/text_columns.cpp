#include "cli/app/text_columns.h"

#include <algorithm>

namespace lexi::cli {

std::size_t CharacterCount(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PaddedText(const std::string& utf8, std::size_t width) {
  const std::size_t count = CharacterCount(utf8);
  return count >= width ? utf8 : utf8 + std::string(width - count, ' ');
}

std::string RightAlignedText(const std::string& utf8, std::size_t width) {
  const std::size_t count = CharacterCount(utf8);
  return count >= width ? utf8 : std::string(width - count, ' ') + utf8;
}

}  // namespace lexi::cli
