#pragma once
// `lexivanta lists`: every list of the folder, in number order, with its
// pairs and the problems the full-screen program would meet with it.

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "cli/app/list_catalogue.h"

namespace lexi::cli {

// "  7  esl7.DAT       12 pairs" and, after two blanks, the problems
// joined by "; ".
std::string CatalogueLine(const CatalogueEntry& entry);

// Writes one line per list on standard output; exit status 0.
int ListsCommand(CommandContext& context);

// The `lists` subcommand of `app`.
CommandDefinition DefineListsCommand(CLI::App& app);

}  // namespace lexi::cli
