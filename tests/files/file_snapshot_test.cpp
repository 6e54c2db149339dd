// What a list was when it was read: a change of its bytes alone, with the
// size and every time as they were, still makes it another list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "files/file_snapshot.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ScratchFolder;

constexpr const char* kList = "house,casa,dog,perro,";

// Writes `byte` at `at` and puts the access and modification times back as
// `before` had them.
void ChangeByteKeepingTimes(int fd, off_t at, char byte, const struct stat& before) {
  ASSERT_EQ(pwrite(fd, &byte, 1, at), 1);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(futimens(fd, times), 0);
}

// Taken again, with the status-change time as it was: no call puts that one
// back, but a network file system answering from the times its protocol
// carries (sshfs reports the modification time for it) shows just this.
FileSnapshot AgainWithTheOldChangeTime(int fd, const FileSnapshot& before) {
  std::optional<FileSnapshot> again = TakeSnapshot(fd);
  EXPECT_TRUE(again.has_value());
  if (!again) return before;
  again->changed = before.changed;
  return *again;
}

TEST(FileSnapshot, ABytesChangeIsSeenAtEveryPlaceThoughSizeAndTimesStay) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", kList);
  const int fd = open((folder.path() / "esl1.DAT").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct stat info {};
  ASSERT_EQ(fstat(fd, &info), 0);
  const std::optional<FileSnapshot> before = TakeSnapshot(fd);
  ASSERT_TRUE(before.has_value());
  const std::string list = kList;
  for (off_t at = 0; at < static_cast<off_t>(list.size()); ++at) {
    SCOPED_TRACE(at);
    const char old = list[static_cast<std::size_t>(at)];
    ChangeByteKeepingTimes(fd, at, static_cast<char>(old ^ 0x20), info);
    const FileSnapshot changed = AgainWithTheOldChangeTime(fd, *before);
    EXPECT_EQ(changed.size, before->size);
    EXPECT_TRUE(changed.modified.tv_sec == before->modified.tv_sec &&
                changed.modified.tv_nsec == before->modified.tv_nsec);
    EXPECT_FALSE(SameSnapshot(*before, changed));
    // The byte put back: the same list again, so only the bytes told them apart.
    ChangeByteKeepingTimes(fd, at, old, info);
    EXPECT_TRUE(SameSnapshot(*before, AgainWithTheOldChangeTime(fd, *before)));
  }
  close(fd);
}

}  // namespace
}  // namespace lexi
