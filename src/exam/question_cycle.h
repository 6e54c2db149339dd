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
// The cycle after the draw: the question on screen, the answer read, judged
// and recorded, the feedback, and the prompt that follows (Esc during the
// answer abandons the question and leads to the direction menu).
Screen AnswerQuestion(Program& p);

enum class CheckPoint { FromDirectionMenu, AfterAnswer };
// What follows when a direction or both may be used up: the done prompts, or
// the next question (from the direction menu) or its prompt (after an
// answer).
Screen ExhaustionCheck(Program& p, CheckPoint when);

}  // namespace lexi
