#pragma once
// Reads a history file line by line through one fixed buffer, so that any
// file, however large or damaged, is read in bounded memory: a line longer
// than 4 KB is skipped without being kept, and every line that is not an
// answer (cut, bad time, unknown direction, binary junk) is skipped and
// counted.

#include <functional>
#include <optional>
#include <string>

#include "history/history_line.h"

namespace lexi::history {

inline constexpr std::size_t kLongestLine = 4096;

struct ReadCounts {
  long answers = 0;
  long damaged = 0;                    // lines skipped, the long ones included
  std::optional<UnixTime> lastAnswer;  // the latest time of any answer
};

using AnswerVisitor = std::function<void(const ReadAnswer& answer)>;

// Reads the open descriptor to its end, handing each answer to `visit` in
// the order of the file. Returns 0, or the errno of a failed read.
int ReadHistory(int descriptor, const AnswerVisitor& visit, ReadCounts& counts);

// The same for a file: a missing file (or one whose folder is missing or a
// file) is an empty history (0); the errno of a file that cannot be opened
// or read otherwise.
int ReadHistoryFile(const std::string& path, const AnswerVisitor& visit, ReadCounts& counts);

}  // namespace lexi::history
