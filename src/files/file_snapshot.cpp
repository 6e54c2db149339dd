#include "files/file_snapshot.h"

#include <unistd.h>

#include <cerrno>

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

}  // namespace

std::optional<FileSnapshot> TakeSnapshot(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  FileSnapshot snapshot;
  snapshot.device = info.st_dev;
  snapshot.inode = info.st_ino;
  snapshot.size = info.st_size;
  snapshot.modified = info.st_mtim;
  snapshot.changed = info.st_ctim;
  snapshot.hash = kHashStart;
  // Read to where the reads end, not to the size: a network client may
  // report a size its cache kept from before another machine's change.
  char buffer[64 * 1024];
  while (snapshot.bytesRead < kLongestHashedFile) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, snapshot.bytesRead);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      snapshot.hash = (snapshot.hash ^ static_cast<unsigned char>(buffer[i])) * kHashFactor;
    }
    snapshot.bytesRead += got;
  }
  return snapshot;
}

bool SameSnapshot(const FileSnapshot& a, const FileSnapshot& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.bytesRead == b.bytesRead && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed) && a.hash == b.hash;
}

}  // namespace lexi
