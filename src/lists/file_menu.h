#pragma once

#include "shell/screen.h"

namespace lexi {

class Program;

// The hub of list handling: create, change, add to, print or view a list.
Screen FileMenu(Program& p);

}  // namespace lexi
