#pragma once

#include "shell/screen.h"

namespace lexi {

class Program;

// Prints the missed pairs of the last test, then goes to the test menu.
Screen MissedWordsReport(Program& p);

}  // namespace lexi
