#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace lexi::terminal_signals {
namespace {

// Every signal whose default action ends the process without a core dump
// (the real-time ones are added at run time). SIGPIPE is not one of them:
// it is ignored, so that a write to a closed pipe or socket fails as an
// error (the terminal itself reports a closed line as an error, never by
// SIGPIPE). Nor is SIGXFSZ: ignored, a write past the file-size limit fails
// with EFBIG and the file service rolls back the half record.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Every signal whose default action dumps core: a fault, an abort, or one
// such as SIGQUIT sent from outside.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
                                 SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};

volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t continued = 0;
int wakePipe[2] = {-1, -1};

// Read by the crash handler: filled before it is armed.
char resetBytes[256];
std::size_t resetLength = 0;
int resetFd = -1;
termios savedModes;
volatile sig_atomic_t crashRestoreArmed = 0;
struct sigaction previousCrashAction[NSIG];

void Wake() {
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
  errno = saved;
}

void OnStopSignal(int sig) {
  if (stopSignal == 0) stopSignal = sig;
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

void OnSuspend(int) {
  suspendAsked = 1;
  Wake();
}

void OnContinue(int) {
  suspendAsked = 0;
  continued = 1;
  Wake();
}

// The reset bytes go out without blocking; a terminal that does not take
// them (it stopped reading) loses the program's output it never read, and
// is offered them once more.
void WriteResetBytes() {
  const ssize_t written = write(resetFd, resetBytes, resetLength);
  if (written == static_cast<ssize_t>(resetLength)) return;
  tcflush(resetFd, TCOFLUSH);
  [[maybe_unused]] ssize_t ignored = write(resetFd, resetBytes, resetLength);
}

void OnCrash(int sig) {
  if (crashRestoreArmed) {
    crashRestoreArmed = 0;
    const int saved = errno;
    WriteResetBytes();
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    errno = saved;
  }
  // Whoever handled the signal before (the default action, a sanitizer's
  // report) takes it from here: the signal is blocked until this returns.
  sigaction(sig, &previousCrashAction[sig], nullptr);
  raise(sig);
}

void Handle(int sig, void (*handler)(int), struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, previous);
}

void OpenWakePipe() {
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
}

void Unblock(int sig) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

}  // namespace

int Install() {
  if (wakePipe[0] >= 0) return wakePipe[0];
  OpenWakePipe();
  for (int sig : kEndingSignals) Handle(sig, OnStopSignal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Handle(sig, OnStopSignal);
  Handle(SIGWINCH, OnResize);
  Handle(SIGTSTP, OnSuspend);
  Handle(SIGCONT, OnContinue);
  for (int sig : kCrashSignals) Handle(sig, OnCrash, &previousCrashAction[sig]);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  return wakePipe[0];
}

int StopSignal() { return stopSignal; }

bool TakeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool Pending() { return stopSignal != 0 || suspendAsked != 0 || continued != 0 || resized != 0; }

bool LeaveAsked() { return stopSignal != 0 || suspendAsked != 0; }

bool TakeSuspend() {
  if (!suspendAsked) return false;
  suspendAsked = 0;
  return true;
}

bool TakeContinue() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void DrainWake() {
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void StopProcess() {
  signal(SIGTSTP, SIG_DFL);
  Unblock(SIGTSTP);
  raise(SIGTSTP);  // the process stops here until it is continued
  Handle(SIGTSTP, OnSuspend);
}

void ArmCrashRestore(int fd, std::string_view bytes, const termios& modes) {
  crashRestoreArmed = 0;
  resetLength = bytes.copy(resetBytes, sizeof resetBytes - 1);
  resetFd = fd;
  savedModes = modes;
  crashRestoreArmed = 1;
}

void DisarmCrashRestore() { crashRestoreArmed = 0; }

void EndByStopSignal() {
  const int sig = stopSignal;
  if (sig == 0) return;
  signal(sig, SIG_DFL);
  Unblock(sig);
  raise(sig);
}

}  // namespace lexi::terminal_signals
