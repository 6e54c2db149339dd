#pragma once
// Where the learner's answer history is kept.

#include <optional>
#include <string>

#include "history/history_opening.h"

namespace lexi::history {

// Reads one environment variable: nothing when it is not set.
using Environment = std::optional<std::string> (*)(const char* name);
// The process's own environment.
std::optional<std::string> ProcessEnvironment(const char* name);

// $LEXIVANTA_HISTORY when it is set (set and empty turns the history off:
// nothing is returned); else $XDG_STATE_HOME/lexivanta/history.tsv when that
// is an absolute path; else $HOME/.local/state/lexivanta/history.tsv; nothing
// without a home folder.
std::optional<std::string> HistoryPath(const Environment& environment = ProcessEnvironment);

// Whether the history was turned off with LEXIVANTA_HISTORY set and empty.
bool HistoryTurnedOff(const Environment& environment = ProcessEnvironment);

// Why answers would not be appended to the history at `path` now.
struct HistoryProblem {
  HistoryRefusal refusal = HistoryRefusal::SystemError;
  int error = 0;  // the errno, with SystemError
};

// Found without writing anything, by the writer's own rules (OpenHistory):
// the file is refused or cannot be opened for appending, or, when it is
// missing, the nearest folder above it that exists cannot be written in (or
// is no folder). Nothing when it can be written.
std::optional<HistoryProblem> HistoryWriteProblem(const std::string& path);

}  // namespace lexi::history
