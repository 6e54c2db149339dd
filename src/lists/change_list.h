#pragma once
// Changing a list: a walk through its pairs, each kept, deleted or replaced,
// then the whole list written anew.

#include "shell/screen.h"

namespace lexi {

class Program;

// After a valid number on the change prompt: loads the list and shows its
// first pair.
Screen ChangeChosenList(Program& p);
// The pair at ChangeIndex: G keep, S delete, C replace, A finished, Esc
// leaves without writing.
Screen PairReview(Program& p);
// The entry screen with the replacement line at the bottom.
Screen ReplacementEntry(Program& p);
// Enter on SaveConfirm while changing: the typed pair takes the place of the
// one on screen; returns the next pair's screen.
Screen ReplacementStep(Program& p);
// Writes the kept and replaced pairs and the rest of the list; waits for
// Enter.
Screen WriteEditedList(Program& p);

}  // namespace lexi
