#pragma once

#include <string>

#include "shell/hubs.h"
#include "shell/screen.h"

namespace lexi {

class Program;

// The missed pairs, 15 entries to a page, under the score line.
Screen MissedWordsPages(Program& p);

// The score line on row 2 (nothing when no pairs are loaded).
void ScoreSummary(Program& p);
// "Tiene hecho ningúnos errores." and Enter or Esc; the caller goes on.
void NoMistakesScreen(Program& p);
// "Empuje <Enter> para regresar al menú." on the bottom line.
void ReturnPrompt(Program& p);

// n full stops in a row (none when n is 0 or less): the dots between the two
// texts of a pair on the results pages and in the printed report.
inline std::string LeaderDots(int n) {
  return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, '.');
}

}  // namespace lexi
