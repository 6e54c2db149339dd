// LoadList over arbitrary bytes in a list file: it either loads at most 200
// pairs or refuses the list for the file menu, and leaves no file open.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/field_reader.h"
#include "fuzz_support.h"
#include "lists/list_file.h"
#include "state/word_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  fuzz::FuzzProgram rig("esl1.DAT", fuzz::Bytes(data, size));
  Program& p = rig.program;
  p.lists.ListNumberText = "1";
  p.lists.ListCount = -1;

  bool refused = false;
  try {
    refused = fuzz::LoadListRefused(p);
  } catch (const ErrorRaised& e) {
    // A field past the reader's bound: the file is no list, for the trap's
    // no-such-file panel.
    FUZZ_REQUIRE(e.number() == error::kNotAListFile);
    return 0;
  }
  const int count = p.lists.ListCount;
  FUZZ_REQUIRE(p.lists.ListFileName == "esl1.DAT");
  FUZZ_REQUIRE(!p.files.AnyOpen());
  FUZZ_REQUIRE(count >= 0 && count <= kMaxPairs);
  // A pair takes two bytes at least (a separator and one more byte).
  FUZZ_REQUIRE(static_cast<std::size_t>(count) <= size / 2);
  // The refusal shows its panel and waits for Enter once; a load never waits.
  FUZZ_REQUIRE(rig.terminal.waits == (refused ? 1 : 0));
  if (refused) FUZZ_REQUIRE(count == kMaxPairs);

  // The tables hold the file's pairs in order, as ReadPair gives them, and
  // nothing from past the end of the file.
  p.files.Open(kListFile, "esl1.DAT", FileMode::Input);
  std::size_t textBytes = 0;
  for (int i = 1; i <= count; ++i) {
    const std::optional<WordPair> pair = ReadPair(p.files, kListFile);
    FUZZ_REQUIRE(pair && pair->english == p.lists.ListEnglish.At(i) &&
                 pair->spanish == p.lists.ListSpanish.At(i));
    for (const std::string* text : {&pair->english, &pair->spanish}) {
      FUZZ_REQUIRE(text->find('\x1a') == std::string::npos);
      FUZZ_REQUIRE(text->size() <= FieldReader::kLongestField);
      textBytes += text->size();
    }
  }
  if (!refused) FUZZ_REQUIRE(!ReadPair(p.files, kListFile));
  p.files.CloseAll();
  FUZZ_REQUIRE(textBytes <= size);
  // The panel's running count ends with the number of pairs loaded.
  if (count > 0 && !refused) {
    const std::string digits = std::to_string(count);
    std::string shown;
    for (std::size_t c = 0; c < digits.size(); ++c) {
      shown += static_cast<char>(p.screen.At(11, 47 + static_cast<int>(c)).ch);
    }
    FUZZ_REQUIRE(shown == digits);
  }
  return 0;
}
