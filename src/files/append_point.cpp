#include "files/append_point.h"

#include <sys/stat.h>
#include <unistd.h>

#include "console/errors.h"
#include "files/field_reader.h"
#include "files/folder_calls.h"

namespace lexi {
namespace {

constexpr char kEndOfFileByte = 26;

// The length of the run of byte 26 that ends the file.
off_t TrailingEndOfFileBytes(int fd, off_t size) {
  char tail[512];
  off_t run = 0;
  for (off_t end = size; end > 0;) {
    const off_t from =
        end > static_cast<off_t>(sizeof tail) ? end - static_cast<off_t>(sizeof tail) : 0;
    const ssize_t got = pread(fd, tail, static_cast<std::size_t>(end - from), from);
    if (got != end - from) return run;
    for (ssize_t i = got - 1; i >= 0; --i) {
      if (tail[i] != kEndOfFileByte) return run;
      ++run;
    }
    end = from;
  }
  return run;
}

// Whether the bytes before `size` leave a text open, judged from as far back
// as one field may reach.
bool TailLeavesFieldOpen(int fd, off_t size) {
  char tail[FieldReader::kLongestField];
  const off_t from =
      size > static_cast<off_t>(sizeof tail) ? size - static_cast<off_t>(sizeof tail) : 0;
  const ssize_t got = pread(fd, tail, static_cast<std::size_t>(size - from), from);
  return got > 0 && LeavesFieldOpen(false, std::string_view(tail, static_cast<std::size_t>(got)));
}

}  // namespace

bool LeavesFieldOpen(bool open, std::string_view bytes) {
  for (char c : bytes) {
    if (c == ',' || c == '\r' || c == '\n') {
      open = false;
    } else if (c != ' ' && c != '\t') {
      open = true;
    }
  }
  return open;
}

AppendPoint FindAppendPoint(int fd) {
  AppendPoint point;
  struct stat info {};
  if (folder_calls::StatFromFileSystem(fd, info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size == 0)
    return point;
  const off_t run = TrailingEndOfFileBytes(fd, info.st_size);
  if (run > 0) point.cutTo = info.st_size - run;
  if (info.st_size > kLongestListFile) {
    if (TailLeavesFieldOpen(fd, info.st_size - run)) point.separator = ",";
    return point;
  }
  try {
    FieldReader reader(fd);
    long fields = 0;
    bool closed = true, inQuotes = false;
    bool onlyBlanks = false;
    while (!reader.AtEnd()) {
      reader.ReadField();
      ++fields;
      closed = reader.LastFieldClosed();
      inQuotes = reader.LastFieldInQuotes();
      onlyBlanks = reader.LastFieldOnlyBlanks();
    }
    // Blanks or line ends after the last comma read as one more, empty text;
    // they end the file, not a text, and need no comma.
    if (onlyBlanks) {
      --fields;
      closed = true;
    }
    if (inQuotes) point.separator += '"';
    if (!closed) point.separator += ',';
    if (fields % 2 != 0) point.separator += ',';
  } catch (const ErrorRaised&) {
    // A text too long for the reader: no list the program can load; the last
    // bytes still tell whether a comma is missing.
    point.separator = TailLeavesFieldOpen(fd, info.st_size - run) ? "," : "";
  }
  return point;
}

}  // namespace lexi
