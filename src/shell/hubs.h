#pragma once
// The screens every way through the program comes back to, and the first
// one: the run loop starts at StartUp and the error trap resumes at a hub.
// They are declared here, below the screens, so that the loop, the trap and
// every screen can name them; each is defined with its screen's folder.

#include "shell/screen.h"

namespace lexi {

class Program;

// Start-up steps up to the title screen (start/start_up.cpp).
Screen StartUp(Program& p);
// The hub: 1 tests, 2 files, 3 printer, Esc ends the program
// (start/start_up.cpp).
Screen MainMenu(Program& p);
// The hub of the list tasks (lists/file_menu.cpp).
Screen FileMenu(Program& p);
// The hub of the tests: a new test, the results, the review; Esc to the main
// menu (results/test_menu.cpp).
Screen TestMenu(Program& p);
// The results: shown page by page or printed (results/results_screens.cpp).
Screen ResultsMenu(Program& p);
// The number prompt of a new list (lists/list_number_prompt.cpp).
Screen NewListPrompt(Program& p);

}  // namespace lexi
