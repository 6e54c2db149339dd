#include "shell/commands_program.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef LEXI_LOCALEDIR
#define LEXI_LOCALEDIR "/usr/local/share/locale"
#endif

#define N_(text) text

namespace lexi {
namespace {

constexpr const char* kCommandsProgram = "lexivanta-commands";

bool IsFolder(const std::string& path) {
  struct stat status {};
  return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Where the catalogues are: LEXIVANTA_LOCALEDIR when set; a build folder's
// own (the "locale" folder beside the program the build makes), so that an
// uninstalled build speaks the user's language too; those installed with
// the program, wherever its prefix is; else where it was built to go.
std::string CatalogueFolder() {
  const char* chosen = std::getenv("LEXIVANTA_LOCALEDIR");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  const std::string own = OwnFolder();
  if (!own.empty() && IsFolder(own + "locale")) return own + "locale";
  const std::string installed = InstalledFolder("share/locale");
  return installed.empty() ? LEXI_LOCALEDIR : installed;
}

// A text of the command line in the user's language, for what this program
// says in its place when it cannot be run. The messages are set up on this
// way out only: the full-screen program's own start never pays for them.
const char* CommandLineText(const char* text) {
  SetUpCommandLineMessages();
  return dgettext(kCommandLineTextDomain, text);
}

// "lexivanta: PATTERN" and the end of the line, one line written at once.
std::string Said(const char* pattern) { return std::string("lexivanta: ") + pattern + '\n'; }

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

void SetUpCommandLineMessages() {
  // The language of messages and the character set, as the full-screen
  // program takes them; numbers and the rest stay as in every language.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(kCommandLineTextDomain, CatalogueFolder().c_str());
  bind_textdomain_codeset(kCommandLineTextDomain, "UTF-8");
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
    const int failure = errno;
    if (failure != ENOENT && failure != ENOTDIR) {
      const std::string line = Said(CommandLineText(N_("cannot run %s: %s")));
      std::fprintf(stderr, line.c_str(), candidate.c_str(), std::strerror(failure));
      return 1;
    }
  }
  const std::string line =
      Said(CommandLineText(N_("the command line is not installed (%s not found)")));
  std::fprintf(stderr, line.c_str(), kCommandsProgram);
  return 1;
}

}  // namespace lexi
