#pragma once
// Where the learner's answer history is kept.

#include <optional>
#include <string>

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

// Why answers cannot be appended to the history at `path` now (its errno),
// found without writing anything: the file cannot be opened for appending,
// or, when it is missing, the nearest folder above it that exists cannot be
// written in (or is no folder). Nothing when it can be written.
std::optional<int> HistoryWriteProblem(const std::string& path);

}  // namespace lexi::history
