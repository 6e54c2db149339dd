// The field reader over arbitrary bytes: every field a file yields is read
// the way the file service reads it, and compared with a plain model of the
// field rules working on the bytes in memory. The file service reads through
// a buffer of its own, so inputs longer than that buffer check that no field
// is lost or changed where a refill happens.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/field_reader.h"
#include "field_model.h"
#include "fuzz_support.h"

namespace {

constexpr int kFile = 1;
constexpr char kEndOfFileByte = 26;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::PutScratchFile("fields.txt", bytes);
  WorkingFolder files(fuzz::ScratchFolderPath());
  files.Open(kFile, "FIELDS.TXT", FileMode::Input);  // found in any letter case

  fuzz::FieldModel model(bytes);
  std::size_t fields = 0;
  std::size_t fieldBytes = 0;
  while (!files.AtEnd(kFile)) {
    FUZZ_REQUIRE(!model.AtEnd());
    // Every field takes at least one byte, so the reading always ends.
    FUZZ_REQUIRE(++fields <= size);
    // A field spanning more bytes than the reader's bound (the blanks before
    // it and its end included) marks the file as no list.
    const std::size_t start = model.Position();
    const std::string expected = model.Next();
    if (model.Position() - start > FieldReader::kLongestField) {
      int raised = 0;
      try {
        files.ReadField(kFile);
      } catch (const ErrorRaised& e) {
        raised = e.number();
      }
      FUZZ_REQUIRE(raised == error::kNotAListFile);
      return 0;
    }
    const std::string field = files.ReadField(kFile);
    FUZZ_REQUIRE(field == expected);
    FUZZ_REQUIRE(field.size() <= FieldReader::kLongestField);
    FUZZ_REQUIRE(field.find(kEndOfFileByte) == std::string::npos);
    fieldBytes += field.size();
    FUZZ_REQUIRE(fieldBytes <= size);
  }
  FUZZ_REQUIRE(model.AtEnd());

  // At the end, reading one more field raises 62 and stays at the end.
  bool raised = false;
  try {
    files.ReadField(kFile);
  } catch (const ErrorRaised& e) {
    raised = e.number() == error::kReadPastEnd;
  }
  FUZZ_REQUIRE(raised);
  FUZZ_REQUIRE(files.AtEnd(kFile));
  files.CloseAll();
  FUZZ_REQUIRE(!files.AnyOpen());
  return 0;
}
