// Adding to a list over arbitrary existing bytes: a pair appended as the
// add-to-list task appends it loads back after the pairs the file held, in
// every file the loaders read: one that lacks its last comma, ends inside an
// unclosed quote, ends in blanks or line ends, or ends in a run of byte 26.
// An unpaired last text (not mere blanks after the last comma) is paired
// with an empty one first, so that the new pair keeps its own place. Left out: a file holding a byte 26 before other
// bytes (the reader stops at it, and what follows is not the program's to
// cut).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field_model.h"
#include "fuzz_support.h"
#include "lists/list_file.h"

namespace {

constexpr const char* kName = "esl9.DAT";

struct PairsRead {
  std::vector<lexi::WordPair> pairs;
  std::optional<std::string> unpaired;  // an unpaired last text
};

// The pairs of the list file as the loaders read them. Nothing when a field
// is past the reader's bound (the file is no list).
std::optional<PairsRead> ReadList(lexi::WorkingFolder& files) {
  PairsRead read;
  files.Open(lexi::kListFile, kName, lexi::FileMode::Input);
  try {
    while (!files.AtEnd(lexi::kListFile)) {
      std::string unpaired;
      std::optional<lexi::WordPair> pair = lexi::ReadPair(files, lexi::kListFile, &unpaired);
      if (!pair) {
        read.unpaired = std::move(unpaired);
        break;
      }
      read.pairs.push_back(std::move(*pair));
    }
  } catch (const lexi::ErrorRaised& e) {
    FUZZ_REQUIRE(e.number() == lexi::error::kNotAListFile);
    files.CloseAll();
    return std::nullopt;
  }
  files.CloseAll();
  return read;
}

// Whether a byte 26 stands before some other byte.
bool HidesBytes(std::string_view bytes) {
  const std::size_t stop = bytes.find('\x1a');
  return stop != std::string_view::npos &&
         bytes.find_first_not_of('\x1a', stop) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::FuzzProgram rig(kName, bytes);
  WorkingFolder& files = rig.files;
  const std::optional<PairsRead> before = ReadList(files);
  if (!before || HidesBytes(bytes)) return 0;
  std::vector<WordPair> expected = before->pairs;
  // Blanks after the last comma are no text of their own.
  lexi::fuzz::FieldModel model(bytes);
  while (!model.AtEnd()) model.Next();
  if (before->unpaired && !model.BlanksOnly()) expected.push_back({*before->unpaired, ""});
  expected.push_back({"new", "nuevo"});

  files.Open(kListFile, kName, FileMode::Append);
  AppendRecord(files, kListFile, "new", "nuevo");
  files.CloseAll();

  const std::optional<PairsRead> after = ReadList(files);
  FUZZ_REQUIRE(after && !after->unpaired);
  FUZZ_REQUIRE(after->pairs.size() == expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    FUZZ_REQUIRE(after->pairs[i].english == expected[i].english);
    FUZZ_REQUIRE(after->pairs[i].spanish == expected[i].spanish);
  }
  return 0;
}
