#pragma once
// `lexivanta progress --pairs`: each pair of the lists with its box and next
// due day per direction, hardest first.

#include <string>

#include "cli/commands/progress_command.h"

namespace lexi::cli {

void WritePairTable(CommandContext& context, const Study& study, ProgressFormat format);

}  // namespace lexi::cli
