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

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Every signal whose default action dumps core: a fault, an abort, or one
// such as SIGQUIT sent from outside.
// SIGXFSZ is not one of them: it is ignored, so a write past the file-size
// limit fails with EFBIG and the file service rolls back the half record.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
                                 SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};

volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

// Read by the crash handler: filled before it is armed.
char resetBytes[256];
std::size_t resetLength = 0;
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

void OnCrash(int sig) {
  if (crashRestoreArmed) {
    crashRestoreArmed = 0;
    [[maybe_unused]] ssize_t ignored = write(STDOUT_FILENO, resetBytes, resetLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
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

}  // namespace

int Install() {
  if (wakePipe[0] >= 0) return wakePipe[0];
  OpenWakePipe();
  for (int sig : kStopSignals) Handle(sig, OnStopSignal);
  Handle(SIGWINCH, OnResize);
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

void DrainWake() {
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void ArmCrashRestore(std::string_view bytes, const termios& modes) {
  crashRestoreArmed = 0;
  resetLength = bytes.copy(resetBytes, sizeof resetBytes - 1);
  savedModes = modes;
  crashRestoreArmed = 1;
}

void DisarmCrashRestore() { crashRestoreArmed = 0; }

void EndByStopSignal() {
  const int sig = stopSignal;
  if (sig == 0) return;
  signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
}

}  // namespace lexi::terminal_signals
