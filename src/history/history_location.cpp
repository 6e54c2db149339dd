/*
 * Works out where the history lies from the environment, and probes, without creating anything,
 * whether answers could be appended there. HistoryPath returns nothing both when the history is
 * turned off and when no home folder is known; HistoryTurnedOff reads the same variable to tell
 * the two apart. HistoryWriteProblem relies on OpenHistory and looks at the folders above only
 * when the file is missing.
 */
#include "history/history_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lexi::history {

namespace {

constexpr const char* kHistoryVariable = "LEXIVANTA_HISTORY";
constexpr const char* kFileUnderState = "/lexivanta/history.tsv";

HistoryProblem SystemProblem(int error) { return {HistoryRefusal::SystemError, error}; }

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HistoryPath(const Environment& environment) {
  // Set but empty ends the search here, so the two fallbacks below are reached only when the
  // variable is not set at all.
  if (std::optional<std::string> chosen = environment(kHistoryVariable)) {
    if (chosen->empty()) return std::nullopt;
    return chosen;
  }
  // A relative XDG_STATE_HOME is invalid and ignored, as the XDG rules say.
  std::optional<std::string> state = environment("XDG_STATE_HOME");
  if (state && !state->empty() && state->front() == '/') return *state + kFileUnderState;
  std::optional<std::string> home = environment("HOME");
  if (!home || home->empty()) return std::nullopt;
  return *home + "/.local/state" + kFileUnderState;
}

bool HistoryTurnedOff(const Environment& environment) {
  std::optional<std::string> chosen = environment(kHistoryVariable);
  return chosen && chosen->empty();
}

std::optional<HistoryProblem> HistoryWriteProblem(const std::string& path) {
  const HistoryOpening opening = OpenHistory(path, false);
  if (opening.descriptor >= 0) {
    close(opening.descriptor);
    return std::nullopt;
  }
  // Only ENOENT leads on to the folders; a refusal over the file's type, owner or content is
  // final.
  if (opening.refusal != HistoryRefusal::SystemError || opening.error != ENOENT) {
    return HistoryProblem{opening.refusal, opening.error};
  }
  // Missing: the folders above it are made at the first answer, in the
  // nearest one that exists.
  std::string folder = path;
  // Climbs one folder a turn: /a/b/history.tsv tries /a/b, then /a, then /, while a bare
  // history.tsv tries the current folder.
  for (;;) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) {
      folder = ".";
    } else {
      // A slash in first place is kept, or /x would shrink to an empty path instead of the root.
      folder.resize(slash == 0 ? 1 : slash);
    }
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return SystemProblem(ENOTDIR);
      // Making an entry in a folder takes both the right to write and the right to search it.
      if (access(folder.c_str(), W_OK | X_OK) != 0) return SystemProblem(errno);
      return std::nullopt;
    }
    if (errno != ENOENT) return SystemProblem(errno);
    if (folder == "/" || folder == ".") return SystemProblem(ENOENT);
  }
}

}  // namespace lexi::history
