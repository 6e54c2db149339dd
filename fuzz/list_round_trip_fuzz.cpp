// Lists as the program writes them load back as they were written. The input
// is cut at commas into texts; each keeps only the characters the word entry
// editor accepts on its side (at most 32), and consecutive texts make pairs.
// The pairs are appended record by record, as a new list is, and LoadList
// must give every pair back, without its leading and trailing blanks; a list
// of more than 200 pairs is refused for the file menu.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "lists/entry_characters.h"
#include "lists/list_file.h"
#include "state/word_table.h"

namespace {

constexpr std::size_t kLongestText = 32;
constexpr std::size_t kMostPairs = 260;

bool IsAccentedLetter(std::uint8_t ch) {
  for (int n = 1; n <= 8; ++n) {
    if (lexi::FunctionKeyLetter(lexi::FunctionKey(n)) == ch) return true;
  }
  return false;
}

bool Accepted(std::uint8_t ch, bool english) {
  return english ? lexi::IsEnglishCharacter(ch)
                 : lexi::IsSpanishCharacter(ch) || IsAccentedLetter(ch);
}

std::string WithoutOuterBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The texts of the input: English, Spanish, English ... each 1 to 32
// accepted characters (a text with none is left out).
std::vector<std::string> Texts(std::string_view input) {
  std::vector<std::string> texts;
  std::string text;
  auto finish = [&] {
    if (!text.empty()) texts.push_back(text);
    text.clear();
  };
  for (char c : input) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (c == ',') {
      finish();
    } else if (Accepted(ch, texts.size() % 2 == 0) && text.size() < kLongestText) {
      text += c;
    }
  }
  finish();
  if (texts.size() % 2 != 0) texts.pop_back();
  if (texts.size() > 2 * kMostPairs) texts.resize(2 * kMostPairs);
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::vector<std::string> texts = Texts(fuzz::Bytes(data, size));
  const int pairs = static_cast<int>(texts.size() / 2);

  fuzz::FuzzProgram rig;
  Program& p = rig.program;
  p.files.Open(kListFile, "esl7.DAT", FileMode::Output);
  for (int i = 0; i < pairs; ++i) AppendRecord(p.files, kListFile, texts[2 * i], texts[2 * i + 1]);
  p.files.CloseAll();

  p.lists.ListNumberText = "7";
  const bool refused = fuzz::LoadListRefused(p);
  FUZZ_REQUIRE(!p.files.AnyOpen());
  FUZZ_REQUIRE(refused == (pairs > kMaxPairs));
  if (refused) return 0;
  FUZZ_REQUIRE(p.lists.ListCount == pairs);
  for (int i = 1; i <= pairs; ++i) {
    FUZZ_REQUIRE(p.lists.ListEnglish.At(i) == WithoutOuterBlanks(texts[2 * i - 2]));
    FUZZ_REQUIRE(p.lists.ListSpanish.At(i) == WithoutOuterBlanks(texts[2 * i - 1]));
  }
  return 0;
}
