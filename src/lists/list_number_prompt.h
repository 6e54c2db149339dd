#pragma once
// The list-number prompt that starts every task on one list, the hint below
// it and the list directory.

#include "shell/hubs.h"
#include "shell/screen.h"
#include "state/list_task.h"

namespace lexi {

class Program;

// Runs the prompt of `task` until a number from 1 to 999 is typed and returns
// the task's next step, or FileMenu when the user leaves. Restarts (F1, a
// fourth character, a number out of range) happen inside.
Screen ListNumberPrompt(Program& p, ListTask task);
// The prompts of the file menu's first three tasks, from their start (the
// file-exists panel's Esc resumes the new-list prompt, NewListPrompt, one of
// the hubs).
Screen ChangeListPrompt(Program& p);
Screen AddListPrompt(Program& p);

// The two hint lines about F1 on rows 23 and 24.
void DirectoryHint(Program& p);
// The names of all list files on disk; returns when the user presses Esc.
void ListDirectory(Program& p);

}  // namespace lexi
