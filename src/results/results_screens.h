#pragma once

#include <string>

#include "shell/screen.h"

namespace lexi {

class Program;

// View or print the results of the last test.
Screen ResultsMenu(Program& p);

// n full stops in a row (none when n is 0 or less): the dots between the two
// texts of a pair on the results pages and in the printed report.
inline std::string LeaderDots(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, '.'); }

}  // namespace lexi
