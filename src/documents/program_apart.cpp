/*
 * Starts a helper program with one end of a Unix socket pair as its standard input and output, and
 * carries raw bytes or length-prefixed messages over the other end. The constructor sets the
 * socket and process id that the later calls share; Finish closes the one and waits for the other,
 * and the destructor runs it too. The free functions work on a bare descriptor instead. Both
 * message writers take their prefix from LengthBytes, so ReadMessage can take apart what either
 * sends.
 */
#include "documents/program_apart.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "files/folder_calls.h"

extern char** environ;

namespace lexi::documents {
namespace {

// The largest message either side takes: a workbook or deck of 64 MiB and
// what its reading adds.
constexpr std::uint64_t kLargestMessage = std::uint64_t{256} << 20;
constexpr std::size_t kLengthBytes = 8;

// Runs `program` with `end` as its standard input and output; its process
// id, or -1 with errno's value in `failure`.
pid_t Spawn(const std::string& program, const std::string& name, int end, int& failure) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the copies without the close-on-exec flag that the constructor gives both ends, so
  // they outlive the exec.
  posix_spawn_file_actions_adddup2(&actions, end, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, end, STDOUT_FILENO);
  char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno.
  failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failure == 0 ? pid : -1;
}

// Reads exactly `size` bytes; false at the end or on an error before.
bool ReadExactly(int fd, char* into, std::size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, into, size);
    if (got > 0) {
      into += got;
      size -= static_cast<std::size_t>(got);
    } else if (got == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

// Shifts rather than copies the number, so the order does not depend on the machine: 300 gives 44,
// 1 and six zeros, as 300 = 1 * 256 + 44.
std::string LengthBytes(std::size_t length) {
  std::string bytes(kLengthBytes, '\0');
  for (std::size_t i = 0; i < kLengthBytes; ++i)
    bytes[i] = static_cast<char>((static_cast<std::uint64_t>(length) >> (8 * i)) & 0xFF);
  return bytes;
}

// Sends all of `bytes`; a peer gone away is an error, not SIGPIPE.
bool SendOn(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
    else if (sent < 0 && errno != EINTR)
      return false;
  }
  return true;
}

}  // namespace

ProgramNotRun::ProgramNotRun(const std::string& program, int error)
    : std::runtime_error("cannot run " + program + ": " + std::strerror(error)),
      program_(program),
      error_(error) {}

ProgramApart::ProgramApart(const std::string& name, const std::vector<std::string>& places)
    : name_(name) {
  // The reason reported when `places` is empty.
  int failure = ENOENT;
  for (const std::string& program : places) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
      throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
    pid_ = Spawn(program, name, ends[1], failure);
    // While this process kept a copy of the program's end, reads on fd_ would not come to an end
    // when the program exits.
    close(ends[1]);
    if (pid_ >= 0) {
      fd_ = ends[0];
      return;
    }
    close(ends[0]);
    // Only a path that does not exist leads on to the next place. Any other failure, such as
    // EACCES, stops the search and is the one reported.
    if (failure != ENOENT && failure != ENOTDIR) break;
  }
  throw ProgramNotRun(name, failure);
}

ProgramApart::~ProgramApart() { Finish(); }

bool ProgramApart::SendAll(std::string_view bytes) { return SendOn(fd_, bytes); }

// Closes the sending direction only: the program sees the end of its input, while its answer can
// still come back through fd_.
void ProgramApart::EndRequests() { shutdown(fd_, SHUT_WR); }

std::string ProgramApart::ReadAnswer() { return ReadToEnd(fd_); }

bool ProgramApart::SendMessage(std::string_view message) {
  return SendOn(fd_, LengthBytes(message.size())) && SendOn(fd_, message);
}

std::optional<std::string> ProgramApart::ReceiveMessage() { return ReadMessage(fd_); }

int ProgramApart::Finish() {
  // Closing comes before waiting, since a program still reading its input would otherwise never
  // see the end and both would wait for ever. Both members are reset, so a second call, such as
  // the destructor's, returns -1 and does nothing.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ < 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      status = -1;
      break;
    }
  }
  pid_ = -1;
  return status;
}

std::string ReadToEnd(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR)
      return bytes;
  }
}

bool WriteMessage(int fd, std::string_view message) {
  return folder_calls::WriteAll(fd, LengthBytes(message.size())) == 0 &&
         folder_calls::WriteAll(fd, message) == 0;
}

std::optional<std::string> ReadMessage(int fd) {
  unsigned char length[kLengthBytes];
  if (!ReadExactly(fd, reinterpret_cast<char*>(length), kLengthBytes)) return std::nullopt;
  std::uint64_t size = 0;
  // Goes from the last byte, the most significant, to the first: 44, 1 and six zeros become 1,
  // then 1 * 256 + 44 = 300.
  for (std::size_t i = kLengthBytes; i-- > 0;) size = (size << 8) | length[i];
  // Checked before the string is allocated. A size of 0 passes and gives an empty message, which
  // is not the same as nothing.
  if (size > kLargestMessage) return std::nullopt;
  std::string message(static_cast<std::size_t>(size), '\0');
  if (!ReadExactly(fd, message.data(), message.size())) return std::nullopt;
  return message;
}

namespace {

// The signal a wait status says ended the program, 0 when it exited.
int SignalOf(int status) { return status >= 0 && WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

std::string EndingText(const std::string& name, int status) {
  // An ordinary exit and Finish's -1 both count as no signal and read "failed".
  if (const int signal = SignalOf(status))
    return name + " ended by signal " + std::to_string(signal);
  return name + " failed";
}

}  // namespace

ProgramEnded::ProgramEnded(const std::string& program, int status)
    : std::runtime_error(EndingText(program, status)), program_(program), status_(status) {}

int ProgramEnded::Signal() const { return SignalOf(status_); }

}  // namespace lexi::documents
