// Opening, writing, replacing and renaming files in the working folder.
#include "files/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using namespace file_tests;

// Whether the file system of `folder` makes unnamed files (O_TMPFILE).
bool UnnamedFilesIn(const fs::path& folder) {
  // With O_TMPFILE the path given is the folder itself, and the kernel makes a file there that has
  // no name, so closing the descriptor is all the cleanup needed. A failure of any kind counts as
  // no.
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Gives each test an empty folder of its own and a WorkingFolder on it. Tests put files in and
// look at them through `folder`, so what they check does not depend on the reading code of
// `files`.
class FilesTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  // Must stay below `folder`: members are built in the order they are declared, and this one takes
  // its path from the other. Destruction runs the other way, so the WorkingFolder goes first.
  WorkingFolder files{folder.path().string()};
};

// --- Letter case -----------------------------------------------------------

TEST_F(FilesTest, InputFindsTheFileWhateverItsCase) {
  folder.Put("ESL12.DAT", "house,casa,");
  files.Open(1, "esl12.dat", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), "house");
}

// Both files are opened at once, because a lookup that took the first match in any case would get
// one of the two right by luck. The test needs a file system that tells letter cases apart, or the
// second Put would write over the first file.
TEST_F(FilesTest, ExactCaseWinsWhenTwoNamesDifferOnlyInCase) {
  folder.Put("a.dat", "lower");
  folder.Put("A.DAT", "upper");
  files.Open(1, "A.DAT", FileMode::Input);
  files.Open(3, "a.dat", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), "upper");
  EXPECT_EQ(files.ReadField(3), "lower");
}

struct WriteModeCase {
  const char* name;
  FileMode mode;
  std::string expectedAfterWrite;  // "old," was there before "new,"
};

// Takes the parameter through WithParamInterface instead of TestWithParam, since FilesTest already
// brings the ::testing::Test base and a second one would make the class ambiguous.
class WritingAnExistingFile : public FilesTest,
                              public ::testing::WithParamInterface<WriteModeCase> {};

// Compares the whole folder listing, so a stray "esl12.dat" beside "ESL12.DAT" fails the test.
// CloseAll has to come before the checks, because Replace leaves the old text in place until then.
TEST_P(WritingAnExistingFile, UsesTheNameOnDiskAndMakesNoSecondFile) {
  folder.Put("ESL12.DAT", "old,");
  files.Open(1, "esl12.dat", GetParam().mode);
  files.Write(1, "new,");
  files.CloseAll();
  EXPECT_EQ(FolderEntries(folder.path()), Names{"ESL12.DAT"});
  EXPECT_EQ(folder.Get("ESL12.DAT"), GetParam().expectedAfterWrite);
}

TEST_P(WritingAnExistingFile, NewFileGetsTheNameAsGiven) {
  folder.Put("other.dat", "x");
  files.Open(1, "New.Dat", GetParam().mode);
  files.Write(1, "new,");
  files.CloseAll();
  EXPECT_EQ(FolderEntries(folder.path()), (Names{"New.Dat", "other.dat"}));
  EXPECT_EQ(folder.Get("New.Dat"), "new,");
}

// The three modes differ only in what becomes of "old,": Append keeps it in front, while Output
// and Replace drop it. The lambda turns the name into the end of the test's name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, WritingAnExistingFile,
                         ::testing::Values(WriteModeCase{"Output", FileMode::Output, "new,"},
                                           WriteModeCase{"Append", FileMode::Append, "old,new,"},
                                           WriteModeCase{"Replace", FileMode::Replace, "new,"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, InputOfAMissingFileRaises53AndCreatesNothing) {
  EXPECT_EQ(RaisedNumber([&] { files.Open(1, "esl9.DAT", FileMode::Input); }),
            error::kFileNotFound);
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
  // The failed Open must not leave number 1 taken.
  EXPECT_FALSE(files.AnyOpen());
}

// A plain open of a FIFO for reading waits until some program opens it for writing, so this test
// would hang if the kind of file were not dealt with. The names are asked for in another case than
// on disk, which takes the check through the lookup as well.
TEST_F(FilesTest, FoldersAndFifosUnderAListNameAreBadNamesNotHangsOrCrashes) {
  fs::create_directory(folder.path() / "esl5.DAT");
  ASSERT_EQ(mkfifo((folder.path() / "esl6.DAT").c_str(), 0600), 0);
  for (const char* name : {"esl5.dat", "esl6.dat"}) {
    EXPECT_EQ(RaisedNumber([&] { files.Open(1, name, FileMode::Input); }), error::kBadFileName)
        << name;
    EXPECT_FALSE(files.AnyOpen());
  }
}

// --- Names that would leave the folder ------------------------------------

struct Operation {
  const char* name;
  std::function<void(WorkingFolder&, const std::string&)> run;
};

// One list of calls with the same signature, so a test can try a name against every way of passing
// one in. For the rename entries only one of the two names is under test: "fresh.dat" is a good
// target, and "dummy" is a source the test has to create if the target is to be what fails. The
// list is built once, on the first call.
const std::vector<Operation>& EveryOperation() {
  static const std::vector<Operation> operations = {
      {"Input", [](WorkingFolder& f, const std::string& n) { f.Open(1, n, FileMode::Input); }},
      {"Output", [](WorkingFolder& f, const std::string& n) { f.Open(1, n, FileMode::Output); }},
      {"Append", [](WorkingFolder& f, const std::string& n) { f.Open(1, n, FileMode::Append); }},
      {"Replace", [](WorkingFolder& f, const std::string& n) { f.Open(1, n, FileMode::Replace); }},
      {"RenameFrom", [](WorkingFolder& f, const std::string& n) { f.Rename(n, "fresh.dat"); }},
      {"RenameTo", [](WorkingFolder& f, const std::string& n) { f.Rename("dummy", n); }},
      {"List", [](WorkingFolder& f, const std::string& n) { f.List(n); }},
  };
  return operations;
}

// Expects the same error whichever operation gets the name. The closing checks show that nothing
// was created, renamed or left open, neither in the folder nor beside it, where
// "../lexi-escape-probe" would lead.
TEST_F(FilesTest, BadNamesRaise64ForEveryOperationAndTouchNothing) {
  const fs::path outside = folder.path().parent_path() / "lexi-escape-probe";
  // The length 9 keeps the zero byte inside the string: four characters, the zero, then ".DAT".
  // Without it the string would end at "esl1", which is a good name, and the case would test
  // nothing.
  const std::vector<std::string> badNames = {
      "",           ".",     "..", "a/b", "../lexi-escape-probe", std::string("esl1\0.DAT", 9),
      "/tmp/x.dat", "dummy/"};
  // Serves as the source for RenameTo, so that a missing source cannot be the cause of the error,
  // and as the real file behind the bad name "dummy/".
  folder.Put("dummy", "");
  for (const Operation& operation : EveryOperation()) {
    for (const std::string& name : badNames) {
      SCOPED_TRACE(std::string(operation.name) + " of \"" + name + "\"");
      EXPECT_EQ(RaisedNumber([&] { operation.run(files, name); }), error::kBadFileName);
    }
  }
  EXPECT_EQ(FolderEntries(folder.path()), Names{"dummy"});
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(files.AnyOpen());
}

// 300 bytes is over the 255 that the usual Linux file systems allow for one name. The system
// reports ENAMETOOLONG, which the table at the end of these tests maps to 64.
TEST_F(FilesTest, NameTooLongForTheFileSystemRaises64) {
  EXPECT_EQ(RaisedNumber([&] { files.Open(1, std::string(300, 'n'), FileMode::Output); }),
            error::kBadFileName);
}

// --- The folder itself ----------------------------------------------------

struct FolderCase {
  const char* name;
  // A function and not a path, because the parameters are made before any test runs and the
  // scratch folder exists only inside the test.
  std::function<fs::path(const ScratchFolder&)> path;
  int expected;
};

class UnusableFolder : public ::testing::TestWithParam<FolderCase> {};

// The WorkingFolder is built outside RaisedNumber, so a constructor that raised would fail the
// test: the error is due only when an operation runs. "esl1.DAT" is a good name, which leaves the
// folder as the only cause. CloseAll must still raise nothing.
TEST_P(UnusableFolder, EveryOperationRaisesTheFoldersError) {
  ScratchFolder scratch;
  scratch.Put("plain", "");
  WorkingFolder files(GetParam().path(scratch).string());
  for (const Operation& operation : EveryOperation()) {
    SCOPED_TRACE(operation.name);
    EXPECT_EQ(RaisedNumber([&] { operation.run(files, "esl1.DAT"); }), GetParam().expected);
  }
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), 0);
}

// "gone" is never created, which gives 53 as for a missing file. "plain" is a regular file the
// test puts there, so using it as a folder gives 76.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolder,
    ::testing::Values(
        FolderCase{"Missing", [](const ScratchFolder& s) { return s.path() / "gone"; }, 53},
        FolderCase{"NotAFolder", [](const ScratchFolder& s) { return s.path() / "plain"; }, 76}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Writing ---------------------------------------------------------------

TEST_F(FilesTest, EveryWriteIsInTheFileBeforeClosing) {
  files.Open(1, "esl1.DAT", FileMode::Output);
  files.Write(1, "house,casa,");
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,");
  files.Write(1, "dog,perro,");
  files.Sync(1);
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,dog,perro,");
  files.Open(3, "printer.dta", FileMode::Output);
  // WriteLine ends the line with a carriage return and a line feed, so "2" becomes three bytes.
  files.WriteLine(3, "2");
  EXPECT_EQ(folder.Get("printer.dta"), "2\r\n");
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,dog,perro,");
}

// Number 1 is opened three times with no close between. Each Open finishes the file before it, and
// for Replace finishing means committing, just as CloseAll does: "esl2.DAT" holds "new," as soon
// as the third Open returns.
TEST_F(FilesTest, OpeningANumberAlreadyOpenClosesItFirst) {
  folder.Put("esl2.DAT", "old,");
  files.Open(1, "esl1.DAT", FileMode::Output);
  files.Write(1, "a,b,");
  files.Open(1, "esl2.DAT", FileMode::Replace);
  files.Write(1, "new,");
  files.Open(1, "esl1.DAT", FileMode::Input);  // commits the replacement
  EXPECT_EQ(folder.Get("esl2.DAT"), "new,");
  EXPECT_EQ(FolderEntries(folder.path()), (Names{"esl1.DAT", "esl2.DAT"}));
  EXPECT_EQ(files.ReadField(1), "a");
}

TEST_F(FilesTest, CloseAllWithNothingOpenDoesNothing) {
  EXPECT_FALSE(files.AnyOpen());
  files.CloseAll();
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

// Tells two errors apart. A number out of range, such as 0 or 5, and a number in range with
// nothing open both give kBadFileNumber; an open number used in the wrong direction gives
// kBadFileMode. The calls on numbers 1 and 3 must therefore come before the Opens.
TEST_F(FilesTest, MisusedNumbersEndTheProgram) {
  folder.Put("in.dat", "a,");
  EXPECT_EQ(RaisedNumber([&] { files.Open(0, "in.dat", FileMode::Input); }), error::kBadFileNumber);
  EXPECT_EQ(RaisedNumber([&] { files.Open(5, "in.dat", FileMode::Input); }), error::kBadFileNumber);
  EXPECT_EQ(RaisedNumber([&] { files.Write(1, "x"); }), error::kBadFileNumber);
  EXPECT_EQ(RaisedNumber([&] { files.AtEnd(3); }), error::kBadFileNumber);
  files.Open(1, "in.dat", FileMode::Input);
  files.Open(4, "out.dat", FileMode::Output);
  EXPECT_EQ(RaisedNumber([&] { files.Write(1, "x"); }), error::kBadFileMode);
  EXPECT_EQ(RaisedNumber([&] { files.ReadField(4); }), error::kBadFileMode);
  EXPECT_EQ(folder.Get("in.dat"), "a,");
}

// Every write to /dev/full fails with ENOSPC, so the link gives a full disk without filling one.
// The failure on number 3 must not disturb number 1, which was written just before.
TEST_F(FilesTest, FullDeviceRaises61AndEarlierBytesStay) {
  folder.Put("esl1.DAT", "house,casa,");
  fs::create_symlink("/dev/full", folder.path() / "esl2.DAT");
  files.Open(1, "ESL1.dat", FileMode::Append);
  files.Write(1, "dog,perro,");
  for (FileMode mode : {FileMode::Append, FileMode::Output}) {
    // The second pass opens number 3 again after its failed write, so the failure must leave the
    // number usable for a new Open.
    files.Open(3, "esl2.dat", mode);
    EXPECT_EQ(RaisedNumber([&] { files.Write(3, "cat,gato,"); }), error::kDiskFull);
  }
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,dog,perro,");
  // The error was already raised by Write, so closing must not raise it a second time.
  EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), 0);
  EXPECT_EQ(folder.Get("esl1.DAT"), "house,casa,dog,perro,");
  EXPECT_TRUE(fs::is_symlink(folder.path() / "esl2.DAT"));
}

// --- Replacing -------------------------------------------------------------

TEST_F(FilesTest, ReplacementIsCommittedOnlyByCloseAll) {
  folder.Put("ESL3.DAT", "old,viejo,");
  fs::permissions(folder.path() / "ESL3.DAT", fs::perms(0640));
  files.Open(1, "esl3.dat", FileMode::Replace);
  files.Write(1, "new,nuevo,");
  files.Sync(1);
  EXPECT_EQ(folder.Get("ESL3.DAT"), "old,viejo,");
  // The old file, and a scratch file unless the system makes unnamed ones.
  EXPECT_EQ(FolderEntries(folder.path()).size(), UnnamedFilesIn(folder.path()) ? 1u : 2u);
  files.CloseAll();
  EXPECT_EQ(FolderEntries(folder.path()), Names{"ESL3.DAT"});
  EXPECT_EQ(folder.Get("ESL3.DAT"), "new,nuevo,");
  EXPECT_EQ(fs::status(folder.path() / "ESL3.DAT").permissions(), fs::perms(0640));
}

// Leaving the inner block destroys the WorkingFolder without CloseAll. The destructor has to drop
// the replacement, since a program that ends early may have written only half of its list.
TEST_F(FilesTest, ReplacementNeverCommittedWhenTheFolderObjectGoesAway) {
  folder.Put("esl3.DAT", "old,viejo,");
  {
    WorkingFolder other(folder.path().string());
    other.Open(1, "esl3.DAT", FileMode::Replace);
    other.Write(1, "new,");
  }
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl3.DAT"});
  EXPECT_EQ(folder.Get("esl3.DAT"), "old,viejo,");
}

// Lowers the largest file size this process may write; restored at the end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of a signal
    rlimit lowered = saved_;
    // Only the soft limit is lowered. An unprivileged process could not raise the hard limit
    // again, and the destructor would then be unable to restore it.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler. In the other order a write in between could
    // meet the low limit with the default action in force, which ends the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, possibly in the middle of
  // another object's life.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

// Covers both moments at which a replacement can fail. In each the old file must keep its name and
// text, and no scratch file may stay.
TEST_F(FilesTest, FailedWriteLeavesTheOldFileAndNoScratchFile) {
  const std::string old = "house,casa,dog,perro,cat,gato,";
  folder.Put("ESL4.DAT", old);
  // The new bytes are written in large pieces: a short list meets the full
  // disk when it is committed, a long one as soon as a piece is written.
  files.Open(1, "esl4.dat", FileMode::Replace);
  {
    FileSizeLimit limit(16);
    files.Write(1, "bird,");
    // The two writes make 5 + 41 = 46 bytes, far over the limit of 16, yet neither may raise: they
    // are held back and meet the limit only in CloseAll.
    files.Write(1, std::string(40, 'x') + ",");
    EXPECT_EQ(RaisedNumber([&] { files.CloseAll(); }), error::kDiskFull);
  }
  EXPECT_EQ(FolderEntries(folder.path()), Names{"ESL4.DAT"});
  EXPECT_EQ(folder.Get("ESL4.DAT"), old);
  files.Open(1, "esl4.dat", FileMode::Replace);
  {
    FileSizeLimit limit(16);
    files.Write(1, "bird,");
    // 300 * 1024 + 1 = 307201 bytes are too many to hold back, so this Write itself meets the
    // limit and raises.
    EXPECT_EQ(RaisedNumber([&] { files.Write(1, std::string(300 * 1024, 'x') + ","); }),
              error::kDiskFull);
  }
  EXPECT_EQ(FolderEntries(folder.path()), Names{"ESL4.DAT"});
  EXPECT_EQ(folder.Get("ESL4.DAT"), old);
  // A failed Write on a replacement closes its number, so a later Write gets kBadFileNumber and
  // CloseAll finds nothing to commit. If the number stayed open, CloseAll could put a cut list
  // over the old one.
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(RaisedNumber([&] { files.Write(1, "more,"); }), error::kBadFileNumber);
  files.CloseAll();
  EXPECT_EQ(FolderEntries(folder.path()), Names{"ESL4.DAT"});
  EXPECT_EQ(folder.Get("ESL4.DAT"), old);
}

TEST_F(FilesTest, AppendCutShortByAFullDiskLeavesNoPartOfTheText) {
  folder.Put("esl2.DAT", "cat,gato,");
  files.Open(1, "esl2.DAT", FileMode::Append);
  {
    // The file holds 9 bytes, so 15 - 9 = 6 still fit. The system accepts those 6 and refuses only
    // the next write with EFBIG, so the partial text is already in the file and has to be cut off
    // again.
    FileSizeLimit limit(15);  // room for "dog,pe" only
    EXPECT_EQ(RaisedNumber([&] { files.Write(1, "dog,perro,"); }), error::kDiskFull);
  }
  files.CloseAll();
  EXPECT_EQ(folder.Get("esl2.DAT"), "cat,gato,");
}

// --- Renaming --------------------------------------------------------------

TEST_F(FilesTest, RenameFindsTheSourceWhateverItsCase) {
  folder.Put("dummy", "");
  files.Rename("DUMMY", "esl5.DAT");
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl5.DAT"});
}

// A plain rename would overwrite "esl5.dat" for the first target, and for the other two would make
// a second file differing only in case. All three must be refused with both files untouched.
TEST_F(FilesTest, RenameNeverReplacesAFileInAnyCase) {
  folder.Put("dummy", "");
  folder.Put("esl5.dat", "house,casa,");
  for (const char* target : {"esl5.dat", "ESL5.DAT", "Esl5.Dat"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(RaisedNumber([&] { files.Rename("dummy", target); }), error::kFileExists);
  }
  EXPECT_EQ(FolderEntries(folder.path()), (Names{"dummy", "esl5.dat"}));
  EXPECT_EQ(folder.Get("esl5.dat"), "house,casa,");
}

TEST_F(FilesTest, RenameOfAMissingFileRaises53) {
  folder.Put("esl5.DAT", "x,y,");
  EXPECT_EQ(RaisedNumber([&] { files.Rename("dummy", "esl6.DAT"); }), error::kFileNotFound);
  // Here the source is missing and the target is taken. The missing source is the error reported.
  EXPECT_EQ(RaisedNumber([&] { files.Rename("dummy", "esl5.DAT"); }), error::kFileNotFound);
  EXPECT_EQ(FolderEntries(folder.path()), Names{"esl5.DAT"});
}

// --- Error numbers ---------------------------------------------------------

struct ErrnoCase {
  int errnoValue;
  int expected;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

// Checks the bare mapping and the error object built from it, whose detail must be the system's
// own text for that errno.
TEST_P(ErrnoMapping, GivesTheErrorNumberAndTheSystemsMessage) {
  EXPECT_EQ(ErrorNumberForErrno(GetParam().errnoValue), GetParam().expected);
  ErrorRaised raised = ErrorFromErrno(GetParam().errnoValue);
  EXPECT_EQ(raised.number(), GetParam().expected);
  EXPECT_EQ(raised.detail(), std::strerror(GetParam().errnoValue));
}

// Several causes share a number: ENOSPC, EDQUOT and EFBIG all count as a full disk. An errno
// without a number of its own becomes 1000 plus its value, so EBUSY, 16 on Linux, gives 1016. Test
// names use the numeric value, such as "errno2" for ENOENT, so each errno may be listed once only.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrnoMapping,
    ::testing::Values(ErrnoCase{ENOENT, 53}, ErrnoCase{EEXIST, 58}, ErrnoCase{ENOSPC, 61},
                      ErrnoCase{EDQUOT, 61}, ErrnoCase{EFBIG, 61}, ErrnoCase{ENAMETOOLONG, 64},
                      ErrnoCase{EINVAL, 64}, ErrnoCase{EILSEQ, 64}, ErrnoCase{EROFS, 70},
                      ErrnoCase{EACCES, 70}, ErrnoCase{EPERM, 70}, ErrnoCase{ENOTDIR, 76},
                      ErrnoCase{EIO, 71}, ErrnoCase{ENXIO, 71}, ErrnoCase{ENODEV, 71},
                      ErrnoCase{ENOMEDIUM, 71}, ErrnoCase{EBUSY, 1000 + EBUSY},
                      ErrnoCase{EISDIR, 64}, ErrnoCase{EMFILE, 1000 + EMFILE}),
    [](const auto& info) { return "errno" + std::to_string(info.param.errnoValue); });

}  // namespace
}  // namespace lexi
