// A list changed by a program whose lock never reached us (another machine
// on a shared folder) between reading it and writing it back: the new
// version is refused and the other program's list is kept as it made it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/folder_calls.h"
#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using namespace file_tests;

// The change cases depend on this text being 21 bytes long: "HOUSE,CASA,DOG,PERRO," is also 21
// bytes, while the in-place rewrite sends 20 and leaves the last comma standing. If the text
// changes, those cases have to be recounted.
constexpr const char* kOld = "house,casa,dog,perro,";

// What the other machine did to esl1.DAT; `kept` is the file's bytes after
// it, which the refused commit must leave (empty: the name is gone).
struct ChangeCase {
  const char* name;
  std::function<void(const ScratchFolder&)> change;
  std::string kept;
};

void RenameOver(const ScratchFolder& folder, const std::string& bytes) {
  // Written under a second name first, so the rename puts a different file under esl1.DAT in one
  // step. A descriptor opened earlier still refers to the old file, which the name no longer
  // reaches.
  folder.Put("other.tmp", bytes);
  fs::rename(folder.path() / "other.tmp", folder.path() / "esl1.DAT");
}

// Rewritten in place, same size and the same second: only the bytes differ.
void OverwriteInPlace(const ScratchFolder& folder, const std::string& bytes) {
  // Read before the write below, because pwrite itself moves the modification time.
  const struct stat before = [&] {
    struct stat info {};
    stat((folder.path() / "esl1.DAT").c_str(), &info);
    return info;
  }();
  // Opened without O_TRUNC, so bytes past the end of `bytes` stay: 20 bytes of
  // "mouse,casa,dog,perro" over the 21 of kOld keep the old closing comma.
  const int fd = open((folder.path() / "esl1.DAT").c_str(), O_WRONLY);
  ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  // Puts back both times to the nanosecond, so size and modification time give no hint of the
  // rewrite. The status-change time still moves, since futimens cannot set it.
  const timespec times[2] = {before.st_atim, before.st_mtim};
  futimens(fd, times);
  close(fd);
}

const std::vector<ChangeCase>& EveryChange() {
  // Built once, on the first call, and shared by the tests that loop over it. The changes keep no
  // state of their own, so a case can be run again in another folder.
  static const std::vector<ChangeCase> cases = {
      {"replaced by a longer list",
       [](const ScratchFolder& f) { RenameOver(f, std::string(kOld) + "cat,gato,"); },
       std::string(kOld) + "cat,gato,"},
      {"replaced by a list of the same size",
       [](const ScratchFolder& f) { RenameOver(f, "HOUSE,CASA,DOG,PERRO,"); },
       "HOUSE,CASA,DOG,PERRO,"},
      {"added to in place",
       [](const ScratchFolder& f) {
         // O_APPEND keeps the same file under the name and grows it from 21 to 30 bytes, unlike
         // the rename cases, which put another file there.
         const int fd = open((f.path() / "esl1.DAT").c_str(), O_WRONLY | O_APPEND);
         ASSERT_EQ(write(fd, "cat,gato,", 9), 9);
         close(fd);
       },
       std::string(kOld) + "cat,gato,"},
      {"rewritten in place, same size and modification time",
       [](const ScratchFolder& f) { OverwriteInPlace(f, "mouse,casa,dog,perro"); },
       "mouse,casa,dog,perro,"},
      {"removed", [](const ScratchFolder& f) { fs::remove(f.path() / "esl1.DAT"); }, ""},
      {"swapped for a link",
       [](const ScratchFolder& f) {
         // create_symlink fails on a name that exists, so the list goes first. The target is
         // relative and resolves inside the same folder, which is why reading esl1.DAT afterwards
         // gives the victim's "precious,".
         fs::remove(f.path() / "esl1.DAT");
         fs::create_symlink("victim", f.path() / "esl1.DAT");
       },
       "precious,"},
  };
  return cases;
}

// A commit of what was read, after the change: 70, and the change kept.
void ExpectRefusedAndKept(const ScratchFolder& folder, const ChangeCase& c,
                          const std::function<void(WorkingFolder&)>& open) {
  // The order is the point here: the list exists before `open` runs, the write is made, and the
  // change comes after it but before CloseAll. The victim file is put down for each case, so the
  // link case has a target and the others show it untouched.
  folder.Put("esl1.DAT", kOld);
  folder.Put("victim", "precious,");
  WorkingFolder files(folder.path().string());
  open(files);
  files.Write(1, "new,nuevo,");
  c.change(folder);
  EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), error::kWriteProtected);
  // A refused commit still has to give up its file number; otherwise the object would go on
  // holding a replacement that can no longer be committed.
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(folder.Get("esl1.DAT"), c.kept);
  EXPECT_EQ(folder.Get("victim"), "precious,");
  // rfind with position 0 matches at the start of the name alone, so npos means the prefix is
  // absent there. `files` is still alive, so the cleaning up must have been done by CloseAll and
  // not by the destructor.
  for (const std::string& name : FolderEntries(folder.path()))
    EXPECT_EQ(name.rfind(".lexivanta-", 0), std::string::npos) << "scratch file left: " << name;
  // Removes a link and not its target, and does nothing when the name is already gone, so the next
  // case starts from an empty folder.
  fs::remove(folder.path() / "esl1.DAT");
  fs::remove(folder.path() / "victim");
}

TEST(ChangedMeanwhile, AChangeWalksCommitIsRefusedAndTheOtherChangeKept) {
  ScratchFolder folder;
  for (const ChangeCase& c : EveryChange()) {
    SCOPED_TRACE(c.name);
    ExpectRefusedAndKept(folder, c, [](WorkingFolder& files) {
      files.Lock("esl1.DAT");
      files.Open(1, "esl1.DAT", FileMode::Replace);
    });
  }
}

// Changed after the lock and the reading, before the writing began.
TEST(ChangedMeanwhile, AChangeBeforeTheRewriteBeginsIsRefusedLikewise) {
  ScratchFolder folder;
  for (const ChangeCase& c : EveryChange()) {
    SCOPED_TRACE(c.name);
    folder.Put("esl1.DAT", kOld);
    folder.Put("victim", "precious,");
    WorkingFolder files(folder.path().string());
    files.Lock("esl1.DAT");
    c.change(folder);
    // The three calls share one lambda because the test leaves open which of them notices the
    // change; what counts is that the error comes out by the end of CloseAll.
    EXPECT_EQ(RaisedNumber([&] {
                files.Open(1, "esl1.DAT", FileMode::Replace);
                files.Write(1, "new,nuevo,");
                files.CloseAll();
              }),
              error::kWriteProtected);
    EXPECT_FALSE(files.AnyOpen());
    EXPECT_EQ(folder.Get("esl1.DAT"), c.kept);
    EXPECT_EQ(folder.Get("victim"), "precious,");
    // The victim is always there, plus esl1.DAT unless the case removed it: 1 or 2 names. A lock
    // or scratch file left behind would raise the count.
    EXPECT_EQ(FolderEntries(folder.path()).size(), c.kept.empty() ? 1u : 2u);
    fs::remove(folder.path() / "esl1.DAT");
    fs::remove(folder.path() / "victim");
  }
}

// With no Lock call, the state that the commit compares against has to be recorded without one.
TEST(ChangedMeanwhile, AReplacementOpenedWithoutLockingIsRefusedLikewise) {
  ScratchFolder folder;
  for (const ChangeCase& c : EveryChange()) {
    SCOPED_TRACE(c.name);
    ExpectRefusedAndKept(
        folder, c, [](WorkingFolder& files) { files.Open(1, "esl1.DAT", FileMode::Replace); });
  }
}

TEST(ChangedMeanwhile, TheNamedScratchFileGoesWithTheRefusedCommit) {
  // Stays in force for the whole test. A named scratch file is a real entry in the folder, so a
  // commit that is refused must remove it, and the name check in ExpectRefusedAndKept would find
  // one left over.
  testing::NamedScratchFilesOnly named;
  ScratchFolder folder;
  for (const ChangeCase& c : EveryChange()) {
    SCOPED_TRACE(c.name);
    ExpectRefusedAndKept(folder, c, [](WorkingFolder& files) {
      files.Lock("esl1.DAT");
      files.Open(1, "esl1.DAT", FileMode::Replace);
    });
  }
}

// The counterpart of the refusals: a check that is too strict would fail here. Reading the list
// may move its access time, so that time must not count as a change.
TEST(ChangedMeanwhile, AListUnchangedSinceItWasReadIsReplaced) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", kOld);
  WorkingFolder files(folder.path().string());
  files.Lock("esl1.DAT");
  // Reading it and locking it again change nothing of what was recorded.
  files.Open(2, "esl1.DAT", FileMode::Input);
  while (!files.AtEnd(2)) files.ReadField(2);
  // File 2 is still open for reading here; CloseAll then ends both.
  files.Open(1, "esl1.DAT", FileMode::Replace);
  files.Write(1, "new,nuevo,");
  files.CloseAll();
  EXPECT_EQ(folder.Get("esl1.DAT"), "new,nuevo,");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl1.DAT"});
}

// Here the recorded state is that no list existed. A file that appears under the name before the
// commit counts as a change, just as altered bytes do.
TEST(ChangedMeanwhile, AListMadeMeanwhileUnderANewNameIsKept) {
  ScratchFolder folder;
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl5.DAT", FileMode::Replace);
  files.Write(1, "new,nuevo,");
  folder.Put("esl5.DAT", "theirs,suyo,");
  EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), error::kWriteProtected);
  EXPECT_EQ(folder.Get("esl5.DAT"), "theirs,suyo,");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl5.DAT"});
}

// The commit has to compare and protect the file at the end of the link, in another folder, not
// the link itself.
TEST(ChangedMeanwhile, ALinkedListIsCheckedWhereTheLinkPoints) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  elsewhere.Put("shared.dat", kOld);
  fs::create_symlink(elsewhere.path() / "shared.dat", folder.path() / "esl1.DAT");
  WorkingFolder files(folder.path().string());
  files.Lock("esl1.DAT");
  files.Open(1, "esl1.DAT", FileMode::Replace);
  files.Write(1, "new,nuevo,");
  elsewhere.Put("shared.dat", "theirs,suyo,");
  EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), error::kWriteProtected);
  EXPECT_EQ(elsewhere.Get("shared.dat"), "theirs,suyo,");
  // A rename onto the link's own name would have turned it into a plain file, so the link must
  // outlive the refusal.
  EXPECT_TRUE(fs::is_symlink(folder.path() / "esl1.DAT"));
  EXPECT_EQ(FolderEntries(elsewhere.path()), Names{"shared.dat"});
}

// --- Adding to a list another machine replaced -----------------------------------

TEST(AddingAfterAReplacement, EachRecordGoesAfterWhatTheNameHoldsNow) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", kOld);
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Append);
  files.Write(1, files.AppendSeparator(1) + "cat,gato,");
  files.Sync(1);
  // The other machine rewrites the list (its lock never reached this one),
  // shorter, ending inside a text.
  RenameOver(folder, "sun,sol,moon");
  // The separator is asked for again before each record, because it depends on how the file now
  // under the name ends, not on the one opened at first. "cat,gato," went into the replaced file
  // and so is missing from the result.
  files.Write(1, files.AppendSeparator(1) + "cow,vaca,");
  files.Sync(1);
  files.CloseAll();
  // "moon" is an English text without its partner. One comma ends it and a second gives it an
  // empty partner, so "cow" starts a new pair: sun/sol, moon/empty, cow/vaca.
  EXPECT_EQ(folder.Get("esl1.DAT"), "sun,sol,moon,,cow,vaca,");
}

TEST(AddingAfterAReplacement, ANewFileUnderTheNameIsLockedForTheRestOfTheAdding) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", kOld);
  WorkingFolder files(folder.path().string());
  // A second WorkingFolder acts as the other program that wants the list.
  WorkingFolder other(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Append);
  RenameOver(folder, "sun,sol,");
  files.Write(1, files.AppendSeparator(1) + "cow,vaca,");
  // The file opened at first has lost its name, so a lock on that one would not stop `other`. The
  // refusal shows that the adding went on to lock the new file as well.
  EXPECT_EQ(RaisedNumber([&] { other.Lock("esl1.DAT"); }), error::kWriteProtected);
  files.CloseAll();
  // 0 means nothing was raised: CloseAll has let go of the lock, though `files` itself still
  // exists.
  EXPECT_EQ(RaisedNumber([&] { other.Lock("esl1.DAT"); }), 0);
  EXPECT_EQ(folder.Get("esl1.DAT"), "sun,sol,cow,vaca,");
}

}  // namespace
}  // namespace lexi
