// Two machines on one shared folder: two FUSE mounts of one scratch folder
// (tests/files/shared_mounts.sh), bindfs and sshfs, whose locks stay each on
// its own mount as those of two network clients do. Every race runs many
// times and ends with no confirmed change lost silently: both changes are
// on disk, or the later one was refused (70).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/folder_calls.h"
#include "support/cli_rig.h"
#include "support/files_rig.h"
#include "lists/list_file.h"

namespace lexi {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::CliRig;
using testing::RaisedNumber;

constexpr int kTrials = 25;

std::string MountsScript() {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/tests/files/shared_mounts.sh";
}

int RunScript(const std::string& arguments) {
  const int status = std::system(("bash " + MountsScript() + " " + arguments).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pairs of a list file, "english,spanish" each.
std::vector<std::string> PairsIn(const fs::path& folder, const std::string& name) {
  WorkingFolder files(folder.string());
  std::vector<std::string> pairs;
  files.Open(1, name, FileMode::Input);
  while (std::optional<WordPair> pair = ReadPair(files, 1))
    pairs.push_back(pair->english + "," + pair->spanish);
  files.CloseAll();
  return pairs;
}

bool Holds(const std::vector<std::string>& pairs, const std::string& pair) {
  return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

void Put(const fs::path& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void PauseUpTo(std::mt19937& random, int microseconds) {
  usleep(std::uniform_int_distribution<int>(0, microseconds)(random));
}

// A change walk on `folder`: locks and reads the list, thinks, and writes it
// back without the pairs `drop` and with `add` at the end. 0 or the error.
int ChangeWalk(const fs::path& folder, const std::string& drop, const std::string& add,
               std::mt19937& random) {
  return RaisedNumber([&] {
    WorkingFolder files(folder.string());
    files.Lock("esl1.DAT");
    std::vector<WordPair> pairs;
    files.Open(1, "esl1.DAT", FileMode::Input);
    while (std::optional<WordPair> pair = ReadPair(files, 1)) pairs.push_back(*pair);
    files.CloseAll();
    PauseUpTo(random, 3000);
    files.Open(1, "esl1.DAT", FileMode::Replace);
    for (const WordPair& pair : pairs)
      if (pair.english + "," + pair.spanish != drop)
        AppendRecord(files, 1, pair.english, pair.spanish);
    if (!add.empty())
      AppendRecord(files, 1, add.substr(0, add.find(',')), add.substr(add.find(',') + 1));
    files.CloseAll();
  });
}

// Runs `work` in a child process; its result comes back as the exit status
// (the pairs it confirmed, one bit each, or 100 + an error number / 255).
pid_t InChild(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work());
  return child;
}

int ChildResult(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SharedFolder : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/lexivanta-shared-XXXXXX";
    root_ = mkdtemp(pattern);
    const int result = RunScript("up " + root_.string());
    if (result == 77) skipReason_ = "FUSE or its tools are unavailable here (see the log)";
    else if (result != 0)
      skipReason_ = "";
    mounted_ = result == 0;
    failedToMount_ = result != 0 && result != 77;
  }
  static void TearDownTestSuite() {
    RunScript("down " + root_.string());
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  void SetUp() override {
    if (failedToMount_) FAIL() << "the shared mounts could not be set up";
    if (!mounted_) GTEST_SKIP() << skipReason_;
    for (const auto& entry : fs::directory_iterator(Server())) fs::remove_all(entry.path());
  }
  static fs::path Server() { return root_ / "server"; }
  static fs::path MountA() { return root_ / (std::string(GetParam()) + "-a"); }
  static fs::path MountB() { return root_ / (std::string(GetParam()) + "-b"); }

  static inline fs::path root_;
  static inline bool mounted_ = false;
  static inline bool failedToMount_ = false;
  static inline std::string skipReason_;
};

const std::string kStart = "one,uno,two,dos,three,tres,";

std::vector<std::string> PairsOf(const std::string&) {
  return {"one,uno", "two,dos", "three,tres"};
}

TEST_P(SharedFolder, AChangeWalkAgainstAddingLosesNoConfirmedPair) {
  int bothKept = 0, walkRefused = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    Put(Server() / "esl1.DAT", kStart);
    const pid_t adder = InChild([&] {
      std::mt19937 random(static_cast<unsigned>(trial * 7 + 1));
      int confirmed = 0;
      WorkingFolder files(MountB().string());
      for (int i = 0; i < 3; ++i) {
        PauseUpTo(random, 2000);
        const int failure = RaisedNumber([&] {
          if (!files.AnyOpen()) files.Open(1, "esl1.DAT", FileMode::Append);
          AppendRecord(files, 1, "added" + std::to_string(i), "a" + std::to_string(i));
          files.Sync(1);
        });
        if (failure == 0) confirmed |= 1 << i;
      }
      files.CloseAll();
      return confirmed;
    });
    std::mt19937 random(static_cast<unsigned>(trial));
    const int walk = ChangeWalk(MountA(), "two,dos", "walk,paseo", random);
    const int confirmed = ChildResult(adder);
    ASSERT_GE(confirmed, 0);
    ASSERT_TRUE(walk == 0 || walk == error::kWriteProtected) << walk;
    const std::vector<std::string> pairs = PairsIn(Server(), "esl1.DAT");
    for (int i = 0; i < 3; ++i) {
      if (confirmed & (1 << i)) {
        EXPECT_TRUE(Holds(pairs, "added" + std::to_string(i) + ",a" + std::to_string(i)))
            << "confirmed pair " << i << " lost (the walk ended with " << walk
            << "), the list holds " << ::testing::PrintToString(pairs);
      }
    }
    if (walk == 0) {
      EXPECT_TRUE(Holds(pairs, "walk,paseo"));
      ++bothKept;
    } else {
      ++walkRefused;
    }
  }
  std::printf("[ %s ] walk against add: %d both kept, %d walks refused\n", GetParam(), bothKept,
              walkRefused);
}

TEST_P(SharedFolder, AChangeWalkAgainstAReplacingImportLosesNeither) {
  int refused = 0, sequential = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    Put(Server() / "esl1.DAT", kStart);
    const pid_t importer = InChild([&] {
      std::mt19937 random(static_cast<unsigned>(trial * 11 + 3));
      PauseUpTo(random, 3000);
      return RaisedNumber([&] {
        WorkingFolder files(MountB().string());
        files.Open(1, "esl1.DAT", FileMode::Replace);
        AppendRecord(files, 1, "imported", "importado");
        PauseUpTo(random, 1000);
        files.CloseAll();
      });
    });
    std::mt19937 random(static_cast<unsigned>(trial));
    const int walk = ChangeWalk(MountA(), "one,uno", "walk,paseo", random);
    const int import = ChildResult(importer);
    ASSERT_TRUE(walk == 0 || walk == error::kWriteProtected) << walk;
    ASSERT_TRUE(import == 0 || import == error::kWriteProtected) << import;
    const std::vector<std::string> pairs = PairsIn(Server(), "esl1.DAT");
    if (walk == 0 && import == 0) {
      // Both went through only one after the other: the later one saw the
      // earlier one's list. The import replaces everything, so either the
      // walk came after it and kept its pair, or it came last.
      ++sequential;
      EXPECT_TRUE(pairs == std::vector<std::string>{"imported,importado"} ||
                  (Holds(pairs, "imported,importado") && Holds(pairs, "walk,paseo")))
          << "the walk wrote over the import it never saw";
    } else {
      ++refused;
      EXPECT_TRUE(walk != 0 || import != 0);
      EXPECT_TRUE(Holds(pairs, walk == 0 ? "walk,paseo" : "imported,importado"));
    }
  }
  std::printf("[ %s ] walk against import: %d one refused, %d one after the other\n", GetParam(),
              refused, sequential);
}

TEST_P(SharedFolder, TwoChangeWalksNeverUndoEachOther) {
  int refused = 0, sequential = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    Put(Server() / "esl1.DAT", kStart);
    const pid_t other = InChild([&] {
      std::mt19937 random(static_cast<unsigned>(trial * 13 + 5));
      return ChangeWalk(MountB(), "three,tres", "", random);
    });
    std::mt19937 random(static_cast<unsigned>(trial));
    const int first = ChangeWalk(MountA(), "one,uno", "", random);
    const int second = ChildResult(other);
    ASSERT_TRUE(first == 0 || first == error::kWriteProtected) << first;
    ASSERT_TRUE(second == 0 || second == error::kWriteProtected) << second;
    const std::vector<std::string> pairs = PairsIn(Server(), "esl1.DAT");
    if (first == 0 && second == 0) {
      ++sequential;
      EXPECT_EQ(pairs, std::vector<std::string>{"two,dos"}) << "one deletion was undone";
    } else {
      ++refused;
      if (first == 0 || second == 0) {
        EXPECT_FALSE(Holds(pairs, first == 0 ? "one,uno" : "three,tres"));
      } else {
        EXPECT_EQ(pairs, PairsOf(kStart)) << "both refused, yet the list changed";
      }
    }
  }
  std::printf("[ %s ] two walks: %d one refused, %d one after the other\n", GetParam(), refused,
              sequential);
}

TEST_P(SharedFolder, OpeningTheFolderElsewhereLeavesALiveScratchFile) {
  // A list of its own: sshfs remembers for 20 seconds that a file existed,
  // so a commit lock the races above saw held (and the clean-up removed
  // behind its back) still looks held here, and this commit would be
  // refused as in use.
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    Put(Server() / "esl2.DAT", kStart);
    std::string detail;
    const int failure = RaisedNumber([&] {
      WorkingFolder files(MountA().string());
      files.Open(1, "esl2.DAT", FileMode::Replace);
      AppendRecord(files, 1, "new", "nuevo");
      files.Sync(1);  // a slow rewrite: its scratch file exists meanwhile
      { WorkingFolder elsewhere(MountB().string()); }
      try {
        files.CloseAll();
      } catch (const ErrorRaised& raised) {
        detail = raised.detail();
        throw;
      }
    });
    ASSERT_EQ(failure, 0) << detail;
    EXPECT_EQ(PairsIn(Server(), "esl2.DAT"), std::vector<std::string>{"new,nuevo"});
  }
}

// A list rewritten in place by another machine, one byte changed and its
// times put back: an sshfs client reports the modification time as the
// status-change time too, so only the bytes tell the lists apart, and the
// change walk's commit must still be refused.
TEST_P(SharedFolder, ARewriteOfTheSameSizeAndTimesElsewhereRefusesTheCommit) {
  if (std::string(GetParam()) != "ssh")
    GTEST_SKIP() << "the status-change time is the server's here";
  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE(trial);
    const std::string name = "esl" + std::to_string(30 + trial) + ".DAT";
    const fs::path onServer = Server() / name;
    Put(onServer, kStart);
    std::string kept = kStart;
    kept[0] = 'O';  // "One,uno,..."
    const int failure = RaisedNumber([&] {
      WorkingFolder files(MountA().string());
      files.Lock(name);
      files.Open(1, name, FileMode::Replace);
      AppendRecord(files, 1, "new", "nuevo");
      struct stat before {};
      ASSERT_EQ(stat(onServer.c_str(), &before), 0);
      const int fd = open(onServer.c_str(), O_WRONLY);
      ASSERT_EQ(pwrite(fd, "O", 1, 0), 1);
      const timespec times[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(futimens(fd, times), 0);
      close(fd);
      files.CloseAll();
    });
    EXPECT_EQ(failure, error::kWriteProtected);
    std::ifstream in(onServer, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
  }
}

// On a file system without hard links (sshfs with disable_hardlink; vfat
// likewise) a new document and a new list are put in place by the
// exclusive rename or the fallback after it, as where links exist.
class NoHardLinks : public SharedFolder {
 protected:
  static fs::path Mount() { return root_ / "ssh-nolink"; }
  // A name not used before in this run: the client remembers names a while.
  static std::string Fresh(const std::string& stem, const std::string& extension) {
    static int counter = 0;
    return stem + std::to_string(++counter) + extension;
  }
  CliResult Run(std::vector<std::string> command) {
    command.insert(command.begin(), {"-C", Mount().string()});
    return rig.Run(command);
  }
  CliRig rig;
};

TEST_P(NoHardLinks, NewDocumentsAndListsAreWrittenAndNothingIsLeftBehind) {
  Put(Server() / "probe", "x");
  EXPECT_NE(link((Mount() / "probe").c_str(), (Mount() / "probe-link").c_str()), 0)
      << "links work on this mount";
  fs::remove(Server() / "probe");
  Put(Server() / "esl1.DAT", kStart + "four,cuatro,five,cinco,");  // enough for a test
  for (const char* command : {"print", "quiz"}) {
    SCOPED_TRACE(command);
    const std::string document = Fresh(command, ".pdf");
    // A relative --to is found from where the command was started: the mount is named.
    const std::string to = "--to=" + (Mount() / document).string();
    CliResult result = Run({command, "1", to});
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(Server() / document, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).rfind("%PDF-", 0), 0u);
    // Not replaced unasked; replaced when asked.
    result = Run({command, "1", to});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("exists; add --replace"), std::string::npos) << result.err;
    result = Run({command, "1", to, "--replace"});
    EXPECT_EQ(result.status, 0) << result.err;
  }
  const fs::path pairs = root_ / "new.csv";
  Put(pairs, "dog,perro\n");
  const CliResult imported = Run({"import", "77", pairs.string()});
  EXPECT_EQ(imported.status, 0) << imported.err;
  for (const auto& entry : fs::directory_iterator(Server())) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name.front(), '.') << "left behind: " << name;
  }
}

// --- The network gone in the middle ------------------------------------------

// The sshfs mount A is cut the moment the file service syncs what it wrote
// (a record being confirmed, or a new list before its rename), then the
// sync goes on against a mount whose server is gone.
fs::path cutRoot;
bool cutDone = false;
int CutThenSync(int fd, bool dataOnly) {
  if (!cutDone) cutDone = RunScript("cut " + cutRoot.string() + " ssh-a") == 0;
  return dataOnly ? fdatasync(fd) : fsync(fd);
}

class CutMount : public SharedFolder {
 protected:
  void TearDown() override {
    if (mounted_) {
      EXPECT_EQ(RunScript("remount " + root_.string() + " ssh-a"), 0);
    }
  }
  // Runs `change` on mount A with the cut planted; the error it ended with.
  int WithTheMountCut(const std::function<void(WorkingFolder&)>& change) {
    cutRoot = root_;
    cutDone = false;
    const int raised = RaisedNumber([&] {
      WorkingFolder files(MountA().string());
      testing::SyncCallReplaced cutting(CutThenSync);
      change(files);
    });
    EXPECT_TRUE(cutDone) << "the mount was not cut";
    return raised;
  }
};

TEST_P(CutMount, DuringAnAdditionIsADriveNotReadyAndTheListStaysWhole) {
  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE(trial);
    Put(Server() / "esl1.DAT", kStart);
    const int raised = WithTheMountCut([](WorkingFolder& files) {
      files.Open(1, "esl1.DAT", FileMode::Append);
      AppendRecord(files, 1, "added", "agregado");
      files.Sync(1);
    });
    EXPECT_EQ(raised, error::kDriveNotReady);
    const std::vector<std::string> pairs = PairsIn(Server(), "esl1.DAT");
    const std::vector<std::string> withAdded = {"one,uno", "two,dos", "three,tres",
                                                "added,agregado"};
    EXPECT_TRUE(pairs == PairsOf(kStart) || pairs == withAdded) << ::testing::PrintToString(pairs);
    TearDown();
  }
}

TEST_P(CutMount, DuringACommitIsADriveNotReadyAndTheListStaysOldOrNew) {
  for (bool walk : {true, false}) {
    for (int trial = 0; trial < 3; ++trial) {
      SCOPED_TRACE(std::string(walk ? "change walk" : "replacing import") + " " +
                   std::to_string(trial));
      Put(Server() / "esl1.DAT", kStart);
      const int raised = WithTheMountCut([walk](WorkingFolder& files) {
        if (walk) files.Lock("esl1.DAT");
        files.Open(1, "esl1.DAT", FileMode::Replace);
        AppendRecord(files, 1, "new", "nuevo");
        files.CloseAll();
      });
      EXPECT_EQ(raised, error::kDriveNotReady);
      const std::vector<std::string> pairs = PairsIn(Server(), "esl1.DAT");
      EXPECT_TRUE(pairs == PairsOf(kStart) || pairs == std::vector<std::string>{"new,nuevo"})
          << ::testing::PrintToString(pairs);
      TearDown();
    }
  }
}

// The command line on a mount whose server is gone: one line, exit 1, and
// the list on the server untouched, for adding-free commands and a
// replacing import alike.
TEST_P(CutMount, TheCommandLineSaysSoInOneLine) {
  Put(Server() / "esl1.DAT", kStart);
  ASSERT_EQ(RunScript("cut " + root_.string() + " ssh-a"), 0);
  const fs::path pairs = root_ / "new.csv";
  Put(pairs, "dog,perro\n");
  CliRig rig;
  const std::vector<std::vector<std::string>> commands = {
      {"lists"}, {"export", "1"}, {"import", "--replace", "1", pairs.string()}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> arguments = {"-C", MountA().string()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const CliResult result = rig.Run(arguments);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(PairsIn(Server(), "esl1.DAT"), PairsOf(kStart));
  }
}

INSTANTIATE_TEST_SUITE_P(Mounts, CutMount, ::testing::Values("ssh"),
                         [](const auto& info) { return std::string(info.param); });

// The rename that must not replace, with neither an exclusive rename nor
// links to do it: a name taken is never overwritten, a free one is taken.
TEST_P(NoHardLinks, TheRenameThatMustNotReplaceKeepsATakenName) {
  const std::string taken = Fresh("taken", ".DAT");
  const std::string free = Fresh("free", ".DAT");
  const std::string from = Fresh("from", ".tmp");
  Put(Server() / from, "mine,mío,");
  const int folder = open(Mount().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  // Looked at through the mount while free, then taken by another machine:
  // the client still believes it free, and only the server can tell.
  struct stat absent {};
  EXPECT_NE(fstatat(folder, taken.c_str(), &absent, 0), 0);
  for (const auto& entry : fs::directory_iterator(Mount())) (void)entry;
  Put(Server() / taken, "theirs,suyo,");
  EXPECT_EQ(RaisedNumber([&] { folder_calls::RenameWithoutReplacing(folder, from, taken); }),
            error::kFileExists);
  EXPECT_EQ(PairsIn(Server(), taken), std::vector<std::string>{"theirs,suyo"});
  EXPECT_EQ(PairsIn(Server(), from), std::vector<std::string>{"mine,mío"});
  EXPECT_EQ(RaisedNumber([&] { folder_calls::RenameWithoutReplacing(folder, from, free); }), 0);
  EXPECT_EQ(PairsIn(Server(), free), std::vector<std::string>{"mine,mío"});
  EXPECT_FALSE(fs::exists(Server() / from));
  close(folder);
}

INSTANTIATE_TEST_SUITE_P(Mounts, NoHardLinks, ::testing::Values("ssh"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Mounts, SharedFolder, ::testing::Values("bind", "ssh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lexi
