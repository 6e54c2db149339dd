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

enum class CheckPoint { FromDirectionMenu, AfterAnswer };
// What follows when a direction or both may be used up: the done prompts, or
// the next question (from the direction menu) or its prompt (after an
// answer).
Screen ExhaustionCheck(Program& p, CheckPoint when);

}  // namespace lexi
