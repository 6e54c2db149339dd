#include "history/history_location.h"

#include <cstdlib>

namespace lexi::history {

namespace {

constexpr const char* kHistoryVariable = "LEXIVANTA_HISTORY";
constexpr const char* kFileUnderState = "/lexivanta/history.tsv";

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HistoryPath(const Environment& environment) {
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

}  // namespace lexi::history
