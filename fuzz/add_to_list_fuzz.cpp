// Adding to a list over arbitrary existing bytes: a pair appended as the
// add-to-list task appends it loads back after the pairs the file held, in
// every file whose fields pair up (a file cut inside a pair is damaged, and
// what its last field pairs with is left open).
//
// Three kinds of file are left out, because a record appended to them is
// not read back as it was written today: one holding a byte 26 (the reader
// stops there, before the new record); one ending inside a field that opens
// with a double quote and never closes it (the new record becomes part of
// that text); and one whose last text is empty, ended by the end of the file
// after blanks or line feeds (as in "a, " or "a,<LF>": the new English text
// becomes that Spanish text).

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
  bool unpairedLastField = false;
};

// The pairs of the list file as the loaders read them. Nothing when a field
// is past the reader's bound (the file is no list).
std::optional<PairsRead> ReadList(lexi::WorkingFolder& files) {
  PairsRead read;
  files.Open(lexi::kListFile, kName, lexi::FileMode::Input);
  try {
    while (!files.AtEnd(lexi::kListFile)) {
      std::optional<lexi::WordPair> pair = lexi::ReadPair(files, lexi::kListFile);
      if (!pair) {
        read.unpairedLastField = true;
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

// Whether the file is none of the three kinds above.
bool EndsInTheOpen(std::string_view bytes) {
  if (bytes.find('\x1a') != std::string_view::npos) return false;
  lexi::fuzz::FieldModel model(bytes);
  while (!model.AtEnd()) model.Next();
  return !model.UnclosedQuote() && !model.BlanksOnly();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::FuzzProgram rig(kName, bytes);
  WorkingFolder& files = rig.files;
  const std::optional<PairsRead> before = ReadList(files);
  if (!before || before->unpairedLastField || !EndsInTheOpen(bytes)) return 0;

  files.Open(kListFile, kName, FileMode::Append);
  AppendRecord(files, kListFile, "new", "nuevo");
  files.CloseAll();

  const std::optional<PairsRead> after = ReadList(files);
  FUZZ_REQUIRE(after && !after->unpairedLastField);
  FUZZ_REQUIRE(after->pairs.size() == before->pairs.size() + 1);
  for (std::size_t i = 0; i < before->pairs.size(); ++i) {
    FUZZ_REQUIRE(after->pairs[i].english == before->pairs[i].english);
    FUZZ_REQUIRE(after->pairs[i].spanish == before->pairs[i].spanish);
  }
  FUZZ_REQUIRE(after->pairs.back().english == "new" && after->pairs.back().spanish == "nuevo");
  return 0;
}
