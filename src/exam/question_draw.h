#pragma once
// Drawing a question at random among those not yet asked, and the choices of
// a multiple-choice question. The draw itself works on the exam state, the
// test record and the random generator alone, so the command line's
// worksheet draws exactly as a test does; DrawQuestion is the screen around
// it.

#include "console/random.h"
#include "state/exam_state.h"
#include "state/test_record.h"

namespace lexi {

class Program;

// Draws CurrentPair (and in multiple choice RightChoice and the Choices)
// until a pair not yet asked in the current direction comes up (in a review:
// one still pending); sets CorrectAnswer. Only called while the current
// direction has questions left.
void PickQuestion(ExamState& e, const TestRecord& r, RandomGenerator& random);
// Asks the pair at `slot` in the current direction: sets CurrentPair and
// CorrectAnswer, and in multiple choice draws RightChoice and builds the
// Choices, as PickQuestion does once it has drawn the pair.
void AskPair(ExamState& e, const TestRecord& r, RandomGenerator& random, int slot);
// The right answer at RightChoice and three different wrong answers from the
// loaded pairs, none of them a right answer of the question (a text the
// question's text has as its translation in another pair). When the answer
// side holds fewer than three such texts, each of them is offered once
// instead (ChoiceCount tells how many).
void BuildChoices(ExamState& e, const TestRecord& r, RandomGenerator& random);
void BuildChoices(Program& p);

// Clears the screen, shows the busy notice and picks the question.
void DrawQuestion(Program& p);
// "trabajando..." in a small box at the top right.
void BusyNotice(Program& p);

}  // namespace lexi
