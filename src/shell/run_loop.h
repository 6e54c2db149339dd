#pragma once

#include <functional>

#include "shell/screen.h"

namespace lexi {

class Program;

// Runs screens one after another from `first` until one ends the program, the
// session ends (closed terminal, signal, end of scripted keys) or
// `stopBefore` says so for the screen about to start. Failures raised by a
// screen go to the error trap, which names the screen to resume. All files
// are closed on the way out. Returns the exit status.
int RunScreens(Program& p, Screen first, const std::function<bool(Screen)>& stopBefore = {});

// The whole program: start-up, title screen, main menu and everything after.
int RunProgram(Program& p);

}  // namespace lexi
