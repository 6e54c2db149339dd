#pragma once
// The single-byte character sets teachers' files come in, and how likely a
// text decoded with one of them is to be Spanish and English words.

#include <string>
#include <string_view>

namespace lexi::cli {

enum class SingleByteSet { Windows1252, MacRoman, Latin1 };

// The bytes as UTF-8 by the set; a code the set leaves unused becomes the
// control character of the same number.
std::string FromSingleBytes(std::string_view bytes, SingleByteSet set);

// What makes a decoded text unlikely to be words of a vocabulary list.
struct Oddness {
  // Punctuation or symbols standing between two letters ("ni–o", "d’a"; an
  // English contraction such as "it’s" does not count).
  int brokenWords = 0;
  int firstBrokenLine = 0;
  std::string firstBrokenWord;
  // Characters outside ASCII that are neither the letters of Spanish nor the
  // typographic characters word processors put in (·, È, ˙, ...).
  int unusual = 0;

  // Lower is likelier: a broken word weighs more than an unusual character.
  int Score() const { return 3 * brokenWords + unusual; }
};

Oddness OddnessOf(std::string_view utf8);

}  // namespace lexi::cli
