#pragma once
// `lexivanta import N FILE|-`: UTF-8 pairs from another program become list N.

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/table_format.h"
#include "lists/list_file.h"

namespace lexi::cli {

struct ImportRequest {
  std::string numberText;             // the list, as typed at a prompt
  std::string source;                 // a file name, or "-" for standard input
  std::optional<TableFormat> format;  // nothing: from the name or the text
  bool replace = false;               // an existing list may be replaced
};

// A line of the input and what is wrong with it (or worth a warning).
struct LineNote {
  int line = 0;
  std::string text;
};

// The pairs of a table checked for a list file, converted to CP437.
struct CheckedPairs {
  std::vector<WordPair> pairs;
  std::vector<LineNote> refusals;  // any of them: nothing is written
  std::vector<LineNote> warnings;  // accepted, but worth knowing
};

// Whether a row is a header: its first field names an English column and
// its second a Spanish one (English/Spanish, Inglés/Español, front/back,
// term/definition, word/translation, question/answer, en/es ...), in any
// letter case, with or without accents.
bool IsHeaderRow(const TableRow& row);

// Checks every row (a header in the first row skipped): exactly two fields,
// an English text that is not empty, texts of at most 32 characters that a
// list can hold, at most 200 pairs. Characters a list holds but the entry
// editor cannot type give warnings, as does an empty Spanish text.
CheckedPairs CheckRows(const std::vector<TableRow>& rows);

// Reads, checks and writes. Refusals go to standard error, each as one line
// naming its line, with exit status 1 and nothing written. A new list is
// created without ever replacing one of the same name in any letter case;
// with `replace` the list is replaced atomically (scratch file and rename),
// synced to disk.
int ImportCommand(CommandContext& context, const ImportRequest& request);

// The `import N FILE|- [--format] [--replace]` subcommand of `app`.
CommandDefinition DefineImportCommand(CLI::App& app);

}  // namespace lexi::cli
