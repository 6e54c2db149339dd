/*
 * Sends bytes to the terminal by alternating a non-blocking write with a poll that also watches
 * the wake-up descriptor. Write drives that loop until the bytes are gone, the caller gives up or
 * the terminal closes; WriteWithin adds a time limit and a second try after dropping queued
 * output. Whether the descriptor was reopened or borrowed decides who sets its blocking mode and
 * whether it is closed.
 */
#include "terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace lexi {
namespace {

// Compares device numbers, so that a path that leads to another device, or to something that is no
// character device, is refused.
bool SameDevice(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && S_ISCHR(sa.st_mode) &&
         sa.st_rdev == sb.st_rdev;
}

// A descriptor of the terminal on `fd` that is the program's alone: opening
// the device again gives a file description of its own, whose O_NONBLOCK
// the shell and other programs on the terminal do not share.
int ReopenWithoutBlocking(int fd) {
  const int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
  int own = open(viaProc.c_str(), flags);
  if (own < 0) {
    const char* name = ttyname(fd);
    if (name != nullptr) own = open(name, flags);
  }
  if (own >= 0 && !SameDevice(own, fd)) {
    close(own);
    own = -1;
  }
  return own;
}

void SetBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// Rounds up, so that 0.4 ms left waits 1 ms instead of polling with 0 over and over; a deadline
// already past gives 0, and none gives -1, poll's endless wait.
int MillisecondsUntil(std::optional<TerminalOutput::Clock::time_point> deadline) {
  if (!deadline) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - TerminalOutput::Clock::now())
          .count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

}  // namespace

TerminalOutput::TerminalOutput(int fd, int wake) : wake_(wake) {
  fd_ = ReopenWithoutBlocking(fd);
  own_ = fd_ >= 0;
  if (!own_) fd_ = fd;
}

TerminalOutput::~TerminalOutput() {
  if (own_) close(fd_);
}

long TerminalOutput::WriteNow(std::string_view bytes) {
  if (!own_) SetBlocking(fd_, false);
  ssize_t written;
  do {
    written = write(fd_, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  // Kept before SetBlocking, whose fcntl calls may change errno.
  const int error = errno;
  if (!own_) SetBlocking(fd_, true);
  if (written >= 0) return written;
  return error == EAGAIN || error == EWOULDBLOCK ? 0 : -1;
}

TerminalOutput::Ready TerminalOutput::WaitWritable(std::optional<Clock::time_point> deadline) {
  for (;;) {
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {wake_, POLLIN, 0}};
    const int ready = poll(fds, wake_ >= 0 ? 2 : 1, MillisecondsUntil(deadline));
    if (ready < 0) {
      if (errno == EINTR) return Ready::kWoken;
      return Ready::kClosed;
    }
    if (ready == 0) return Ready::kTimedOut;
    // Hang-up goes first, since poll can report other events with it. Room to write goes before
    // the wake-up, whose byte then stays unread for a later wait.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Ready::kClosed;
    if ((fds[0].revents & POLLOUT) != 0) return Ready::kWritable;
    if (wake_ >= 0 && fds[1].revents != 0) return Ready::kWoken;
  }
}

// The deadline is a point in time, so partial writes and wake-ups that `woken` lets pass do not
// lengthen the wait.
TerminalOutput::Outcome TerminalOutput::Write(std::string_view bytes, const Woken& woken,
                                              std::optional<Clock::time_point> deadline) {
  while (!bytes.empty()) {
    const long written = WriteNow(bytes);
    if (written < 0) return Outcome::kClosed;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (bytes.empty()) break;
    switch (WaitWritable(deadline)) {
      case Ready::kWritable: break;
      case Ready::kWoken:
        if (woken()) return Outcome::kGivenUp;
        break;
      case Ready::kTimedOut: return Outcome::kGivenUp;
      case Ready::kClosed: return Outcome::kClosed;
    }
  }
  return Outcome::kWritten;
}

TerminalOutput::Outcome TerminalOutput::WriteWithin(std::string_view bytes, Clock::duration bound,
                                                    const Woken& woken) {
  const Outcome outcome = Write(bytes, woken, Clock::now() + bound);
  if (outcome != Outcome::kGivenUp) return outcome;
  tcflush(fd_, TCOFLUSH);
  // A deadline of now still allows a first write, and more for as long as the terminal takes bytes
  // without a wait.
  return Write(bytes, woken, Clock::now());
}

}  // namespace lexi
