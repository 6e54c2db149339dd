#pragma once
// Which answers are right for a question. A question text may stand in more
// than one loaded pair ("coche" → car and "coche" → automobile): every
// answer-side text of the loaded pairs whose question side is the question's
// text is a right answer, so none of them may be offered as a wrong choice
// and a typed one is judged right.

#include <string>
#include <vector>

#include "state/exam_state.h"
#include "state/test_record.h"

namespace lexi {

// The text of the question at CurrentPair, in the mode and direction in
// force.
const std::string& QuestionText(const ExamState& e, const TestRecord& r);

// CorrectAnswer first, then every other answer-side text of the loaded
// pairs whose question side is QuestionText, in load order, each once.
std::vector<std::string> RightAnswers(const ExamState& e, const TestRecord& r);

// Whether `given` is one of RightAnswers (exact comparison: case, accents
// and blanks count).
bool IsRightAnswer(const ExamState& e, const TestRecord& r, const std::string& given);

}  // namespace lexi
