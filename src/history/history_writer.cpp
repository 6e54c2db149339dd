#include "history/history_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace lexi::history {

namespace {

// The writer process's own terms: no handler, mask or terminal of the
// program's (a session of its own, so that neither the terminal's hang-up
// nor its job control reaches it), the socket as standard input, nothing
// else open.
void PrepareWriterProcess(int socket) {
  setsid();
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit fails the write instead
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  dup2(socket, STDIN_FILENO);
  const int nothing = open("/dev/null", O_RDWR);
  if (nothing >= 0) {
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
  }
  close_range(STDERR_FILENO + 1, ~0U, 0);
}

// Tells the program one more line was dealt with ('w' written, 's' skipped).
void Acknowledge(char what) {
  while (send(STDIN_FILENO, &what, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// Reads lines until the program closes its end; one byte back per line. A
// fixed buffer, nothing allocated: a process forked from one with other
// threads may find the allocator's locks held for good.
[[noreturn]] void RunWriterProcess(const HistoryWriter::LineWork& work) {
  static char buffer[1 << 16];
  std::size_t held = 0;
  bool skipping = false;  // in a line longer than any answer's, which is dropped
  for (;;) {
    if (held == sizeof buffer) {
      held = 0;
      skipping = true;
    }
    const ssize_t got = recv(STDIN_FILENO, buffer + held, sizeof buffer - held, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) _exit(0);
    held += static_cast<std::size_t>(got);
    if (skipping) {
      const void* end = std::memchr(buffer, '\n', held);
      if (end == nullptr) {
        held = 0;
        continue;
      }
      const std::size_t after =
          static_cast<std::size_t>(static_cast<const char*>(end) - buffer) + 1;
      std::memmove(buffer, buffer + after, held - after);
      held -= after;
      skipping = false;
      Acknowledge('s');
    }
    const std::string_view bytes(buffer, held);
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\n'); end != std::string_view::npos;
         end = bytes.find('\n', start)) {
      Acknowledge(work(bytes.substr(start, end + 1 - start)) ? 'w' : 's');
      start = end + 1;
    }
    std::memmove(buffer, buffer + start, held - start);
    held -= start;
  }
}

}  // namespace

HistoryWriter::HistoryWriter(LineWork work) : work_(std::move(work)) {}

HistoryWriter::~HistoryWriter() { Finish(kHistoryFinishBound); }

bool HistoryWriter::Start() {
  if (process_ > 0) return true;
  if (failed_) return false;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    failed_ = true;
    return false;
  }
  const pid_t process = fork();
  if (process == 0) {
    PrepareWriterProcess(ends[1]);
    RunWriterProcess(work_);
  }
  close(ends[1]);
  if (process < 0) {
    close(ends[0]);
    failed_ = true;
    return false;
  }
  process_ = process;
  socket_ = ends[0];
  return true;
}

void HistoryWriter::Send(std::string line) {
  if (finished_) return;
  if (!Start() || gone_ || queue_.size() >= kQueueLimit) {
    ++dropped_;
    return;
  }
  queue_.push_back(std::move(line));
  Pump();
}

void HistoryWriter::Pump() {
  TakeAcknowledgements();
  HandOver();
}

void HistoryWriter::TakeAcknowledgements() {
  char acknowledgements[512];
  for (;;) {
    const ssize_t got = recv(socket_, acknowledgements, sizeof acknowledgements, MSG_DONTWAIT);
    if (got > 0) {
      dealtWith_ += got;
      continue;
    }
    if (got == 0) gone_ = true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) gone_ = true;
    return;
  }
}

void HistoryWriter::HandOver() {
  while (!gone_ && !queue_.empty()) {
    const std::string& line = queue_.front();
    const ssize_t sent = send(socket_, line.data() + handedOffset_, line.size() - handedOffset_,
                              MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) gone_ = true;
      return;
    }
    handedOffset_ += static_cast<std::size_t>(sent);
    if (handedOffset_ == line.size()) {
      queue_.pop_front();
      handedOffset_ = 0;
      ++handed_;
    }
  }
}

long HistoryWriter::Finish(std::chrono::milliseconds bound) {
  if (finished_) return 0;
  finished_ = true;
  if (process_ <= 0) return dropped_;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    Pump();
    if (queue_.empty() && !closedForWriting_) {
      shutdown(socket_, SHUT_WR);  // the process ends once it has read everything
      closedForWriting_ = true;
    }
    if (gone_ || (queue_.empty() && dealtWith_ == handed_)) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait{socket_, static_cast<short>(POLLIN | (queue_.empty() ? 0 : POLLOUT)), 0};
    poll(&wait, 1, static_cast<int>(left.count()) + 1);
  }
  const long lost = dropped_ + static_cast<long>(queue_.size()) + (handed_ - dealtWith_);
  if (lost > 0) kill(process_, SIGKILL);
  close(socket_);
  socket_ = -1;
  waitpid(process_, nullptr, WNOHANG);
  return lost;
}

}  // namespace lexi::history
