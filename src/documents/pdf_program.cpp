#include "documents/pdf_program.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "documents/pdf_request.h"

extern char** environ;

namespace lexi::documents {
namespace {

// Sends all of `bytes`; a peer gone away is an error, not SIGPIPE.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
    else if (sent < 0 && errno != EINTR)
      return false;
  }
  return true;
}

// Runs `program` with `end` as its standard input and output; its process
// id, or -1 with errno's value in `failure`.
pid_t Spawn(const std::string& program, int end, int& failure) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, end, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, end, STDOUT_FILENO);
  char* const argv[] = {const_cast<char*>(kPdfProgramName), nullptr};
  pid_t pid = -1;
  failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failure == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

std::string Exchange(pid_t pid, int fd, const std::string& request) {
  const bool sent = SendAll(fd, request);
  shutdown(fd, SHUT_WR);
  std::string answer = ReadToEnd(fd);
  close(fd);
  const int status = WaitFor(pid);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && sent) return answer;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1 && !answer.empty())
    throw std::runtime_error(answer);
  if (WIFSIGNALED(status))
    throw std::runtime_error(std::string(kPdfProgramName) + " ended by signal " +
                             std::to_string(WTERMSIG(status)));
  throw std::runtime_error(std::string(kPdfProgramName) + " failed");
}

}  // namespace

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

std::string RenderPdfApart(const Document& document, const Paper& paper,
                           const std::vector<std::string>& programs) {
  return RunPdfProgram(EncodePdfRequest(document, paper), programs);
}

std::string RunPdfProgram(const std::string& request, const std::vector<std::string>& programs) {
  int failure = ENOENT;
  for (const std::string& program : programs) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
      throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
    const pid_t pid = Spawn(program, ends[1], failure);
    close(ends[1]);
    if (pid >= 0) return Exchange(pid, ends[0], request);
    close(ends[0]);
    if (failure != ENOENT && failure != ENOTDIR) break;
  }
  throw std::runtime_error(std::string("cannot run ") + kPdfProgramName + ": " +
                           std::strerror(failure));
}

}  // namespace lexi::documents
