#pragma once
// `lexivanta export N`: list N on standard output as UTF-8 CSV or TSV.

#include <string>

#include "cli/app/command.h"
#include <optional>

#include "cli/app/list_reading.h"
#include "import/table_format.h"
#include "workbooks/workbook.h"

namespace lexi::cli {

// Writes what LoadList would load, one pair a line, English first. A list of
// more than 200 pairs (which the program refuses) is written whole with a
// warning; an unpaired last field is left out, as the program drops it, with
// a warning. In TSV, a tab or line end inside a text (only a hand-made list
// can hold one) is written as a blank, with a warning naming the pair.
// Pairs are written as they are read. Exit status 0; a list that cannot be
// read raises CommandFailed (after the pairs read before the failure).
int ExportCommand(CommandContext& context, const std::string& numberText, TableFormat format);

// What a list is exported as: a table of a format, or a workbook.
struct ExportFormat {
  TableFormat table = TableFormat::Csv;
  std::optional<workbooks::WorkbookKind> workbook;
};
// csv, tsv, excel, anki, xlsx or ods (csv for anything else).
ExportFormat ExportFormatNamed(const std::string& name);

// Writes every list of the folder to `folder` as eslN.csv (eslN.tsv for tsv
// and anki, eslN.xlsx or eslN.ods for a workbook), all or none, each file complete before any appears; an
// existing file of those names is refused unless `replace`. One line per
// list written on standard output.
int ExportAllCommand(CommandContext& context, const std::string& folder, const ExportFormat& format,
                     bool replace);

// Writes list N to the file `path` in the format (a table or a workbook),
// complete before it appears; an existing file is refused unless `replace`.
int ExportToFileCommand(CommandContext& context, const std::string& numberText,
                        const ExportFormat& format, const std::string& path, bool replace);

// Reads list N (its file `diskName`) pair by pair for an export; a list
// that is missing or cannot be read raises CommandFailed saying so.
ListSummary ReadListForExport(CommandContext& context, const std::string& numberText,
                              const std::string& diskName, const PairVisitor& visit);

// The `export N|--all DIR [--format] [--replace]` subcommand of `app`.
CommandDefinition DefineExportCommand(CLI::App& app);

// "list 12 (esl12.DAT)"
std::string ListLabel(const std::string& numberText);

}  // namespace lexi::cli
