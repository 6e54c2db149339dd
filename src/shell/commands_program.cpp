#include "shell/commands_program.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lexi {
namespace {

constexpr const char* kCommandsProgram = "lexivanta-commands";

}  // namespace

std::string OwnFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string own(path, static_cast<std::size_t>(length));
  return own.substr(0, own.rfind('/') + 1);
}

std::string InstalledFolder(const std::string& path) {
  const std::string own = OwnFolder();
  if (own.empty()) return {};
  char* real = realpath((own + "../../" + path).c_str(), nullptr);
  if (real == nullptr) return {};
  std::string folder(real);
  std::free(real);
  return folder;
}

std::vector<std::string> ProgramPlaces(const std::string& name) {
  const std::string folder = OwnFolder();
  if (folder.empty()) return {};
  return {folder + name, folder + "../libexec/lexivanta/" + name};
}

int RunCommandsProgram(char* argv[]) {
  // Each place is simply tried: whether a program may be run is the
  // system's to say when it runs it (a permission check made beforehand can
  // disagree with it, for another user or in a sandbox).
  for (const std::string& candidate : ProgramPlaces(kCommandsProgram)) {
    execv(candidate.c_str(), argv);
    if (errno != ENOENT && errno != ENOTDIR) {
      std::fprintf(stderr, "lexivanta: cannot run %s: %s\n", candidate.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  std::fprintf(stderr, "lexivanta: the command line is not installed (%s not found)\n",
               kCommandsProgram);
  return 1;
}

}  // namespace lexi
