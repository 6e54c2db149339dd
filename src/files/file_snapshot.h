#pragma once
// What a file was when it was read: its identity, size, times and a hash of
// its bytes. A list is written back only while the file under its name is
// still exactly that, so that a change made meanwhile by a program whose
// lock never reached us (another machine on a network file system, where
// locks may stay on each client) is never overwritten unseen.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lexi {

struct FileSnapshot {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  std::uint64_t hash = 0;  // of every byte, read to the true end of the file
  off_t bytesRead = 0;     // what reading found, whatever the size said
  std::string bytes;       // what was read, when asked to keep it
};

// Reads the regular file behind `fd` from its start to the end its reads
// reach (at most 16 MB of it); `fd`'s offset stays. The file is read through
// an opening of its own that bypasses the page cache where it can (O_DIRECT):
// a network or FUSE client may keep pages and a size from before another
// machine's change, and these bytes must be the file's. Nothing when it
// cannot be read whole.
std::optional<FileSnapshot> TakeSnapshot(int fd, bool keepBytes = false);

// The same file with the same bytes: identity, size, times and hash.
bool SameSnapshot(const FileSnapshot& a, const FileSnapshot& b);

}  // namespace lexi
