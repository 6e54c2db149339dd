#pragma once
// `lexivanta progress --forecast`: what falls due today and on each of the
// next 7 days, the pairs learned, the streak of days with answers and the
// last 30 days as a calendar line.

#include "cli/app/command.h"
#include "progress/progress_figures.h"

namespace lexi::cli {

void WriteForecast(CommandContext& context, const Study& study, ProgressFormat format,
                   history::LocalDay today);

}  // namespace lexi::cli
