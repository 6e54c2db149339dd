/*
 * Finds the separate commands program relative to the running executable and replaces the current
 * process with it. A failed search or a failed start gives a message and status 1.
 */
#include "cli/commands_program.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace lexi::cli {
namespace {

constexpr const char* kCommandsProgram = "lexivanta-commands";

// The folder of the running program, with its trailing slash.
std::string OwnFolder() {
  // readlink adds no terminating null, so the string is built from the returned length.
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string own(path, static_cast<std::size_t>(length));
  return own.substr(0, own.rfind('/') + 1);
}

}  // namespace

const char* CommandsProgramPath() {
  // Static so that the returned pointer stays valid after the call; a later successful search
  // overwrites it.
  static std::string found;
  const std::string folder = OwnFolder();
  if (folder.empty()) return "";
  for (const std::string& candidate :
       {folder + kCommandsProgram, folder + "../libexec/lexivanta/" + kCommandsProgram}) {
    if (access(candidate.c_str(), X_OK) == 0) return (found = candidate).c_str();
  }
  return "";
}

int RunCommandsProgram(char* argv[]) {
  const char* path = CommandsProgramPath();
  if (*path == '\0') {
    std::fprintf(stderr, "lexivanta: the command line is not installed (%s not found)\n",
                 kCommandsProgram);
    return 1;
  }
  // On success execv does not return, so the lines below run only on failure, with errno still set
  // by it.
  execv(path, argv);
  std::fprintf(stderr, "lexivanta: cannot run %s: %s\n", path, std::strerror(errno));
  return 1;
}

}  // namespace lexi::cli
