// What reaches the disk and when: the folder synced after a replacement is
// renamed into place, the record of a pair whose sync failed taken back,
// scratch files named from the start where the system makes no unnamed ones,
// a write that takes nothing seen as a full disk, and network failures shown
// as a drive that is not ready.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "support/files_rig.h"
#include "files/scratch_names.h"
#include "support/harness.h"

namespace lexi {
namespace {

using namespace file_tests;
using testing::SyncCallReplaced;

// --- The folder is synced once the new list stands under its name --------------

// What the list held each time a folder was synced (read by its path).
std::vector<std::string> listAtFolderSyncs;
fs::path watchedList;

std::string Bytes(const fs::path& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  char buffer[256];
  for (ssize_t got; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  if (fd >= 0) close(fd);
  return bytes;
}

int RecordingSync(int fd, bool dataOnly) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    listAtFolderSyncs.push_back(Bytes(watchedList));
  return dataOnly ? fdatasync(fd) : fsync(fd);
}

TEST(FolderSync, FollowsTheRenameOfEveryReplacement) {
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "named scratch file" : "unnamed scratch file");
    std::optional<testing::NamedScratchFilesOnly> namedOnly;
    if (named) namedOnly.emplace();
    ScratchFolder folder;
    folder.Put("esl1.DAT", "old,viejo,");
    watchedList = folder.path() / "esl1.DAT";
    listAtFolderSyncs.clear();
    WorkingFolder files(folder.path().string());
    files.Open(1, "esl1.DAT", FileMode::Replace);
    files.Write(1, "new,nuevo,");
    {
      SyncCallReplaced recording(RecordingSync);
      files.CloseAll();
    }
    ASSERT_FALSE(listAtFolderSyncs.empty()) << "the folder was never synced";
    EXPECT_EQ(listAtFolderSyncs.back(), "new,nuevo,")
        << "the last folder sync came before the rename";
    EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
  }
}

// --- A named scratch file ---------------------------------------------------------

TEST(NamedScratchFile, CarriesHostAndProcessAndGoesOnceCommitted) {
  testing::NamedScratchFilesOnly named;
  ScratchFolder folder;
  folder.Put("esl1.DAT", "old,viejo,");
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Replace);
  files.Write(1, "new,nuevo,");
  const Names during = FolderEntries(folder.path());
  ASSERT_EQ(during.size(), 2u);
  const std::string expectedStart =
      ".lexivanta-" + scratch_names::ThisHost() + "-" + std::to_string(getpid()) + "-";
  EXPECT_EQ(during[0].rfind(expectedStart, 0), 0u) << during[0];
  // Another program opening the folder meanwhile leaves it: it is locked.
  WorkingFolder other(folder.path().string());
  EXPECT_EQ(FolderEntries(folder.path()), during);
  files.CloseAll();
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
  EXPECT_EQ(folder.Get("esl1.DAT"), "new,nuevo,");
}

TEST(NamedScratchFile, IsRemovedWhenTheCommitFails) {
  testing::NamedScratchFilesOnly named;
  ScratchFolder folder;
  folder.Put("esl1.DAT", "old,viejo,");
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Replace);
  files.Write(1, "new,nuevo,");
  SyncCallReplaced failing([](int, bool) {
    errno = EIO;
    return -1;
  });
  EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), error::kDriveNotReady);
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
  EXPECT_EQ(folder.Get("esl1.DAT"), "old,viejo,");
}

// --- A pair whose sync failed is not in the file ----------------------------------

int FailingDataSync(int fd, bool dataOnly) {
  if (dataOnly) {
    errno = EIO;
    return -1;
  }
  return fsync(fd);
}

struct SyncFailureCase {
  const char* name;
  FileMode mode;
  std::string before;
};

TEST(FailedPairSync, TakesTheRecordBackAndTheNextOneLandsRight) {
  const std::vector<SyncFailureCase> cases = {
      {"added to", FileMode::Append, "house,casa,"},
      {"added to, written by hand without the last comma", FileMode::Append, "house,casa"},
      {"new list", FileMode::Output, ""},
  };
  for (const SyncFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Put("esl1.DAT", c.before);
    WorkingFolder files(folder.path().string());
    files.Open(1, "esl1.DAT", c.mode);
    const std::string record = files.AppendSeparator(1) + "dog,perro,";
    files.Write(1, record);
    {
      SyncCallReplaced failing(FailingDataSync);
      EXPECT_EQ(RaisedNumber([&] { files.Sync(1); }), error::kDriveNotReady);
    }
    EXPECT_EQ(folder.Get("esl1.DAT"), c.mode == FileMode::Output ? "" : c.before);
    files.Write(1, files.AppendSeparator(1) + "cat,gato,");
    files.Sync(1);
    files.CloseAll();
    const std::string head = c.mode == FileMode::Output ? "" : "house,casa,";
    EXPECT_EQ(folder.Get("esl1.DAT"), head + "cat,gato,");
  }
}

// --- A write that takes nothing ---------------------------------------------------

// Takes the first half of the first write of the pair, then nothing: a file
// system that fills up in the middle of a record. Other writes (the commit
// lock's) go through.
bool halfTaken = false;
ssize_t HalfThenNothing(int fd, const void* bytes, std::size_t count) {
  const std::string_view text(static_cast<const char*>(bytes), count);
  if (!halfTaken && text.find("perro") == std::string_view::npos) return write(fd, bytes, count);
  if (halfTaken) return 0;
  halfTaken = true;
  return write(fd, bytes, count / 2);
}

struct StalledWriteCase {
  const char* name;
  FileMode mode;
  bool namedScratch;
};

TEST(StalledWrite, IsAFullDiskAndLeavesTheListAsItWas) {
  const std::vector<StalledWriteCase> cases = {
      {"a pair added", FileMode::Append, false},
      {"a replacement, unnamed scratch file", FileMode::Replace, false},
      {"a replacement, named scratch file", FileMode::Replace, true},
  };
  for (const StalledWriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<testing::NamedScratchFilesOnly> namedOnly;
    if (c.namedScratch) namedOnly.emplace();
    ScratchFolder folder;
    folder.Put("esl1.DAT", "house,casa,");
    WorkingFolder files(folder.path().string());
    files.Open(1, "esl1.DAT", c.mode);
    halfTaken = false;
    const int failure = RaisedNumber([&] {
      testing::WriteCallReplaced stalling(HalfThenNothing);
      files.Write(1, files.AppendSeparator(1) + "dog,perro,");
      files.CloseAll();
    });
    EXPECT_EQ(failure, error::kDiskFull);
    EXPECT_TRUE(halfTaken) << "the write was never reached";
    files.CloseAll();
    EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,");
    EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
  }
}

// --- Network file systems ---------------------------------------------------------

TEST(NetworkFailures, AreADriveThatIsNotReady) {
  for (int failure : {ENOTCONN, ECONNABORTED, ECONNRESET, ESTALE, ETIMEDOUT, EHOSTDOWN,
                      EHOSTUNREACH, ENETDOWN, ENETUNREACH, EIO}) {
    SCOPED_TRACE(failure);
    EXPECT_EQ(ErrorNumberForErrno(failure), error::kDriveNotReady);
  }
}

}  // namespace
}  // namespace lexi
