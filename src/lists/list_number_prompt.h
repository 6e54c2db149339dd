#pragma once
// The list-number prompt that starts every task on one list, the hint below
// it and the list directory.

#include "shell/screen.h"

namespace lexi {

class Program;

enum class ListTask { NewList, Change, Add, Print, View };

// Runs the prompt of `task` and returns the task's next step, FileMenu, or
// (F1 and the like) the prompt again from its start.
Screen ListNumberPrompt(Program& p, ListTask task);
// The new-list prompt from its start (also where the file-exists panel's Esc
// resumes).
Screen NewListPrompt(Program& p);

// The two hint lines about F1 on rows 23 and 24.
void DirectoryHint(Program& p);
// The names of all list files on disk; returns when the user presses Esc.
void ListDirectory(Program& p);

}  // namespace lexi
