#pragma once

#include "shell/screen.h"

namespace lexi {

class Program;

// View or print the results of the last test.
Screen ResultsMenu(Program& p);

}  // namespace lexi
