#include "history/history_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace lexi::history {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Takes one whole line (without its line feed) or its cut-off end.
class LineSink {
 public:
  LineSink(const AnswerVisitor& visit, ReadCounts& counts) : visit_(visit), counts_(counts) {}

  void Line(std::string_view line) {
    if (line.size() > kLongestLine) {
      ++counts_.damaged;
      return;
    }
    switch (ParseLine(line, buffers_, answer_)) {
      case LineKind::Answer:
        ++counts_.answers;
        if (!counts_.lastAnswer || answer_.time > *counts_.lastAnswer) {
          counts_.lastAnswer = answer_.time;
        }
        visit_(answer_);
        break;
      case LineKind::Header: break;
      case LineKind::Damaged: ++counts_.damaged; break;
    }
  }
  // The rest of a line already found too long.
  void LongLineEnded() { ++counts_.damaged; }

 private:
  const AnswerVisitor& visit_;
  ReadCounts& counts_;
  LineBuffers buffers_;
  ReadAnswer answer_;
};

ssize_t ReadSome(int descriptor, char* into, std::size_t size) {
  ssize_t got = -1;
  do {
    got = read(descriptor, into, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace

int ReadHistory(int descriptor, const AnswerVisitor& visit, ReadCounts& counts) {
  std::vector<char> buffer(kBufferSize);
  LineSink sink(visit, counts);
  std::size_t filled = 0;
  bool skippingLongLine = false;
  for (;;) {
    const ssize_t got = ReadSome(descriptor, buffer.data() + filled, buffer.size() - filled);
    if (got < 0) return errno;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    std::size_t start = 0;
    while (const void* found = std::memchr(buffer.data() + start, '\n', filled - start)) {
      const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data());
      if (skippingLongLine) {
        sink.LongLineEnded();
        skippingLongLine = false;
      } else {
        sink.Line(std::string_view(buffer.data() + start, end - start));
      }
      start = end + 1;
    }
    filled -= start;
    std::memmove(buffer.data(), buffer.data() + start, filled);
    if (filled > kLongestLine) {  // no line end in sight: drop what came so far
      skippingLongLine = true;
      filled = 0;
    }
  }
  if (skippingLongLine) {
    sink.LongLineEnded();
  } else if (filled > 0) {
    sink.Line(std::string_view(buffer.data(), filled));  // a last line without its line feed
  }
  return 0;
}

int ReadHistoryFile(const std::string& path, const AnswerVisitor& visit, ReadCounts& counts) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // Missing, or a file where one of its folders should be: nothing recorded yet.
  if (descriptor < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
  struct stat status {};
  int result = 0;
  if (fstat(descriptor, &status) != 0) {
    result = errno;
  } else if (S_ISDIR(status.st_mode)) {
    result = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    result = EINVAL;  // a FIFO or a device is no history
  } else {
    result = ReadHistory(descriptor, visit, counts);
  }
  close(descriptor);
  return result;
}

}  // namespace lexi::history
