#pragma once
// Which tables and counters the question cycle works on: a test or a review,
// English to Spanish or Spanish to English. One cycle serves every
// combination; these accessors pick its tables from the flags. Each works
// on the exam state and the test record alone; the Program forms are for
// the screens.

#include <string>

#include "state/exam_state.h"
#include "state/test_record.h"
#include "state/word_table.h"

namespace lexi {

class Program;

bool InReview(const TestRecord& r);
bool InReview(const Program& p);
bool AskingEnglishToSpanish(const ExamState& e);
bool AskingEnglishToSpanish(const Program& p);

// The remaining counters of the mode in force.
int& SpanishToEnglishLeftOf(Program& p);
int& EnglishToSpanishLeftOf(Program& p);
// The remaining counter of the mode and direction in force.
int& CurrentLeft(Program& p);

// The question and answer tables of the mode and direction in force.
const WordTable& QuestionTable(const ExamState& e, const TestRecord& r);
const WordTable& QuestionTable(const Program& p);
const WordTable& AnswerTable(const ExamState& e, const TestRecord& r);
const WordTable& AnswerTable(const Program& p);
// The answer side of the loaded test pairs, where wrong choices come from.
const WordTable& TestAnswerSide(const ExamState& e, const TestRecord& r);
const WordTable& TestAnswerSide(const Program& p);
// The question side of the loaded test pairs.
const WordTable& TestQuestionSide(const ExamState& e, const TestRecord& r);
// The test's result table of the current direction.
const MarkTable& CurrentResults(const ExamState& e, const TestRecord& r);
MarkTable& CurrentResults(const ExamState& e, TestRecord& r);
MarkTable& CurrentResults(Program& p);
// The review's pending table of the current direction.
const MarkTable& CurrentPending(const ExamState& e, const TestRecord& r);
MarkTable& CurrentPending(const ExamState& e, TestRecord& r);
MarkTable& CurrentPending(Program& p);

}  // namespace lexi
