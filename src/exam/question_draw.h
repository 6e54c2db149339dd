#pragma once
// Drawing a question at random among those not yet asked, and the choices of
// a multiple-choice question.

namespace lexi {

class Program;

// Clears the screen, shows the busy notice and draws CurrentPair (and in
// multiple choice RightChoice and the Choices) until a pair not yet asked in
// the current direction comes up; sets CorrectAnswer. Only called while the
// current direction has questions left.
void DrawQuestion(Program& p);
// The right answer at RightChoice and three different wrong answers from the
// loaded pairs. When the answer side holds fewer than four different texts,
// each of them is offered once instead (ChoiceCount tells how many).
void BuildChoices(Program& p);
// "trabajando..." in a small box at the top right.
void BusyNotice(Program& p);

}  // namespace lexi
