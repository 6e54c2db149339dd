#pragma once
// Creating a new list, and adding to an existing one: the steps between the
// list-number prompt and the entry screen.

#include "shell/screen.h"

namespace lexi {

class Program;

// "El fichero llamará  esl12.DAT" / "Es eso O.K.?": Enter creates the file,
// N asks for another number, Esc leaves.
Screen NewListConfirm(Program& p);
// Makes the list file through the scratch file "dummy" without ever replacing
// an existing list unasked, opens it for writing and goes to the entry screen.
Screen CreateListFile(Program& p);
// After a valid number on the add prompt: the list must exist; it is opened
// for appending and the entry screen follows.
Screen AddChosenList(Program& p);

}  // namespace lexi
