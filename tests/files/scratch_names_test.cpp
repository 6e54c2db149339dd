// Scratch file names: who made one, and when it is litter in a folder that
// several machines share.
#include "files/scratch_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using namespace scratch_names;
using testing::FolderEntries;
using testing::ScratchFolder;
using Names = std::vector<std::string>;

// For a name that does not parse, `host` and `pid` are not looked at, because the loop moves on
// before comparing them.
struct NameCase {
  const char* name;
  bool parsed;
  std::string host;
  long pid;
};

TEST(ScratchNames, SayWhoMadeThem) {
  // The host may contain hyphens itself, so the numbers have to be found from the end: in
  // "lab-pc-3.aula.local-77-12" the 12 and the 77 are split off, and the rest is the host.
  const std::vector<NameCase> cases = {
      {".lexivanta-lab3-1234-1.tmp", true, "lab3", 1234},
      {".lexivanta-lab-pc-3.aula.local-77-12.tmp", true, "lab-pc-3.aula.local", 77},
      {".lexivanta-4000000-1.tmp", true, "", 4000000},  // the older form, no host
      {".lexivanta-lab3-x-1.tmp", false, "", 0},
      {".lexivanta-lab3-12-.tmp", false, "", 0},
      {".lexivanta-.tmp", false, "", 0},
      {".lexivanta-notes", false, "", 0},
      {"esl1.DAT", false, "", 0},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Maker> maker = MakerOf(c.name);
    ASSERT_EQ(maker.has_value(), c.parsed);
    if (!maker) continue;
    EXPECT_EQ(maker->host, c.host);
    EXPECT_EQ(maker->pid, c.pid);
  }
  // The way back: a name made for this machine's real host must parse to the same host and
  // process.
  EXPECT_EQ(MakerOf(ScratchName(ThisHost(), 42, 7))->host, ThisHost());
  EXPECT_EQ(MakerOf(ScratchName(ThisHost(), 42, 7))->pid, 42);
}

// The host becomes part of a file name, so a slash would turn it into a path, and a long host
// could push the whole name over the file system's limit.
TEST(ScratchNames, ThisHostIsSafeInAName) {
  ASSERT_FALSE(ThisHost().empty());
  EXPECT_LE(ThisHost().size(), 64u);
  EXPECT_EQ(ThisHost().find('/'), std::string::npos);
}

// Fixed answers to the question whether a process has ended, so the cases below do not depend on
// what is running.
bool AllGone(long) { return true; }
bool NoneGone(long) { return false; }

// Age alone decides once the limit is passed, even for our own live process. Below it, a file is
// litter only if its process can be checked here, which is so for our host and the older form, and
// has ended. A name without a readable maker goes by age alone.
TEST(ScratchNames, LitterIsOursWithItsProcessGoneOrAnyoneOlderThanADay) {
  const std::time_t now = 1'800'000'000;
  const std::time_t young = now - 60;
  const std::time_t old = now - kAbandonedAfterSeconds - 1;
  const std::string ours = ScratchName(ThisHost(), 4321, 1);
  const std::string theirs = ScratchName("other-" + ThisHost(), 4321, 1);
  const std::string legacy = ".lexivanta-4321-1.tmp";
  struct Case {
    std::string name;
    std::time_t modified;
    bool (*gone)(long);
    bool litter;
  };
  const std::vector<Case> cases = {
      {ours, young, AllGone, true},
      {ours, young, NoneGone, false},
      {ours, old, NoneGone, true},
      {theirs, young, AllGone, false},
      {theirs, old, NoneGone, true},
      {legacy, young, AllGone, true},
      {legacy, young, NoneGone, false},
      {"esl1.DAT", old, AllGone, false},
      {".lexivanta-x.tmp", young, AllGone, false},
      {".lexivanta-x.tmp", old, AllGone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.modified == old ? " old" : " young"));
    EXPECT_EQ(IsLitter(c.name, c.modified, now, c.gone), c.litter);
  }
}

TEST(ScratchNames, ProcessGoneKnowsALiveProcess) {
  EXPECT_FALSE(ProcessGone(getpid()));
  // To kill(), -1 means every process it may signal, so asking the system about it directly could
  // look like a live process.
  EXPECT_TRUE(ProcessGone(-1));
}

// Sets the access and the modification time together, as utimensat takes both.
void Age(const ScratchFolder& folder, const std::string& name, std::time_t secondsAgo) {
  const timespec when{std::time(nullptr) - secondsAgo, 0};
  const timespec times[2] = {when, when};
  utimensat(AT_FDCWD, (folder.path() / name).c_str(), times, 0);
}

TEST(ScratchLitter, AnotherMachinesLiveScratchFileStays) {
  ScratchFolder folder;
  const std::string otherLive = ScratchName("other-" + ThisHost(), 4000000, 1);
  const std::string otherOld = ScratchName("other-" + ThisHost(), 4000000, 2);
  const std::string oursEnded = ScratchName(ThisHost(), 4000000, 3);
  const std::string oursLive = ScratchName(ThisHost(), getpid(), 4);
  for (const std::string& name : {otherLive, otherOld, oursEnded, oursLive})
    folder.Put(name, "half,");
  Age(folder, otherOld, kAbandonedAfterSeconds + 60);
  // Building the WorkingFolder is what clears the litter, so the files must be there and aged
  // before this line.
  WorkingFolder files(folder.path().string());
  Names left{otherLive, oursLive};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FolderEntries(folder.path()), left);
}

}  // namespace
}  // namespace lexi
