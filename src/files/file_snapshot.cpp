#include "files/file_snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/folder_calls.h"

namespace lexi {
namespace {

constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a, 64 bits
constexpr std::uint64_t kHashFactor = 1099511628211ull;
// No list comes near this; a larger file is judged by its first bytes, its
// size and its times.
constexpr off_t kLongestHashedFile = 16 << 20;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

constexpr std::size_t kPiece = 64 * 1024;  // a multiple of every block size O_DIRECT asks for
constexpr std::size_t kAlignment = 4096;

struct FreeBuffer {
  void operator()(char* p) const { std::free(p); }
};

// The same file opened afresh for reading past the caches, or -1.
int OpenUncached(int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return open(self.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// One piece at `offset`: through the uncached opening while it works, else
// through `fd` (a file system may refuse O_DIRECT only when reading).
ssize_t ReadPiece(int fd, int& uncached, char* buffer, off_t offset) {
  for (;;) {
    ssize_t got = uncached >= 0 ? pread(uncached, buffer, kPiece, offset) : -1;
    if (uncached >= 0 && got < 0 && errno == EINVAL) {
      close(uncached);
      uncached = -1;
    }
    if (uncached < 0) got = pread(fd, buffer, kPiece, offset);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

std::optional<FileSnapshot> TakeSnapshot(int fd, bool keepBytes) {
  struct stat info {};
  if (folder_calls::StatFromFileSystem(fd, info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  FileSnapshot snapshot;
  snapshot.device = info.st_dev;
  snapshot.inode = info.st_ino;
  snapshot.size = info.st_size;
  snapshot.modified = info.st_mtim;
  snapshot.changed = info.st_ctim;
  snapshot.hash = kHashStart;
  // Read to where the reads end, not to the size: a network client may
  // report a size its cache kept from before another machine's change.
  std::unique_ptr<char, FreeBuffer> buffer(
      static_cast<char*>(std::aligned_alloc(kAlignment, kPiece)));
  if (!buffer) return std::nullopt;
  int uncached = OpenUncached(fd);
  bool failed = false;
  while (snapshot.bytesRead < kLongestHashedFile) {
    const ssize_t got = ReadPiece(fd, uncached, buffer.get(), snapshot.bytesRead);
    if (got <= 0) {
      failed = got < 0;
      break;
    }
    for (ssize_t i = 0; i < got; ++i) {
      snapshot.hash = (snapshot.hash ^ static_cast<unsigned char>(buffer.get()[i])) * kHashFactor;
    }
    if (keepBytes) snapshot.bytes.append(buffer.get(), static_cast<std::size_t>(got));
    snapshot.bytesRead += got;
  }
  if (uncached >= 0) close(uncached);
  if (failed) return std::nullopt;
  return snapshot;
}

bool SameSnapshot(const FileSnapshot& a, const FileSnapshot& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.bytesRead == b.bytesRead && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed) && a.hash == b.hash;
}

}  // namespace lexi
