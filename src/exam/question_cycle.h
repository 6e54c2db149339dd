#pragma once
// The test type and direction menus and the question cycle.

#include "shell/screen.h"

namespace lexi {

class Program;

Screen TestTypeMenu(Program& p);
Screen DirectionMenu(Program& p);
// One question: draw, show, read the answer, judge, record, feedback, and the
// prompt that decides what comes next.
Screen NextQuestion(Program& p);

}  // namespace lexi
