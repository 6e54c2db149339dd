#pragma once
// What every command of the command line works with, and how it fails.

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

#include "shell/full_screen.h"

namespace lexi {
class ErrorRaised;
class WorkingFolder;
}  // namespace lexi

namespace lexi::documents {
class ProgramNotRun;
class ProgramEnded;
}  // namespace lexi::documents

namespace lexi::cli {

inline constexpr std::string_view kProgramName = "lexivanta";

struct CommandContext {
  WorkingFolder& files;  // the lists' folder
  std::string folder;    // its path as given ("." without -C)
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // Runs the full-screen program in the lists' folder from an entry.
  std::function<int(const FullScreenEntry& entry)> startFullScreen;
  // Puts a folder's entries on the disk (0 or an errno); empty: fsync. Tests
  // set it to a disk that fails.
  std::function<int(int folderFd)> syncFolder = {};
};

// One command of the command line: its CLI11 subcommand, on which it has
// defined its own arguments and options, and what runs it once they are
// parsed (its exit status). Each command's file makes its own with a
// Define...Command(CLI::App& app) that adds the subcommand to `app`.
struct CommandDefinition {
  CLI::App* command = nullptr;
  std::function<int(CommandContext&)> run;
};

// A command that cannot be carried out. Its message is the one line on
// standard error; the exit status is 1.
struct CommandFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file-service failure in words: the system's message when there is one.
std::string FileErrorText(const ErrorRaised& failure);

// "cannot run lexivanta-pdf: REASON": one of Lexivanta's programs that
// could not be started, with the system's reason, in the user's language.
std::string ProgramNotRunText(const documents::ProgramNotRun& failure);

// "lexivanta-pdf failed", "lexivanta-books ended by signal 11": one of
// Lexivanta's programs that ran but gave no answer, in the user's language.
std::string ProgramEndedText(const documents::ProgramEnded& failure);

// "lexivanta: warning: TEXT" on its own line.
void Warn(std::ostream& err, std::string_view text);

// Pair numbers met one at a time, for a message; only the first five are
// kept, however long the list.
class PairNumbers {
 public:
  void Add(long number);
  bool empty() const { return count_ == 0; }
  // "pair 5" or "pairs 3, 8, 12, 20, 31 and 4 more".
  std::string Text() const;

 private:
  std::vector<long> first_;
  long count_ = 0;
};

}  // namespace lexi::cli
