// LoadList over arbitrary bytes in a list file: it either loads at most 200
// pairs or refuses the list for the file menu, and leaves no file open.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "results/test_menu.h"
#include "shell/word_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::PutScratchFile("esl1.DAT", bytes);
  fuzz::FuzzProgram rig;
  Program& p = rig.program;
  p.lists.ListNumberText = "1";
  p.lists.ListCount = -1;

  bool refused = false;
  try {
    LoadList(p);
  } catch (const ScreenJump& jump) {
    // Only a list longer than the tables goes back, to the file menu.
    FUZZ_REQUIRE(jump.next == Screen(FileMenu));
    refused = true;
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

  // Every pair read is a pair of fields: no separator inside an unquoted
  // text, and nothing past the end of the file.
  std::size_t textBytes = 0;
  for (int i = 1; i <= count; ++i) {
    for (const std::string* text : {&p.lists.ListEnglish[i], &p.lists.ListSpanish[i]}) {
      FUZZ_REQUIRE(text->find('\x1a') == std::string::npos);
      textBytes += text->size();
    }
  }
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
