// Whole lists put under their names: never over a name taken meanwhile,
// never over a file another program holds, all or none, nothing left
// behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "files/files.h"
#include "support/files_rig.h"
#include "files/list_publishing.h"
#include "support/harness.h"

namespace lexi::testing {
namespace {

using Names = std::vector<std::string>;

// Add only prepares the text; the name appears in PublishAll. The listing in between shows that
// other programs cannot see a half-made list, and the one at the end that no scratch file stays
// beside it.
TEST(ListPublishing, ANewListAppearsWholeAndAloneUnderItsName) {
  ScratchFolder folder;
  ListPublisher publisher(folder.path().string());
  publisher.Add("esl4.DAT", "a,b,", false);
  EXPECT_EQ(FolderEntries(folder.path()), Names{}) << "nothing visible before publishing";
  EXPECT_EQ(publisher.PublishAll().folderSyncErrno, 0);
  EXPECT_EQ(folder.Get("esl4.DAT"), "a,b,");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl4.DAT"});
}

// Without the replacing flag, Add itself refuses the name, before anything is published. The same
// publisher then accepts it with the flag, so a refusal must leave it usable. The result keeps the
// spelling on disk, "ESL4.dat", and not the one passed in.
TEST(ListPublishing, ANameTakenInAnyLetterCaseIsRefusedUnlessReplacing) {
  ScratchFolder folder;
  folder.Put("ESL4.dat", "old,viejo,");
  ListPublisher publisher(folder.path().string());
  EXPECT_EQ(RaisedNumber([&] { publisher.Add("esl4.DAT", "a,b,", false); }), error::kFileExists);
  publisher.Add("esl4.DAT", "a,b,", true);
  publisher.PublishAll();
  EXPECT_EQ(FolderEntries(folder.path()), Names{"ESL4.dat"}) << "replaced under its name on disk";
  EXPECT_EQ(folder.Get("ESL4.dat"), "a,b,");
}

// Both names are free when Add looks, so only PublishAll can notice that "esl5.DAT" has been
// taken. FailedAt counts from 0 in the order of the Add calls, which makes the second list 1.
// "esl4.DAT" was fine by itself but must not stay, as the lists go out all together or not at all.
TEST(ListPublishing, ANameTakenMeanwhileIsNeverOverwrittenAndTheOthersAreWithdrawn) {
  ScratchFolder folder;
  ListPublisher publisher(folder.path().string());
  publisher.Add("esl4.DAT", "a,b,", false);
  publisher.Add("esl5.DAT", "c,d,", false);
  folder.Put("esl5.DAT", "theirs,suyo,");  // another program was quicker
  EXPECT_EQ(RaisedNumber([&] { publisher.PublishAll(); }), error::kFileExists);
  EXPECT_EQ(publisher.FailedAt(), 1u);
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl5.DAT"});
  EXPECT_EQ(folder.Get("esl5.DAT"), "theirs,suyo,");
}

// The replacing flag allows overwriting a file that turned up after Add, but not one that is in
// use. The first half has another WorkingFolder holding the new file and expects kWriteProtected;
// the second leaves the file alone and expects it to be replaced.
TEST(ListPublishing, ReplacingANameTakenMeanwhileLocksItFirst) {
  ScratchFolder folder;
  {
    ListPublisher publisher(folder.path().string());
    publisher.Add("esl5.DAT", "mine,mío,", true);
    folder.Put("esl5.DAT", "theirs,suyo,");
    // The holder and the publisher live in one process, so the lock has to work between two
    // objects of the same process. Record locks taken with fcntl and F_SETLK belong to the process
    // and would show no conflict here.
    WorkingFolder other(folder.path().string());
    other.Open(1, "esl5.DAT", FileMode::Append);  // being added to: locked
    EXPECT_EQ(RaisedNumber([&] { publisher.PublishAll(); }), error::kWriteProtected);
    other.CloseAll();
  }
  EXPECT_EQ(folder.Get("esl5.DAT"), "theirs,suyo,");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl5.DAT"});
  ListPublisher again(folder.path().string());
  again.Add("esl6.DAT", "mine,mío,", true);
  folder.Put("esl6.DAT", "theirs,suyo,");  // created meanwhile and left alone
  again.PublishAll();
  EXPECT_EQ(folder.Get("esl6.DAT"), "mine,mío,");
}

// The file is there and locked before Add, so Add already raises. In the test above the lock is
// met only in PublishAll, because the name was still free at Add.
TEST(ListPublishing, AListAnotherProgramHoldsIsNotReplaced) {
  ScratchFolder folder;
  folder.Put("esl7.DAT", "old,viejo,");
  WorkingFolder other(folder.path().string());
  other.Lock("esl7.DAT");
  ListPublisher publisher(folder.path().string());
  EXPECT_EQ(RaisedNumber([&] { publisher.Add("esl7.DAT", "a,b,", true); }), error::kWriteProtected);
  EXPECT_EQ(folder.Get("esl7.DAT"), "old,viejo,");
}

// The new text has to go to the file the link points to. A rename over "esl7.DAT" itself would
// turn the link into a regular file and leave "real/list" with the old text.
TEST(ListPublishing, AReplacedListKeepsItsModeAndALinkStaysALink) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "real");
  folder.Put("real/list", "old,viejo,");
  std::filesystem::permissions(folder.path() / "real/list", std::filesystem::perms(0640));
  std::filesystem::create_symlink("real/list", folder.path() / "esl7.DAT");
  ListPublisher publisher(folder.path().string());
  publisher.Add("esl7.DAT", "a,b,", true);
  publisher.PublishAll();
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "esl7.DAT"));
  EXPECT_EQ(folder.Get("real/list"), "a,b,");
  EXPECT_EQ(std::filesystem::status(folder.path() / "real/list").permissions(),
            std::filesystem::perms(0640));
  // The file being replaced lies in "real", so this is the folder where a leftover scratch file
  // could be overlooked by a listing of the outer one.
  EXPECT_EQ(FolderEntries(folder.path() / "real"), Names{"list"});
}

// Destroying a publisher without PublishAll drops everything that was added.
TEST(ListPublishing, UnpublishedListsLeaveNothingBehind) {
  ScratchFolder folder;
  {
    ListPublisher publisher(folder.path().string());
    publisher.Add("esl4.DAT", "a,b,", false);
    publisher.Add("esl5.DAT", "c,d,", false);
  }
  EXPECT_EQ(FolderEntries(folder.path()), Names{});
}

// Where the system makes no unnamed files (network and FUSE file systems)
// the lists are written in named scratch files: they stay out of sight of the
// list directory's names, never take a name another program took meanwhile,
// and none is left behind whatever the outcome.
// And so on a file system with neither an exclusive rename nor hard links
// (vfat, sshfs with disable_hardlink), where the name is claimed by an
// exclusive creation.
TEST(ListPublishing, NamedScratchFilesPublishTheSameWayAndLeaveNothingBehind) {
  // Stays in force for both passes, while the guard against renames and links is made anew in
  // each.
  NamedScratchFilesOnly namedOnly;
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "exclusive rename" : "neither exclusive rename nor links");
    // The optional builds the guard only in the second pass and removes it at the end of that
    // pass. It is declared before the folder and the publishers, so it outlives them and also
    // covers the cleanup in their destructors.
    std::optional<NoExclusiveRenameNorLinks> noLinks;
    if (!links) noLinks.emplace();
    ScratchFolder folder;
    {
      ListPublisher publisher(folder.path().string());
      publisher.Add("esl4.DAT", "a,b,", false);
      // Replacing is allowed here but there is nothing to replace, so the list is simply created.
      publisher.Add("esl6.DAT", "e,f,", true);
      EXPECT_EQ(publisher.PublishAll().folderSyncErrno, 0);
    }
    EXPECT_EQ(FolderEntries(folder.path()), (Names{"esl4.DAT", "esl6.DAT"}));
    EXPECT_EQ(folder.Get("esl4.DAT"), "a,b,");
    EXPECT_EQ(folder.Get("esl6.DAT"), "e,f,");
    {
      // The failing case: "esl8.DAT" is taken between Add and PublishAll, so "esl7.DAT" must not
      // be in the listing afterwards, and neither may a scratch file.
      ListPublisher publisher(folder.path().string());
      publisher.Add("esl7.DAT", "g,h,", false);
      publisher.Add("esl8.DAT", "i,j,", false);
      folder.Put("esl8.DAT", "theirs,suyo,");
      EXPECT_EQ(RaisedNumber([&] { publisher.PublishAll(); }), error::kFileExists);
    }
    EXPECT_EQ(FolderEntries(folder.path()), (Names{"esl4.DAT", "esl6.DAT", "esl8.DAT"}));
    EXPECT_EQ(folder.Get("esl8.DAT"), "theirs,suyo,");
    {
      // The abandoned case: this publisher goes away unpublished, and here the scratch file has a
      // name that must be removed.
      ListPublisher publisher(folder.path().string());
      publisher.Add("esl9.DAT", "k,l,", false);
    }
    EXPECT_EQ(FolderEntries(folder.path()), (Names{"esl4.DAT", "esl6.DAT", "esl8.DAT"}));
  }
}

// The last step itself, after the name was last seen free: a file that took
// the name meanwhile is never overwritten, however the system renames.
TEST(ListPublishing, TheRenameThatMustNotReplaceNeverOverwritesATakenName) {
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "exclusive rename" : "neither exclusive rename nor links");
    std::optional<NoExclusiveRenameNorLinks> noLinks;
    if (!links) noLinks.emplace();
    ScratchFolder folder;
    folder.Put("from.tmp", "mine,mío,");
    folder.Put("esl1.DAT", "theirs,suyo,");
    // The rename takes its two names relative to an open folder, so it needs a descriptor and not
    // a path.
    const int fd = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(
        RaisedNumber([&] { folder_calls::RenameWithoutReplacing(fd, "from.tmp", "esl1.DAT"); }),
        error::kFileExists);
    EXPECT_EQ(folder.Get("esl1.DAT"), "theirs,suyo,");
    // The refused rename must have left "from.tmp" in place, since this second call moves the same
    // file to a free name.
    EXPECT_EQ(
        RaisedNumber([&] { folder_calls::RenameWithoutReplacing(fd, "from.tmp", "esl2.DAT"); }), 0);
    EXPECT_EQ(folder.Get("esl2.DAT"), "mine,mío,");
    EXPECT_EQ(FolderEntries(folder.path()), (Names{"esl1.DAT", "esl2.DAT"}));
    close(fd);
  }
}

// What stands under a list's name and is no regular file is named as what
// it is, replacing or not, and stays (where a link points, too).
TEST(ListPublishing, OnlyARegularFileIsReplaced) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "esl1.DAT");
  ASSERT_EQ(mkfifo((folder.path() / "esl2.DAT").c_str(), 0644), 0);
  std::filesystem::create_symlink("esl2.DAT", folder.path() / "esl3.DAT");
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"esl1.DAT", "a folder, not a regular file"},
      {"esl2.DAT", "a FIFO, not a regular file"},
      {"esl3.DAT", "a FIFO, not a regular file"},
  };
  for (const auto& [name, detail] : cases) {
    for (const bool replacing : {true, false}) {
      SCOPED_TRACE(std::string(name) + (replacing ? " replacing" : ""));
      ListPublisher publisher(folder.path().string());
      // Catches the error here instead of using RaisedNumber, which returns the number alone and
      // would lose the detail text.
      try {
        publisher.Add(name, "a,b,", replacing);
        ADD_FAILURE() << "added";
      } catch (const ErrorRaised& failure) {
        EXPECT_EQ(failure.number(), error::kBadFileName);
        EXPECT_EQ(failure.detail(), detail);
      }
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "esl1.DAT"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "esl2.DAT"));
  EXPECT_EQ(FolderEntries(folder.path()), (Names{"esl1.DAT", "esl2.DAT", "esl3.DAT"}));
}

// Names matched exactly (documents): another letter case is another file.
TEST(ListPublishing, ExactNamesLeaveOtherLetterCasesAlone) {
  ScratchFolder folder;
  folder.Put("Sheet.pdf", "theirs");
  ListPublisher publisher(folder.path().string(), {}, NameMatch::Exact);
  EXPECT_EQ(publisher.NamesLike("sheet.pdf"), Names{});
  publisher.Add("sheet.pdf", "mine", false);
  EXPECT_EQ(RaisedNumber([&] { publisher.Add("Sheet.pdf", "mine", false); }), error::kFileExists);
  publisher.PublishAll();
  EXPECT_EQ(FolderEntries(folder.path()), (Names{"Sheet.pdf", "sheet.pdf"}));
  EXPECT_EQ(folder.Get("Sheet.pdf"), "theirs");
  EXPECT_EQ(folder.Get("sheet.pdf"), "mine");
}

TEST(ListPublishing, AFailedFolderSyncIsReportedAfterTheListsAreInPlace) {
  ScratchFolder folder;
  // The second argument is called to sync the folder and returns an errno, here always EIO. The
  // failure comes back in the result of PublishAll instead of being raised, because the lists
  // already have their names and are not withdrawn.
  ListPublisher publisher(folder.path().string(), [](int) { return EIO; });
  publisher.Add("esl4.DAT", "a,b,", false);
  EXPECT_EQ(publisher.PublishAll().folderSyncErrno, EIO);
  EXPECT_EQ(folder.Get("esl4.DAT"), "a,b,");
}

TEST(ListPublishing, NamesThatCannotBeListsAreRefused) {
  ScratchFolder folder;
  ListPublisher publisher(folder.path().string());
  // The replacing flag is set, so a name that is already taken cannot be the reason for the
  // refusal.
  for (const char* name : {"", ".", "..", "a/b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RaisedNumber([&] { publisher.Add(name, "a,b,", true); }), error::kBadFileName);
  }
  // Building a publisher on a missing folder raises nothing; the error comes with the first Add.
  ListPublisher missing((folder.path() / "missing").string());
  EXPECT_EQ(RaisedNumber([&] { missing.Add("esl1.DAT", "a,b,", false); }), error::kFileNotFound);
}

}  // namespace
}  // namespace lexi::testing
