// Placeholders until the list screens are built.
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "lists/list_number_prompt.h"
#include "shell/program.h"
#include "shell/start_up.h"

namespace lexi {
Screen FileMenu(Program&) { return MainMenu; }
// The task is ignored: whichever one asks, the main menu comes next, and no list number or file
// name is stored in the program state.
Screen ListNumberPrompt(Program&, ListTask) { return MainMenu; }
Screen NewListPrompt(Program&) { return MainMenu; }
void DirectoryHint(Program&) {}
void ListDirectory(Program&) {}
void LoadList(Program&) {}
void LoadInterruptCheck(Program&) {}
}  // namespace lexi
