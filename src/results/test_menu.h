#pragma once

#include "shell/screen.h"

namespace lexi {

class Program;

// The hub of the tests: a new test, the results, the review; Esc to the main
// menu.
Screen TestMenu(Program& p);

}  // namespace lexi
