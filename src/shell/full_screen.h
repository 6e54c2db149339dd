#pragma once
// The full-screen program with the real services, in a folder.

#include <functional>
#include <string>

#include "shell/screen.h"

namespace lexi {

class Program;

// Prepares a program that starts somewhere else than at its title screen and
// names the first screen it runs.
using FullScreenEntry = std::function<Screen(Program& p)>;

// Runs the program full screen on the lists of `folder` and returns its exit
// status: 0 after Esc or a closed terminal; non-zero after an error the
// error trap does not handle (named in one line on standard error once the
// terminal is restored), and 1 when the terminal cannot be used. After
// SIGTERM, SIGHUP or SIGINT it does not return: the stop is clean (files
// closed, terminal restored), then the process ends by that signal.
int RunFullScreen(const std::string& folder);
// The same, starting with `entry` (the ordinary start-up when it is empty).
int RunFullScreen(const std::string& folder, const FullScreenEntry& entry);

}  // namespace lexi
