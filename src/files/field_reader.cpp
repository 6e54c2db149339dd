/*
 * Splits a descriptor's bytes into fields with one byte of look-ahead. Peek refills the buffer and
 * Take consumes; ReadField builds on both and notes how the field ended, which holds until the
 * next call.
 */
#include "files/field_reader.h"

#include <unistd.h>

#include <cerrno>

#include "files/files.h"

namespace lexi {

namespace {

constexpr unsigned char kEndOfFileByte = 26;

// CR is not skipped although it ends a field: a line of just CR LF reads as an empty text, a lone
// LF before a field as nothing.
bool IsLeadingBlank(int c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsFieldEnd(int c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

int FieldReader::Peek() {
  if (next_ < filled_) return static_cast<unsigned char>(buffer_[next_]);
  if (trueEnd_) return -1;
  ssize_t got;
  do {
    got = read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw ErrorFromErrno(errno);
  next_ = 0;
  filled_ = static_cast<std::size_t>(got);
  trueEnd_ = got == 0;
  return trueEnd_ ? -1 : static_cast<unsigned char>(buffer_[0]);
}

// Byte 4097 of a field raises the error. Callers test AtEnd first, since at the true end Peek
// gives -1 and next_ would run past filled_.
char FieldReader::Take() {
  if (++takenInField_ > kLongestField) {
    // No list holds such a field: the file is not a list (or is damaged), and
    // reading on would only fill memory.
    throw ErrorRaised(error::kNotAListFile,
                      "a field longer than " + std::to_string(kLongestField) + " bytes");
  }
  char c = static_cast<char>(Peek());
  ++next_;
  return c;
}

bool FieldReader::AtEnd() {
  int c = Peek();
  return c < 0 || c == kEndOfFileByte;
}

std::string FieldReader::ReadField() {
  if (AtEnd()) throw ErrorRaised(error::kReadPastEnd);
  takenInField_ = 0;
  lastClosed_ = lastInQuotes_ = false;
  while (!AtEnd() && IsLeadingBlank(Peek())) Take();
  std::string field;
  lastOnlyBlanks_ = AtEnd();
  if (lastOnlyBlanks_) return field;
  if (Peek() == '"') {
    Take();
    while (!AtEnd() && Peek() != '"') field += Take();
    lastInQuotes_ = AtEnd();
    if (!AtEnd()) Take();  // the closing quote
    while (!AtEnd() && !IsFieldEnd(Peek())) Take();
  } else {
    while (!AtEnd() && !IsFieldEnd(Peek())) field += Take();
    // Drops spaces only, so a trailing tab stays. For an empty field npos + 1 wraps to 0 and
    // nothing is erased.
    field.erase(field.find_last_not_of(' ') + 1);
  }
  TakeFieldEnd();
  return field;
}

void FieldReader::TakeFieldEnd() {
  if (AtEnd()) return;
  lastClosed_ = true;
  if (Take() == '\r' && !AtEnd() && Peek() == '\n') Take();
}

}  // namespace lexi
