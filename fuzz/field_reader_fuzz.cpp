// The field reader over arbitrary bytes: every field a file yields is read
// the way the file service reads it, and compared with a plain model of the
// field rules working on the bytes in memory. The file service reads through
// a buffer of its own, so inputs longer than that buffer check that no field
// is lost or changed where a refill happens.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/field_reader.h"
#include "fuzz_support.h"

namespace {

constexpr int kFile = 1;
constexpr char kEndOfFileByte = 26;

// The field rules over a text: blanks, tabs and line feeds before a field are
// skipped; a field runs to a comma or a line end (CR, CR LF or LF), which is
// consumed, and loses its trailing blanks; a field opening with a double
// quote runs to the next double quote and then to its end. A byte 26 is the
// end of the file.
class FieldModel {
 public:
  explicit FieldModel(std::string_view bytes) : text_(bytes.substr(0, bytes.find(kEndOfFileByte))) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  std::size_t Position() const { return at_; }

  std::string Next() {
    while (!AtEnd() && IsLeadingBlank(text_[at_])) ++at_;
    std::string field;
    if (AtEnd()) return field;
    if (text_[at_] == '"') {
      ++at_;
      while (!AtEnd() && text_[at_] != '"') field += text_[at_++];
      if (!AtEnd()) ++at_;
      while (!AtEnd() && !IsFieldEnd(text_[at_])) ++at_;
    } else {
      while (!AtEnd() && !IsFieldEnd(text_[at_])) field += text_[at_++];
      field.erase(field.find_last_not_of(' ') + 1);
    }
    if (!AtEnd() && text_[at_++] == '\r' && !AtEnd() && text_[at_] == '\n') ++at_;
    return field;
  }

 private:
  static bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
  static bool IsFieldEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::PutScratchFile("fields.txt", bytes);
  WorkingFolder files(fuzz::ScratchFolderPath());
  files.Open(kFile, "FIELDS.TXT", FileMode::Input);  // found in any letter case

  FieldModel model(bytes);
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
