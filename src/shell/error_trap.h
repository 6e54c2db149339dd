#pragma once
// The one handler of file and printer failures: a panel telling the user in
// Spanish what went wrong, then the screen to resume.

#include "shell/screen.h"

namespace lexi {

class Program;

struct TrapOutcome {
  Screen resume;               // the screen to restart (kEndProgram: the program ends)
  bool continueAfter = false;  // "B" on the file-exists panel: go on after the failing step
};

// Shows the panel of `number` and waits for one of its keys. A number that
// the trap does not handle ends the program at once: no panel, exit status 1
// and a line for standard error kept in the shell state.
TrapOutcome ShowErrorPanel(Program& p, int number, const char* detail = "");

// The run loop's handler: the screen to resume after error `number`.
Screen ErrorTrap(Program& p, int number, const char* detail = "");

}  // namespace lexi
