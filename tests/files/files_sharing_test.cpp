// Lists shared with other programs and reached through links: locks, scratch
// files left behind, unreadable files, replacing where a link points.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using namespace file_tests;

// Two programs on one folder: each WorkingFolder opens files of its own, so
// their locks meet as those of two processes do.
class TwoPrograms : public ::testing::Test {
 protected:
  // Declared before the two programs because their initializers use its path; members are built in
  // this order and destroyed in reverse, so the folder also outlives both of them.
  ScratchFolder folder;
  WorkingFolder first{folder.path().string()};
  WorkingFolder second{folder.path().string()};
};

// One way of taking hold of esl1.DAT for writing; the name only labels the trace of a failing
// pair.
struct Holder {
  const char* name;
  std::function<void(WorkingFolder&)> hold;
};

const std::vector<Holder>& EveryHolder() {
  static const std::vector<Holder> holders = {
      {"Lock", [](WorkingFolder& f) { f.Lock("esl1.DAT"); }},
      {"Append", [](WorkingFolder& f) { f.Open(1, "esl1.DAT", FileMode::Append); }},
      {"Output", [](WorkingFolder& f) { f.Open(1, "esl1.DAT", FileMode::Output); }},
      {"Replace", [](WorkingFolder& f) { f.Open(1, "esl1.DAT", FileMode::Replace); }},
  };
  return holders;
}

// Runs the 4 x 4 = 16 pairs of holders. The first program takes the list, the second is refused,
// then gets it once the first lets go.
TEST_F(TwoPrograms, AListHeldByOneIsInUseForEveryWriterOfTheOther) {
  for (const Holder& holder : EveryHolder()) {
    for (const Holder& other : EveryHolder()) {
      SCOPED_TRACE(std::string(holder.name) + " then " + other.name);
      // Written afresh for each pair, since the Output and Replace holders of the pair before may
      // have changed the list.
      folder.Put("esl1.DAT", "house,casa,");
      holder.hold(first);
      EXPECT_EQ(RaisedNumber([&] { other.hold(second); }), error::kWriteProtected);
      // A refused open must not leave its file number in use.
      EXPECT_FALSE(second.AnyOpen());
      // The hold may come from Open or from Lock, and the two are given up by different calls, so
      // both are made whichever holder it was.
      first.CloseAll();
      first.Unlock();
      EXPECT_EQ(RaisedNumber([&] { other.hold(second); }), 0);  // free again
      second.CloseAll();
      second.Unlock();
    }
  }
}

TEST_F(TwoPrograms, ReadingIsNeverRefused) {
  folder.Put("esl1.DAT", "house,casa,");
  first.Lock("esl1.DAT");
  // The lock and the Append belong to the same WorkingFolder, and its own lock does not stand in
  // the way of its own opening.
  first.Open(3, "esl1.DAT", FileMode::Append);
  second.Open(1, "esl1.DAT", FileMode::Input);
  EXPECT_EQ(second.ReadField(1), "house");
}

TEST_F(TwoPrograms, NoPairAddedMeanwhileIsLostUnderAChange) {
  folder.Put("esl1.DAT", "house,casa,dog,perro,");
  // The first loads the list to change it, the second wants to add to it.
  first.Lock("esl1.DAT");
  first.Open(1, "esl1.DAT", FileMode::Input);
  // Closing the file that was read does not end the lock taken by Lock; the refused Append right
  // after this shows it.
  first.CloseAll();
  EXPECT_EQ(RaisedNumber([&] { second.Open(1, "esl1.DAT", FileMode::Append); }),
            error::kWriteProtected);
  first.Open(1, "esl1.DAT", FileMode::Replace);
  first.Write(1, "house,casa,");
  first.CloseAll();  // the replacement ends the lock
  // There was no Unlock in between. This opening must also reach the new list and not the replaced
  // one, or the pair would be written to a file that no longer has a name.
  second.Open(1, "esl1.DAT", FileMode::Append);
  second.Write(1, "cat,gato,");
  second.CloseAll();
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,cat,gato,");
  // FolderEntries shows hidden names as well, so this also proves that no scratch file was left
  // behind.
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
}

TEST_F(TwoPrograms, TwoChangesAtOnceRefuseTheSecond) {
  folder.Put("esl1.DAT", "a,b,");
  first.Lock("esl1.DAT");
  // Refusing the second before it reads is what keeps it from working on old contents and later
  // overwriting the first one's change.
  EXPECT_EQ(RaisedNumber([&] { second.Lock("esl1.DAT"); }), error::kWriteProtected);
  first.Open(1, "esl1.DAT", FileMode::Replace);
  first.Write(1, "a,b,c,d,");
  first.CloseAll();
  second.Lock("esl1.DAT");  // the second now loads the first one's result
  second.Open(1, "esl1.DAT", FileMode::Input);
  EXPECT_EQ(second.ReadField(1), "a");
}

TEST_F(TwoPrograms, OneEndingWithoutCommittingFreesTheListAndKeepsIt) {
  folder.Put("esl1.DAT", "a,b,");
  {
    // The inner block ends this program with its replacement still open and no CloseAll. Its
    // destructor has to drop the unfinished text "x," and free the list.
    WorkingFolder ending(folder.path().string());
    ending.Lock("esl1.DAT");
    ending.Open(1, "esl1.DAT", FileMode::Replace);
    ending.Write(1, "x,");
    // Checked while the first still lives, so that the success after the block can only come from
    // its ending.
    EXPECT_EQ(RaisedNumber([&] { second.Lock("esl1.DAT"); }), error::kWriteProtected);
  }
  EXPECT_EQ(RaisedNumber([&] { second.Lock("esl1.DAT"); }), 0);
  EXPECT_EQ(folder.Get("esl1.DAT"), "a,b,");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
}

TEST_F(TwoPrograms, UnlockAndANewLockLetGoOfTheOldOne) {
  folder.Put("esl1.DAT", "a,b,");
  folder.Put("esl2.DAT", "c,d,");
  first.Lock("esl1.DAT");
  // A WorkingFolder keeps one lock at a time: taking esl2.DAT gives up esl1.DAT, which the second
  // program can then open.
  first.Lock("esl2.DAT");
  EXPECT_EQ(RaisedNumber([&] { second.Open(1, "esl1.DAT", FileMode::Append); }), 0);
  EXPECT_EQ(RaisedNumber([&] { second.Open(3, "esl2.DAT", FileMode::Append); }),
            error::kWriteProtected);
  first.Unlock();
  EXPECT_EQ(RaisedNumber([&] { second.Open(3, "esl2.DAT", FileMode::Append); }), 0);
}

TEST_F(TwoPrograms, LockingAMissingListRaises53) {
  EXPECT_EQ(RaisedNumber([&] { first.Lock("esl9.DAT"); }), error::kFileNotFound);
  // A name that leads out of the folder is refused for its form, with another number than a plain
  // name that is merely missing.
  EXPECT_EQ(RaisedNumber([&] { first.Lock("../esl9.DAT"); }), error::kBadFileName);
}

// --- Scratch files left behind -------------------------------------------------

TEST(ScratchLitter, LeftoversOfEndedProgramsGoWhenTheFolderIsOpened) {
  ScratchFolder folder;
  // The first number in the name is taken as a process number, and no running process is expected
  // to have this one, so the file counts as litter.
  folder.Put(".lexivanta-4000000-1.tmp", "half,a rec");
  // Process 1 runs: its file is no litter.
  folder.Put(".lexivanta-1-7.tmp", "");
  folder.Put(".lexivanta-notes", "kept: not a scratch name");
  folder.Put("esl1.DAT", "a,b,");
  // A directory stays even though its name has the form of a scratch file.
  fs::create_directory(folder.path() / ".lexivanta-9-9.tmp");
  // One still held by a live program (its lock) stays.
  folder.Put(".lexivanta-77-1.tmp", "in use");
  // A flock belongs to the open file and not to the process, so this hold meets the attempt made
  // by WorkingFolder although both are in the same process.
  const int held = open((folder.path() / ".lexivanta-77-1.tmp").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  // Constructing the WorkingFolder does the clearing; no other call is needed before the folder is
  // looked at.
  WorkingFolder files(folder.path().string());
  EXPECT_EQ(FolderEntries(folder.path()),
            (Names{".lexivanta-1-7.tmp", ".lexivanta-77-1.tmp", ".lexivanta-9-9.tmp",
                   ".lexivanta-notes", "esl1.DAT"}));
  close(held);
}

TEST(ScratchLitter, AChangeKilledMidWriteLeavesNothingAfterTheNextStart) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", "house,casa,");
  // The kill lands at a different moment of the writing each time, so several runs cover more of
  // the states a change can be stopped in.
  for (int run = 0; run < 5; ++run) {
    // The child reports through this pipe once its replacement is open and has text in it; killing
    // it sooner would prove nothing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      WorkingFolder files(folder.path().string());
      files.Open(1, "esl1.DAT", FileMode::Replace);
      files.Write(1, "dog,perro,");
      [[maybe_unused]] ssize_t ignored = write(ready[1], "w", 1);
      // The child stays in this loop until it is killed, so it does not run on into the parent's
      // part of the test. The escape ends after A0 because s is not a hex digit.
      for (;;) files.Write(1, "more,m\xA0s,");
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so no destructor runs in the child and nothing there can tidy up.
    kill(child, SIGKILL);
    // Waiting makes sure the child is gone, along with its open files and locks, before the next
    // start decides what is litter.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    WorkingFolder next(folder.path().string());
    EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
  }
  // The list still has its first contents after five broken changes, because a replacement takes
  // its place only when it is closed.
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,");
}

TEST(ScratchLitter, LeftoversBesideALinksTargetGoWithTheNextChange) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  elsewhere.Put("shared.dat", "a,b,");
  // This litter lies beside the link's target, not in the folder being opened, so it is the change
  // itself that has to clear it.
  elsewhere.Put(".lexivanta-4000000-3.tmp", "half");
  fs::create_symlink(elsewhere.path() / "shared.dat", folder.path() / "esl1.DAT");
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Replace);
  files.Write(1, "c,d,");
  files.CloseAll();
  // The replacement is made where the link points, so that folder must hold neither the old
  // scratch file nor a new one.
  EXPECT_EQ(FolderEntries(elsewhere.path()), Names{"shared.dat"});
  EXPECT_EQ(elsewhere.Get("shared.dat"), "c,d,");
}

// --- Links ---------------------------------------------------------------------

struct LinkCase {
  const char* name;
  // Makes esl1.DAT in `folder` a link; returns the file it finally names.
  std::function<fs::path(const fs::path& folder, const fs::path& elsewhere)> make;
};

class ListBehindALink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ListBehindALink, IsReadAppendedAndReplacedWhereItPointsAndStaysALink) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  // The link dangles until the target is written just below; only then is there a list to open.
  const fs::path target = GetParam().make(folder.path(), elsewhere.path());
  {
    std::FILE* f = std::fopen(target.c_str(), "wb");
    std::fputs("house,casa,", f);
    std::fclose(f);
  }
  // A replacement is a new file with rights of its own, so an unusual mode shows whether the old
  // rights were carried over.
  fs::permissions(target, fs::perms(0640));
  const auto entriesBefore = FolderEntries(folder.path());
  const auto elsewhereBefore = FolderEntries(elsewhere.path());
  WorkingFolder files(folder.path().string());
  // The spelling differs from the entry esl1.DAT on purpose: the name has to be matched without
  // regard to case and the link followed after that.
  files.Open(1, "ESL1.dat", FileMode::Append);
  files.Write(1, "dog,perro,");
  // Number 1 still has the Append open; opening it again without a CloseAll must work and must not
  // be blocked by that earlier hold.
  files.Open(1, "esl1.dat", FileMode::Replace);
  files.Write(1, "cat,gato,dog,perro,");
  files.CloseAll();
  files.Open(1, "esl1.DAT", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), "cat");
  // A rename onto the link's own name would have put a plain file here and left the target with
  // its old text.
  EXPECT_TRUE(fs::is_symlink(folder.path() / "esl1.DAT"));
  EXPECT_EQ(fs::canonical(folder.path() / "esl1.DAT"), fs::canonical(target));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(FolderEntries(folder.path()), entriesBefore);  // no scratch file left anywhere
  EXPECT_EQ(FolderEntries(elsewhere.path()), elsewhereBefore);
  std::FILE* f = std::fopen(target.c_str(), "rb");
  char bytes[64] = {};
  // The text is 4 + 5 + 4 + 6 = 19 bytes. The array starts as zeros and is longer than that, so it
  // also ends properly as a string for the comparison below.
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), 19u);
  std::fclose(f);
  EXPECT_STREQ(bytes, "cat,gato,dog,perro,");
}

INSTANTIATE_TEST_SUITE_P(
    Links, ListBehindALink,
    ::testing::Values(LinkCase{"BesideIt",
                               [](const fs::path& folder, const fs::path&) {
                                 fs::create_symlink("real.dat", folder / "esl1.DAT");
                                 return folder / "real.dat";
                               }},
                      LinkCase{"AbsoluteElsewhere",
                               [](const fs::path& folder, const fs::path& elsewhere) {
                                 fs::create_symlink(elsewhere / "shared.dat", folder / "esl1.DAT");
                                 return elsewhere / "shared.dat";
                               }},
                      LinkCase{"RelativeElsewhere",
                               [](const fs::path& folder, const fs::path& elsewhere) {
                                 // The link text is relative and counts from the folder that holds
                                 // the link, not from the program's current directory.
                                 fs::create_symlink(fs::relative(elsewhere, folder) / "shared.dat",
                                                    folder / "esl1.DAT");
                                 return elsewhere / "shared.dat";
                               }},
                      LinkCase{"ChainOfLinks",
                               [](const fs::path& folder, const fs::path& elsewhere) {
                                 // Two links in a row: esl1.DAT leads to hop, and hop to last.dat
                                 // by a relative path that counts from the folder where hop lies.
                                 fs::create_symlink(elsewhere / "hop", folder / "esl1.DAT");
                                 fs::create_symlink(
                                     "../" + elsewhere.filename().string() + "/last.dat",
                                     elsewhere / "hop");
                                 return elsewhere / "last.dat";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Files this user may not read ------------------------------------------------

// Runs `test` in a child process without root's rights (root reads anything);
// the child's exit status is the number of failed checks.
int AsAnOrdinaryUser(const std::function<int()>& test) {
  // The rights are given up in a child because a process that has dropped root cannot take it
  // back, and later tests may need it.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user has changed, the process may no longer change its group.
    // Status 100 means the rights could not be dropped, so no check was run.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // _exit skips the exit handlers and the flushing of output buffers copied from the parent,
    // which would otherwise happen twice. Only the low 8 bits of the value reach the parent, so
    // results must stay below 256.
    _exit(test());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status; 200 stands for that and makes a caller expecting
  // 0 fail.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(UnreadableList, RaisesTheNoSuchFilePanelNotWriteProtected) {
  ScratchFolder folder;
  // The child runs as another user and must be able to enter the folder, so that only the rights
  // of the list decide the outcome.
  fs::permissions(folder.path(), fs::perms(0777));
  folder.Put("esl1.DAT", "house,casa,");
  fs::permissions(folder.path() / "esl1.DAT", fs::perms(0222));  // write only
  EXPECT_EQ(AsAnOrdinaryUser([&] {
              WorkingFolder files(folder.path().string());
              // A failed EXPECT in the child would not reach the parent's results, so failures are
              // counted and returned as the exit status.
              int failures = 0;
              if (RaisedNumber([&] { files.Open(1, "esl1.DAT", FileMode::Input); }) != 53)
                ++failures;
              // The other spelling is found through the folder listing and must end in the same
              // number as the exact one.
              if (RaisedNumber([&] { files.Open(1, "ESL1.dat", FileMode::Input); }) != 53)
                ++failures;
              // Lock is refused in the same way, so a change stops here and not halfway through.
              if (RaisedNumber([&] { files.Lock("esl1.DAT"); }) != 53) ++failures;
              return failures;
            }),
            0);
}

TEST(UnreadableList, AnExactNameOpensWithoutReadingTheFolder) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", "house,casa,");
  fs::permissions(folder.path() / "esl1.DAT", fs::perms(0644));
  fs::permissions(folder.path(), fs::perms(0711));  // names can be used, not listed
  EXPECT_EQ(AsAnOrdinaryUser([&] {
              WorkingFolder files(folder.path().string());
              int failures = 0;
              // The exact name has to be tried directly; looking through the folder first would
              // fail here, although the file itself can be read.
              if (RaisedNumber([&] { files.Open(1, "esl1.DAT", FileMode::Input); }) != 0)
                ++failures;
              if (files.ReadField(1) != "house") ++failures;
              // Another spelling needs the listing, which is refused.
              if (RaisedNumber([&] { files.Open(1, "ESL1.DAT", FileMode::Input); }) == 0)
                ++failures;
              return failures;
            }),
            0);
}

// A folder this user may not write in: the list itself is writable, so
// adding works, but changing needs a scratch file beside it and is refused
// (70), leaving the list as it was.
TEST(UnwritableFolder, RefusesAChangeButNotAnAddition) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", "house,casa,");
  fs::permissions(folder.path() / "esl1.DAT", fs::perms(0666));
  fs::permissions(folder.path(), fs::perms(0555));
  EXPECT_EQ(AsAnOrdinaryUser([&] {
              WorkingFolder files(folder.path().string());
              int failures = 0;
              // Locking creates nothing in the folder, so it works even here; only the
              // replacement, which needs a new file, is refused.
              if (RaisedNumber([&] { files.Lock("esl1.DAT"); }) != 0) ++failures;
              if (RaisedNumber([&] { files.Open(1, "esl1.DAT", FileMode::Replace); }) != 70)
                ++failures;
              if (files.AnyOpen()) ++failures;
              // The refused Replace did not end the lock, so it is given up by hand before the
              // list is opened for adding.
              files.Unlock();
              files.Open(1, "esl1.DAT", FileMode::Append);
              files.Write(1, "dog,perro,");
              files.CloseAll();
              return failures;
            }),
            0);
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,dog,perro,");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
  // Removing entries needs write permission on the folder, so it is given back before the
  // ScratchFolder goes.
  fs::permissions(folder.path(), fs::perms(0700));
}

// A write-protected list in a folder this user may write in: a rename would
// be allowed there, yet a change walk, a replacing import and an addition
// are each refused (70) and the list and folder stay as they were. Root
// writes anything, so this runs as an ordinary user.
struct ProtectedListCase {
  const char* name;
  bool lockedFirst;  // a change walk locks and reads the list first
  FileMode mode;
};

TEST(WriteProtectedList, RefusesEveryChange) {
  const std::vector<ProtectedListCase> cases = {
      {"a change walk", true, FileMode::Replace},
      {"a replacing import", false, FileMode::Replace},
      {"an addition", false, FileMode::Append},
  };
  for (const ProtectedListCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool named : {false, true}) {
      SCOPED_TRACE(named ? "named scratch file" : "unnamed scratch file");
      // Filled only in the second round, and before the fork, so the child inherits the setting.
      // It ends with the round, so the next one starts without it.
      std::optional<testing::NamedScratchFilesOnly> namedOnly;
      if (named) namedOnly.emplace();
      ScratchFolder folder;
      folder.Put("esl1.DAT", "house,casa,");
      fs::permissions(folder.path() / "esl1.DAT", fs::perms(0444));
      fs::permissions(folder.path(), fs::perms(0777));
      // Here the exit status carries the number raised and not a count of failures; 70 fits in the
      // 8 bits available, and 0 would mean the change went through.
      const int raised = AsAnOrdinaryUser([&] {
        WorkingFolder files(folder.path().string());
        // Which step refuses may differ from case to case, so the whole sequence runs under one
        // RaisedNumber and the first error ends it.
        return RaisedNumber([&] {
          if (c.lockedFirst) files.Lock("esl1.DAT");
          files.Open(1, "esl1.DAT", c.mode);
          files.Write(1, files.AppendSeparator(1) + "dog,perro,");
          files.CloseAll();
        });
      });
      EXPECT_EQ(raised, error::kWriteProtected);
      // The error alone is not enough: the list must keep its text, and the folder must show no
      // scratch file from the attempt.
      EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,");
      EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
      fs::permissions(folder.path(), fs::perms(0700));
    }
  }
}

}  // namespace
}  // namespace lexi
