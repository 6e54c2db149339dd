#pragma once
// `lexivanta print N`: a list as a two-column table (English, Spanish) under
// its name and pair count, as a PDF file or on a printer.

#include <string>

#include "cli/app/command.h"
#include "cli/documents/document_output.h"

namespace lexi::cli {

// The list read as LoadList reads it; a list of more than 200 pairs, which
// the program does not load, is refused. On a raw queue the printout is the
// full-screen program's list printout, byte for byte.
int PrintCommand(CommandContext& context, const std::string& numberText,
                 const OutputChoice& output,
                 documents::TypeSize size = documents::TypeSize::kRegular);

// The `print N [--to=FILE.pdf | --printer=QUEUE] [--replace] [--paper] [--size]`
// subcommand of `app`.
CommandDefinition DefinePrintCommand(CLI::App& app);

}  // namespace lexi::cli
