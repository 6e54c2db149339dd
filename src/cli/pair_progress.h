#pragma once
// `lexivanta progress --pairs`: each pair of the lists with its box and next
// due day per direction, hardest first.

#include <string>

#include "cli/progress_command.h"

namespace lexi::cli {

// Text padded with blanks to `width` characters (UTF-8 counted by characters).
std::string PaddedText(const std::string& utf8, std::size_t width);

void WritePairTable(CommandContext& context, const Study& study, ProgressFormat format);

}  // namespace lexi::cli
