#pragma once
// The screens after an answer and the prompts that decide what comes next.

#include "shell/screen.h"

namespace lexi {

class Program;

// The question, "correcto" and the right answer; adds 1 to CorrectCount in a
// test.
void CorrectScreen(Program& p);
// "incorrecto", the question above the right answer, and the given answer.
void IncorrectScreen(Program& p);

// Enter: the next question in the same direction; Esc: the direction menu.
Screen NextQuestionPrompt(Program& p);
// One direction used up: Enter goes on in the other direction, Esc to the
// direction menu.
Screen EnglishToSpanishDonePrompt(Program& p);
Screen SpanishToEnglishDonePrompt(Program& p);
// Both directions used up: Enter or Esc to the test menu.
Screen AllDonePrompt(Program& p);

}  // namespace lexi
