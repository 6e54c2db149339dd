// Imports under concurrency and failing disks: two imports of one new list,
// an import replacing a list the full-screen program is creating, a
// file-size limit, a folder that cannot be synced. Races run many rounds of
// real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "support/cli_rig.h"
#include "cli/app/command_line.h"
#include "cli/commands/import_command.h"
#include "files/files.h"
#include "lists/list_file.h"

namespace lexi::testing {
namespace {

constexpr int kRounds = 100;

// Both ends of a pipe that children wait on until the parent closes it, so
// that they start at the same moment.
class StartingGate {
 public:
  StartingGate() { EXPECT_EQ(pipe(fds_), 0); }
  ~StartingGate() { Open(); }
  void WaitInChild() {
    close(fds_[1]);
    char byte;
    while (read(fds_[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(fds_[0]);
  }
  void Open() {
    if (fds_[1] >= 0) close(fds_[1]);
    if (fds_[0] >= 0) close(fds_[0]);
    fds_[0] = fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

// The command line run in a child process: its status, and its standard
// error in `errFile`.
pid_t RunInChild(StartingGate& gate, const std::vector<std::string>& arguments,
                 const std::string& errFile, const std::function<void()>& setUp = {}) {
  const pid_t child = fork();
  if (child != 0) return child;
  gate.WaitInChild();
  if (setUp) setUp();
  std::vector<const char*> argv{"lexivanta"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      cli::RunCommandLine(static_cast<int>(argv.size() - 1), argv.data(), in, out, err,
                          [](const std::string&, const FullScreenEntry&) { return 0; });
  std::ofstream(errFile) << err.str();
  _exit(status);
}

int ExitStatusOf(pid_t child) {
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImportRaces, TwoImportsOfOneNewListLeaveOneWinnerWithItsOwnPairs) {
  ScratchFolder inputs;
  inputs.Put("b.csv", "bee,abeja\n");
  inputs.Put("c.csv", "cat,gato\ncow,vaca\n");
  const std::string b = (inputs.path() / "b.csv").string();
  const std::string c = (inputs.path() / "c.csv").string();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder lists;
    const std::string dir = lists.path().string();
    StartingGate gate;
    const pid_t first =
        RunInChild(gate, {"-C", dir, "import", "20", b}, (inputs.path() / "1").string());
    const pid_t second =
        RunInChild(gate, {"-C", dir, "import", "20", c}, (inputs.path() / "2").string());
    gate.Open();
    const int firstStatus = ExitStatusOf(first);
    const int secondStatus = ExitStatusOf(second);
    ASSERT_EQ(firstStatus + secondStatus, 1)
        << "exactly one wins: " << firstStatus << " " << secondStatus;
    const std::string list = lists.Get("esl20.DAT");
    EXPECT_EQ(list, firstStatus == 0 ? "bee,abeja," : "cat,gato,cow,vaca,");
    const std::string loserErr = Read(inputs.path() / (firstStatus == 0 ? "2" : "1"));
    EXPECT_NE(loserErr.find("list 20 (esl20.DAT) "), std::string::npos) << loserErr;
    EXPECT_NE(loserErr.find("nothing written"), std::string::npos) << loserErr;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(lists.path())) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"esl20.DAT"}) << "nothing left behind";
  }
}

TEST(ImportRaces, TwoImportsOfTwoNewListsEachGetTheirOwnPairs) {
  ScratchFolder inputs;
  inputs.Put("b.csv", "bee,abeja\n");
  inputs.Put("c.csv", "cat,gato\n");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder lists;
    const std::string dir = lists.path().string();
    StartingGate gate;
    const pid_t first =
        RunInChild(gate, {"-C", dir, "import", "101", (inputs.path() / "b.csv").string()},
                   (inputs.path() / "1").string());
    const pid_t second =
        RunInChild(gate, {"-C", dir, "import", "102", (inputs.path() / "c.csv").string()},
                   (inputs.path() / "2").string());
    gate.Open();
    EXPECT_EQ(ExitStatusOf(first), 0) << Read(inputs.path() / "1");
    EXPECT_EQ(ExitStatusOf(second), 0) << Read(inputs.path() / "2");
    EXPECT_EQ(lists.Get("esl101.DAT"), "bee,abeja,");
    EXPECT_EQ(lists.Get("esl102.DAT"), "cat,gato,");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lists.path()),
                            std::filesystem::directory_iterator()),
              2);
  }
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// What the full-screen program does to create list 5 and confirm pairs in
// it: the scratch file dummy renamed to the list's name, then the list open
// for writing (locked) while pairs are added, each synced. Exit status 0
// when the pairs were confirmed into the file that still has the list's
// name, 2 when the name was given to another file while the list was open
// (the pairs went into a file nobody will read), 1 when refused.
pid_t CreateListAsTheProgramDoes(StartingGate& gate, const std::string& dir) {
  const pid_t child = fork();
  if (child != 0) return child;
  gate.WaitInChild();
  int status = 1;
  try {
    WorkingFolder files(dir);
    files.Open(kListFile, "dummy", FileMode::Output);
    files.CloseAll();
    files.Rename("dummy", "esl5.DAT");
    files.Open(kListFile, "esl5.DAT", FileMode::Output);
    const ino_t opened = InodeOf(dir + "/esl5.DAT");  // locked now: it stays this file
    AppendRecord(files, kListFile, "confirmed", "confirmado");
    files.Sync(kListFile);
    usleep(2000);  // the next pair is being typed
    AppendRecord(files, kListFile, "next", "siguiente");
    files.Sync(kListFile);
    status = InodeOf(dir + "/esl5.DAT") == opened ? 0 : 2;
    files.CloseAll();
  } catch (const ErrorRaised&) {
    // refused (in use, or the name taken): nothing confirmed
  }
  _exit(status);
}

TEST(ImportRaces, ReplacingAListBeingCreatedNeverLosesAConfirmedPair) {
  ScratchFolder inputs;
  inputs.Put("new.csv", "imported,importado\n");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder lists;
    const std::string dir = lists.path().string();
    StartingGate gate;
    const pid_t program = CreateListAsTheProgramDoes(gate, dir);
    const pid_t import = RunInChild(
        gate, {"-C", dir, "import", "5", (inputs.path() / "new.csv").string(), "--replace"},
        (inputs.path() / "err").string());
    gate.Open();
    const int programStatus = ExitStatusOf(program);
    const int importStatus = ExitStatusOf(import);
    const std::string err = Read(inputs.path() / "err");
    EXPECT_NE(programStatus, 2) << "the list was replaced while pairs were confirmed into it";
    const std::string list = lists.Get("esl5.DAT");
    if (importStatus == 0) {
      // Replaced before the program opened it (which then empties it for
      // its own pairs) or after it closed it.
      EXPECT_TRUE(list == "imported,importado," || list == "confirmed,confirmado,next,siguiente,")
          << list;
    } else {
      EXPECT_NE(err.find("in use"), std::string::npos) << err;
      EXPECT_EQ(list, "confirmed,confirmado,next,siguiente,");
    }
  }
}

TEST(ImportFaults, AFileSizeLimitIsAFailureWithItsMessageNotASignal) {
  ScratchFolder lists;
  lists.Put("esl7.DAT", "old,viejo,");
  std::string pairs;
  for (int i = 0; i < 150; ++i) pairs += "word" + std::to_string(i) + ",palabra\n";
  lists.Put("in.csv", pairs);
  const std::string dir = lists.path().string();
  for (const bool replacing : {true, false}) {
    SCOPED_TRACE(replacing);
    std::vector<std::string> arguments = {"-C", dir, "import", replacing ? "7" : "8",
                                          dir + "/in.csv"};
    if (replacing) arguments.push_back("--replace");
    ScratchFolder errors;
    const std::string errFile = (errors.path() / "err").string();
    StartingGate gate;
    const pid_t child = RunInChild(gate, arguments, errFile, [] {
      signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it
      rlimit limit{500, 500};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
    gate.Open();
    EXPECT_EQ(ExitStatusOf(child), 1);
    const std::string err = Read(errFile);
    EXPECT_NE(err.find(": not written: file too large"), std::string::npos) << err;
    EXPECT_EQ(lists.Get("esl7.DAT"), "old,viejo,");
    EXPECT_FALSE(lists.Has("esl8.DAT"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lists.path()),
                            std::filesystem::directory_iterator()),
              2);
  }
}

TEST(ImportFaults, AFolderThatCannotBeSyncedIsReportedAsWrittenButNotSynced) {
  CliRig rig;
  rig.Put("esl7.DAT", "old,viejo,");
  struct Case {
    const char* number;
    bool replace;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"7", true,
       "list 7 (esl7.DAT): replaced, but the folder could not be synced (Input/output error): "
       "the change may be lost if the system stops before it writes the folder to the disk"},
      {"8", false,
       "list 8 (esl8.DAT): created, but the folder could not be synced (Input/output error): "
       "the list may be lost if the system stops before it writes the folder to the disk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    WorkingFolder files(rig.Dir());
    std::istringstream in("new,nuevo\n");
    std::ostringstream out;
    std::ostringstream err;
    cli::CommandContext context{files, rig.Dir(), in, out, err, {}, [](int) { return EIO; }};
    cli::ImportRequest request;
    request.numberText = c.number;
    request.sources = {"-"};
    request.replace = c.replace;
    EXPECT_EQ(cli::ImportCommand(context, request), 1) << "reported as done";
    EXPECT_EQ(err.str(), "lexivanta: " + c.err + "\n") << "and never as nothing written";
    EXPECT_EQ(rig.Get(std::string("esl") + c.number + ".DAT"), "new,nuevo,");
  }
}

}  // namespace
}  // namespace lexi::testing
