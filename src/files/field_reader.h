#pragma once
// Reading the fields of a text file through its descriptor, a block at a
// time. One field never takes more than kLongestField bytes of the file, so
// a file of any size (a link to an endless device, a huge file with no comma)
// is read in bounded memory and bounded time.

#include <array>
#include <cstddef>
#include <string>

namespace lexi {

class FieldReader {
 public:
  // Bytes one field may span, the blanks before it and its end included. A
  // text of a list written here holds at most 32 characters; longer texts
  // typed by hand load as they are up to this bound.
  static constexpr std::size_t kLongestField = 4096;

  explicit FieldReader(int fd) : fd_(fd) {}

  // True at the true end of the file or at a byte 26.
  bool AtEnd();
  // The next field: leading blanks, tabs and line feeds skipped; it ends at a
  // comma, a line end (CR, CR LF or LF) or the end, the comma or line end
  // consumed; trailing blanks dropped; a field opening with a double quote
  // runs to the next double quote. Reading at the end raises 62; a field
  // longer than kLongestField raises kNotAListFile.
  std::string ReadField();
  // How the field read last ended: by a comma or a line end (not the end of
  // the file); whether it opened with a double quote that never closed; and
  // whether it was nothing but blanks and line ends up to the end.
  bool LastFieldClosed() const { return lastClosed_; }
  bool LastFieldInQuotes() const { return lastInQuotes_; }
  bool LastFieldOnlyBlanks() const { return lastOnlyBlanks_; }

 private:
  int Peek();  // the next byte without taking it; -1 at the true end
  char Take();
  void TakeFieldEnd();

  int fd_;
  std::array<char, 4096> buffer_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::size_t takenInField_ = 0;
  bool trueEnd_ = false;
  bool lastClosed_ = false;
  bool lastInQuotes_ = false;
  bool lastOnlyBlanks_ = false;
};

}  // namespace lexi
