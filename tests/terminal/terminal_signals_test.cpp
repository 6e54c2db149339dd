// The terminal backend's signal handling: the signals that end the program,
// stops, continues and resizes are only recorded and wake the key wait;
// crash signals write the reset bytes and go on to the previous handler.
#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace lexi {
namespace {

namespace ts = terminal_signals;

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

TEST(TerminalSignals, ResizeIsRecordedOnceAndWakesTheWait) {
  const int wake = ts::Install();
  EXPECT_EQ(ts::Install(), wake);  // installing twice changes nothing
  ts::DrainWake();
  EXPECT_FALSE(ts::TakeResize());
  EXPECT_FALSE(Readable(wake));

  raise(SIGWINCH);
  raise(SIGWINCH);
  EXPECT_TRUE(Readable(wake));
  EXPECT_TRUE(ts::TakeResize());
  EXPECT_FALSE(ts::TakeResize());
  ts::DrainWake();
  EXPECT_FALSE(Readable(wake));
  EXPECT_EQ(ts::StopSignal(), 0);
}

// Every signal whose default action ends the process without a core dump.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGTERM,   SIGHUP,  SIGINT, SIGUSR1, SIGUSR2,  SIGALRM,
                              SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSTKFLT};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

TEST(TerminalSignals, StopSignalsAreRecordedNotActedOn) {
  for (int sig : EndingSignals()) {
    SCOPED_TRACE(sig);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int wake = ts::Install();
      raise(sig);
      raise(SIGTERM);  // the first signal is the one kept
      const bool ok =
          ts::StopSignal() == sig && Readable(wake) && ts::LeaveAsked() && ts::Pending();
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the process was ended by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// Once the program is done, it ends by the stop signal it received, with the
// signal's default action; without one it goes on.
TEST(TerminalSignals, EndsByTheStopSignalReceived) {
  std::vector<int> signals = EndingSignals();
  signals.push_back(0);
  for (int sig : signals) {
    SCOPED_TRACE(sig);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ts::Install();
      if (sig != 0) raise(sig);
      ts::EndByStopSignal();
      _exit(7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (sig == 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 7);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), sig);
    }
  }
}

// A stop (SIGTSTP) and a continue are recorded, each once, and wake the
// wait; a continue that comes after the stop takes the stop back.
TEST(TerminalSignals, StopAndContinueAreRecorded) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int wake = ts::Install();
    ts::DrainWake();
    bool ok = !ts::TakeSuspend() && !ts::TakeContinue() && !ts::Pending();
    raise(SIGTSTP);
    ok = ok && Readable(wake) && ts::LeaveAsked() && ts::TakeSuspend() && !ts::TakeSuspend();
    ts::DrainWake();
    raise(SIGCONT);
    ok = ok && Readable(wake) && !ts::LeaveAsked() && ts::TakeContinue() && !ts::TakeContinue();
    raise(SIGTSTP);
    raise(SIGCONT);
    ok = ok && !ts::TakeSuspend() && ts::TakeContinue() && ts::StopSignal() == 0;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the process was stopped or ended by the signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// StopProcess stops the process as SIGTSTP's own action does (its parent
// sees it stopped by SIGTSTP); continued, it goes on with the stop still
// handled by the program.
TEST(TerminalSignals, StopProcessStopsUntilContinued) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);  // a process group its parent looks after, as a shell's job
    ts::Install();
    ts::StopProcess();
    bool ok = ts::TakeContinue();
    raise(SIGTSTP);
    ok = ok && ts::TakeSuspend();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "not stopped";
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminalSignals, SigpipeAndSigxfszAreIgnored) {
  ts::Install();
  // SIGXFSZ ignored: a write past the file-size limit fails with EFBIG, which
  // the file service turns into the disk-full panel.
  for (int sig : {SIGPIPE, SIGXFSZ}) {
    SCOPED_TRACE(sig);
    struct sigaction action {};
    sigaction(sig, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
  }
}

struct CrashOutcome {
  std::string written;  // what reached standard output
  int status = 0;       // as waitpid reports it
};

// Raises `sig` in a child whose standard output is a pipe, with the crash
// restore armed (and disarmed again when `disarm` is set).
CrashOutcome CrashInChild(int sig, bool disarm) {
  CrashOutcome outcome;
  int out[2];
  if (pipe(out) != 0) return outcome;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);  // the sanitizer's report
    close(out[0]);
    ts::Install();
    termios modes{};
    ts::ArmCrashRestore(STDOUT_FILENO, "<reset>", modes);
    if (disarm) ts::DisarmCrashRestore();
    raise(sig);
    _exit(0);  // not reached
  }
  close(out[1]);
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) outcome.written.append(buffer, n);
  close(out[0]);
  waitpid(child, &outcome.status, 0);
  return outcome;
}

TEST(TerminalSignals, CrashWritesTheResetBytesThenStillCrashes) {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU}) {
    SCOPED_TRACE(sig);
    CrashOutcome outcome = CrashInChild(sig, false);
    EXPECT_EQ(outcome.written.rfind("<reset>", 0), 0u) << outcome.written;
    EXPECT_FALSE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0);
  }
}

// A terminal that does not read (its output queue full) still gets the
// reset bytes, in place of the output it never read, and the crash is not
// held up by it.
TEST(TerminalSignals, CrashRestoresATerminalThatDoesNotRead) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const int output = open(ttyname(slave), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(output, 0);
  const std::string block(4096, 'x');
  while (write(output, block.data(), block.size()) > 0) {
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    ts::Install();
    termios modes{};
    tcgetattr(slave, &modes);
    ts::ArmCrashRestore(output, "<reset>", modes);
    raise(SIGQUIT);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT);
  std::string got;
  char buffer[65536];
  for (pollfd fd{master, POLLIN, 0}; poll(&fd, 1, 100) > 0;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  ASSERT_GE(got.size(), 7u);
  EXPECT_EQ(got.substr(got.size() - 7), "<reset>");
  for (int fd : {master, slave, output}) close(fd);
}

TEST(TerminalSignals, DisarmedCrashWritesNothing) {
  CrashOutcome outcome = CrashInChild(SIGABRT, true);
  EXPECT_EQ(outcome.written.find("<reset>"), std::string::npos);
  EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGABRT);
}

}  // namespace
}  // namespace lexi
