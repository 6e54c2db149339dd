/*
 * Matches by text, not by slot, to find what counts as right for the current question.
 * RightAnswers and IsRightAnswer each run the same search, so a change to the matching in one must
 * be made in the other. CorrectAnswer must already belong to CurrentPair.
 */
#include "exam/right_answers.h"

#include <algorithm>

#include "exam/exam_tables.h"

namespace lexi {

const std::string& QuestionText(const ExamState& e, const TestRecord& r) {
  return QuestionTable(e, r).At(e.CurrentPair);
}

std::vector<std::string> RightAnswers(const ExamState& e, const TestRecord& r) {
  const std::string& question = QuestionText(e, r);
  const WordTable& questions = TestQuestionSide(e, r);
  const WordTable& answers = TestAnswerSide(e, r);
  // Starting from CorrectAnswer keeps the list from being empty, and the search below stops its
  // own pair from adding it twice.
  std::vector<std::string> rights{e.CorrectAnswer};
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    if (questions.At(slot) != question) continue;
    const std::string& answer = answers.At(slot);
    if (std::find(rights.begin(), rights.end(), answer) == rights.end()) rights.push_back(answer);
  }
  return rights;
}

bool IsRightAnswer(const ExamState& e, const TestRecord& r, const std::string& given) {
  if (given == e.CorrectAnswer) return true;
  const std::string& question = QuestionText(e, r);
  const WordTable& questions = TestQuestionSide(e, r);
  const WordTable& answers = TestAnswerSide(e, r);
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    if (questions.At(slot) == question && answers.At(slot) == given) return true;
  }
  return false;
}

}  // namespace lexi
