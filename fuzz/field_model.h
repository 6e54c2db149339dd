#pragma once
// A plain model of the field reader, over bytes in memory, for the fuzz
// targets to compare the file service with.

#include <cstddef>
#include <string>
#include <string_view>

namespace lexi::fuzz {

// The field rules over a text: blanks, tabs and line feeds before a field are
// skipped; a field runs to a comma or a line end (CR, CR LF or LF), which is
// consumed, and loses its trailing blanks; a field opening with a double
// quote runs to the next double quote and then to its end. A byte 26 is the
// end of the file.
class FieldModel {
 public:
  explicit FieldModel(std::string_view bytes) : text_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  std::size_t Position() const { return at_; }
  // The last field read opened with a double quote and met the end before
  // its closing one.
  bool UnclosedQuote() const { return unclosedQuote_; }
  // The last field read was nothing but blanks up to the end of the file.
  bool BlanksOnly() const { return blanksOnly_; }

  std::string Next() {
    while (!AtEnd() && IsLeadingBlank(text_[at_])) ++at_;
    std::string field;
    blanksOnly_ = AtEnd();
    if (AtEnd()) return field;
    unclosedQuote_ = false;
    if (text_[at_] == '"') {
      ++at_;
      while (!AtEnd() && text_[at_] != '"') field += text_[at_++];
      if (AtEnd()) unclosedQuote_ = true;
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
  bool unclosedQuote_ = false;
  bool blanksOnly_ = false;
};

}  // namespace lexi::fuzz
