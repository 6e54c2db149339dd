// The short lock every machine sharing a folder sees: a lock file left
// behind is taken over by its date alone, judged here by a fixed clock; what
// is no lock file under its name is never taken for one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "console/errors.h"
#include "files/commit_lock.h"
#include "files/files.h"
#include "support/files_rig.h"
#include "files/scratch_names.h"
#include "support/harness.h"

namespace lexi {
namespace {

namespace fs = std::filesystem;
using testing::FolderEntries;
using testing::RaisedNumber;
using testing::ScratchFolder;
using Names = std::vector<std::string>;

constexpr std::time_t kNow = 1'900'000'000;  // 2030-03-17
constexpr const char* kLockName = ".lexivanta-esl1.DAT.lock";
constexpr const char* kPlanted = "elsewhere 4242";

std::time_t FixedNow() { return kNow; }

// The lock's clock stands at kNow for the length of a test.
struct FixedLockClock {
  FixedLockClock() : previous(CommitLock::ReplaceClock(FixedNow)) {}
  ~FixedLockClock() { CommitLock::ReplaceClock(previous); }
  FixedLockClock(const FixedLockClock&) = delete;
  FixedLockClock& operator=(const FixedLockClock&) = delete;
  CommitLock::Clock previous;
};

// An open descriptor of a scratch folder, as the file service works in it.
struct OpenedFolder {
  explicit OpenedFolder(const ScratchFolder& folder)
      : fd(open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenedFolder() { close(fd); }
  OpenedFolder(const OpenedFolder&) = delete;
  OpenedFolder& operator=(const OpenedFolder&) = delete;
  int fd;
};

void DateEntry(const fs::path& path, std::time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::string ThisProgram() {
  return scratch_names::ThisHost() + " " + std::to_string(static_cast<long>(getpid()));
}

TEST(CommitLockTakeover, ALockFileDatedMoreThanAMinuteAwayEitherWayIsTakenOver) {
  struct Case {
    const char* name;
    std::time_t dated;  // the planted lock file's date
    bool takenOver;
  };
  const std::vector<Case> cases = {
      {"made just now", kNow, false},
      {"a minute old", kNow - 60, false},
      {"a minute and a second old", kNow - 61, true},
      {"a day old", kNow - 86'400, true},
      {"a minute ahead (a clock running ahead)", kNow + 60, false},
      {"a minute and a second ahead", kNow + 61, true},
      {"years ahead (a planted file)", kNow + 10 * 365 * 86'400L, true},
  };
  const FixedLockClock clock;
  ScratchFolder folder;
  const OpenedFolder opened(folder);
  const fs::path lock = folder.path() / kLockName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Put(kLockName, kPlanted);
    DateEntry(lock, c.dated);
    std::optional<CommitLock> taken;
    const int raised = RaisedNumber([&] { taken.emplace(opened.fd, "esl1.DAT"); });
    if (c.takenOver) {
      EXPECT_EQ(raised, 0);
      EXPECT_EQ(folder.Get(kLockName), ThisProgram()) << "held by this program now";
      taken.reset();
      EXPECT_EQ(FolderEntries(folder.path()), Names{}) << "let go of as any lock of its own";
    } else {
      EXPECT_EQ(raised, error::kWriteProtected);
      EXPECT_EQ(folder.Get(kLockName), kPlanted) << "a live holder's lock is left alone";
    }
    fs::remove(lock);
  }
}

TEST(CommitLockTakeover, AFreeNameIsTakenAndLetGoOf) {
  ScratchFolder folder;  // by the system's clock: the lock file is dated now
  const OpenedFolder opened(folder);
  {
    const CommitLock lock(opened.fd, "esl1.DAT");
    EXPECT_EQ(folder.Get(kLockName), ThisProgram());
    // Held: a second taker is refused.
    EXPECT_EQ(RaisedNumber([&] { CommitLock(opened.fd, "esl1.DAT"); }), error::kWriteProtected);
  }
  EXPECT_EQ(FolderEntries(folder.path()), Names{});
}

// What stands under the lock's name but is no lock file this program made:
// refused naming it, left in place, whatever its date.
TEST(CommitLockTakeover, WhatIsNoLockFileIsRefusedNamingItAndLeftAlone) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
      {"a link to a file", [](const fs::path& p) { fs::create_symlink("esl1.DAT", p); },
       "a symbolic link"},
      {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
       "a symbolic link"},
  };
  const FixedLockClock clock;
  ScratchFolder folder;
  folder.Put("esl1.DAT", "house,casa,");
  const OpenedFolder opened(folder);
  const fs::path lock = folder.path() / kLockName;
  for (const Case& c : cases) {
    for (const std::time_t dated : {kNow, kNow - 86'400, kNow + 86'400}) {
      SCOPED_TRACE(std::string(c.name) + " dated " + std::to_string(dated - kNow));
      c.make(lock);
      DateEntry(lock, dated);
      try {
        CommitLock taken(opened.fd, "esl1.DAT");
        ADD_FAILURE() << "taken";
      } catch (const ErrorRaised& failure) {
        EXPECT_EQ(failure.number(), error::kWriteProtected);
        EXPECT_NE(
            failure.detail().find(std::string(kLockName) + " is " + c.kind + ", not a lock file"),
            std::string::npos)
            << failure.detail();
      }
      EXPECT_TRUE(fs::exists(fs::symlink_status(lock))) << "left in place";
      EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,");
      fs::remove(lock);
    }
  }
}

// The list behind such lock names, changed as the full-screen program
// changes it: a lock file dated in the future no longer blocks it; a folder
// under the lock's name refuses the change (70) naming the folder.
TEST(CommitLockTakeover, AChangeWalkGetsPastAFutureLockAndNamesAFolderInTheWay) {
  ScratchFolder folder;
  const fs::path lock = folder.path() / kLockName;
  for (const bool plantedFolder : {false, true}) {
    SCOPED_TRACE(plantedFolder ? "a folder" : "a lock file dated a day ahead");
    folder.Put("esl1.DAT", "house,casa,");
    if (plantedFolder) {
      fs::create_directory(lock);
    } else {
      folder.Put(kLockName, kPlanted);
      DateEntry(lock, std::time(nullptr) + 86'400);
    }
    std::string detail;
    const int raised = RaisedNumber([&] {
      WorkingFolder files(folder.path().string());
      files.Lock("esl1.DAT");
      files.Open(1, "esl1.DAT", FileMode::Replace);
      files.Write(1, "dog,perro,");
      try {
        files.CloseAll();
      } catch (const ErrorRaised& failure) {
        detail = failure.detail();
        throw;
      }
    });
    if (plantedFolder) {
      EXPECT_EQ(raised, error::kWriteProtected);
      EXPECT_NE(detail.find(kLockName), std::string::npos) << detail;
      EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,");
      EXPECT_EQ(FolderEntries(folder.path()), (Names{kLockName, "esl1.DAT"}));
      fs::remove(lock);
    } else {
      EXPECT_EQ(raised, 0);
      EXPECT_EQ(folder.Get("esl1.DAT"), "dog,perro,");
      EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
    }
  }
}

}  // namespace
}  // namespace lexi
