#pragma once
// The parts of a question on screen: the common panel with the question, the
// multiple-choice list and prompt, and the typed-answer editor.

namespace lexi {

class Program;

// The panel (taller in multiple choice, with a divider), "Traduzca: " and the
// question in its box; sets ShownQuestion.
void QuestionScreen(Program& p);

// Lists the choices, numbered, on rows 11, 13, 15 and 17.
void ShowChoices(Program& p);
// Asks for a digit; true with GivenAnswer set to the chosen text, false on
// Esc (the question is abandoned).
bool ReadChoice(Program& p);

// The one-line answer editor; true with GivenAnswer set (Enter, or a 33rd
// character), false on Esc (the question is abandoned).
bool AnswerEditor(Program& p);

}  // namespace lexi
