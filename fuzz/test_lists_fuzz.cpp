// The test loader over arbitrary bytes: the input, cut at NUL bytes, is the
// content of lists 1, 2 and 3, and the list-range screen loads lists 1 to 3.
// The tables must then hold exactly the pairs of the three files in order,
// as ReadPair gives them; a test starts with 4 to 200 pairs, and otherwise
// the right panel is shown. The loader stops at a 201st record as soon as it
// begins, so after 200 pairs any further byte (a blank, a field without its
// partner) is refused as too many pairs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exam/question_cycle.h"
#include "files/files.h"
#include "fuzz_support.h"
#include "lists/list_file.h"
#include "results/test_menu.h"
#include "state/word_table.h"

namespace {

constexpr int kLists = 3;

struct ListsRead {
  std::vector<lexi::WordPair> pairs;
  bool moreAfterTheMost = false;  // a byte before the end after the 200th pair
  bool notAList = false;          // a field past the reader's bound
};

// The pairs of the three lists, read one after the other, up to a field past
// the reader's bound.
ListsRead PairsOfLists(lexi::WorkingFolder& files) {
  ListsRead read;
  try {
    for (int n = 1; n <= kLists; ++n) {
      files.Open(lexi::kListFile, lexi::ListFileNameForNumber(n), lexi::FileMode::Input);
      for (;;) {
        if (read.pairs.size() >= lexi::kMaxPairs && !files.AtEnd(lexi::kListFile)) {
          read.moreAfterTheMost = true;
        }
        std::optional<lexi::WordPair> pair = lexi::ReadPair(files, lexi::kListFile);
        if (!pair) break;
        read.pairs.push_back(std::move(*pair));
      }
      files.CloseAll();
    }
  } catch (const lexi::ErrorRaised& e) {
    FUZZ_REQUIRE(e.number() == lexi::error::kNotAListFile);
    read.notAList = true;
    files.CloseAll();
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  std::string_view input = fuzz::Bytes(data, size);
  for (int n = 1; n <= kLists; ++n) {
    const std::size_t cut = n < kLists ? input.find('\0') : std::string_view::npos;
    fuzz::PutScratchFile(ListFileNameForNumber(n), input.substr(0, cut));
    input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);
  }

  fuzz::FuzzProgram rig;
  Program& p = rig.program;
  rig.terminal.Type("1\r3\r");
  Screen next;
  bool notAList = false;
  try {
    next = ListRangeScreen(p);
    FUZZ_REQUIRE(!p.files.AnyOpen());
  } catch (const ErrorRaised& e) {
    // For the error trap, which closes the files.
    FUZZ_REQUIRE(e.number() == error::kNotAListFile);
    notAList = true;
    p.files.CloseAll();
  }
  const TestRecord& r = p.record;
  FUZZ_REQUIRE(r.PairCount >= 0 && r.PairCount <= kMaxPairs);

  const ListsRead read = PairsOfLists(p.files);
  const std::vector<WordPair>& pairs = read.pairs;
  const int count = static_cast<int>(pairs.size());
  // A field past the bound is met unless the loader stopped before it.
  if (read.notAList && !read.moreAfterTheMost) {
    FUZZ_REQUIRE(notAList);
    return 0;
  }
  FUZZ_REQUIRE(!notAList);
  FUZZ_REQUIRE((next == Screen(TooManyWordsPanel)) == read.moreAfterTheMost);
  if (read.moreAfterTheMost) {
    FUZZ_REQUIRE(r.PairCount == kMaxPairs);
    for (int i = 1; i <= kMaxPairs; ++i) FUZZ_REQUIRE(r.TestEnglish.At(i) == pairs[i - 1].english);
    return 0;
  }
  FUZZ_REQUIRE(r.PairCount == count);
  for (int i = 1; i <= count; ++i) {
    FUZZ_REQUIRE(r.TestEnglish.At(i) == pairs[i - 1].english);
    FUZZ_REQUIRE(r.TestSpanish.At(i) == pairs[i - 1].spanish);
  }
  if (count < 4) {
    FUZZ_REQUIRE(next == Screen(TooFewWordsPanel));
  } else {
    FUZZ_REQUIRE(next == Screen(TestTypeMenu));
    FUZZ_REQUIRE(r.SpanishToEnglishLeft == count && r.EnglishToSpanishLeft == count);
  }
  return 0;
}
