#pragma once
// `lexivanta import N FILE...`: pairs from the files teachers' programs
// write (spreadsheets saved as CSV in any locale, flashcard exports, plain
// lines) become list N, and N+1, ... for several files or with --split.

#include <optional>
#include <string>
#include <vector>

#include "cli/app/command.h"
#include "import/import_checking.h"
#include "import/import_reading.h"

namespace lexi::cli {

struct ImportRequest {
  std::string numberText;            // the first list, as typed at a prompt
  std::vector<std::string> sources;  // file names, or "-" for standard input
  ReadingChoice reading;
  std::optional<int> split;  // pairs per list; nothing: one list per file
  bool replace = false;      // existing lists may be replaced
  bool dryRun = false;       // say what would be written, write nothing
};

// Reads and checks every file, then writes all the lists or none. Refusals
// go to standard error, each as one line naming its file and line (20 of
// them, then how many more), with exit status 1 and nothing written; so is
// a file with no pairs, and more than 200 pairs for one list. Warnings are
// capped the same way. A new list is created without ever replacing one of
// the same name in any letter case; with `replace` a list is replaced
// atomically once locked, synced to disk.
int ImportCommand(CommandContext& context, const ImportRequest& request);

// The `import N FILE... [options]` subcommand of `app`.
CommandDefinition DefineImportCommand(CLI::App& app);

}  // namespace lexi::cli
