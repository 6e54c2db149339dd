#pragma once
// `lexivanta export N`: list N on standard output as UTF-8 CSV or TSV.

#include <string>

#include "cli/app/command.h"
#include "import/table_format.h"

namespace lexi::cli {

// Writes what LoadList would load, one pair a line, English first. A list of
// more than 200 pairs (which the program refuses) is written whole with a
// warning; an unpaired last field is left out, as the program drops it, with
// a warning. In TSV, a tab or line end inside a text (only a hand-made list
// can hold one) is written as a blank, with a warning naming the pair.
// Pairs are written as they are read. Exit status 0; a list that cannot be
// read raises CommandFailed (after the pairs read before the failure).
int ExportCommand(CommandContext& context, const std::string& numberText, TableFormat format);

// Writes every list of the folder to `folder` as eslN.csv (eslN.tsv for tsv
// and anki), all or none, each file complete before any appears; an
// existing file of those names is refused unless `replace`. One line per
// list written on standard output.
int ExportAllCommand(CommandContext& context, const std::string& folder, TableFormat format,
                     bool replace);

// The `export N|--all DIR [--format] [--replace]` subcommand of `app`.
CommandDefinition DefineExportCommand(CLI::App& app);

// "list 12 (esl12.DAT)"
std::string ListLabel(const std::string& numberText);

}  // namespace lexi::cli
