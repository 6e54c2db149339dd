/*
 * Turns two flags, review mode and asking direction, into a reference to the counter or table that
 * fits them. The table accessors taking a Program forward to those taking the exam state and the
 * record, so each choice is made in one place. The references point into the record itself: a
 * write through one changes the record, and one kept across a change of mode or direction still
 * names the old table.
 */
#include "exam/exam_tables.h"

#include <utility>

#include "shell/program.h"

namespace lexi {

bool InReview(const TestRecord& r) { return r.ReviewMode; }

bool InReview(const Program& p) { return InReview(p.record); }

bool AskingEnglishToSpanish(const ExamState& e) { return e.Asking == Direction::EnglishToSpanish; }

bool AskingEnglishToSpanish(const Program& p) { return AskingEnglishToSpanish(p.exam); }

int& SpanishToEnglishLeftOf(Program& p) {
  return InReview(p) ? p.record.ReviewSpanishToEnglishLeft : p.record.SpanishToEnglishLeft;
}

int& EnglishToSpanishLeftOf(Program& p) {
  return InReview(p) ? p.record.ReviewEnglishToSpanishLeft : p.record.EnglishToSpanishLeft;
}

// In a review asked English to Spanish this is ReviewEnglishToSpanishLeft, so subtracting 1 from
// the result leaves the test's own counters as they were.
int& CurrentLeft(Program& p) {
  return AskingEnglishToSpanish(p) ? EnglishToSpanishLeftOf(p) : SpanishToEnglishLeftOf(p);
}

const WordTable& QuestionTable(const ExamState& e, const TestRecord& r) {
  if (InReview(r)) {
    return AskingEnglishToSpanish(e) ? r.ReviewEnglishToSpanishQuestions
                                     : r.ReviewSpanishToEnglishQuestions;
  }
  return TestQuestionSide(e, r);
}

const WordTable& QuestionTable(const Program& p) { return QuestionTable(p.exam, p.record); }

const WordTable& AnswerTable(const ExamState& e, const TestRecord& r) {
  if (InReview(r)) {
    return AskingEnglishToSpanish(e) ? r.ReviewEnglishToSpanishAnswers
                                     : r.ReviewSpanishToEnglishAnswers;
  }
  return TestAnswerSide(e, r);
}

const WordTable& AnswerTable(const Program& p) { return AnswerTable(p.exam, p.record); }

// Review mode is not looked at here: even during a review the result comes from the loaded test
// pairs, unlike AnswerTable.
const WordTable& TestAnswerSide(const ExamState& e, const TestRecord& r) {
  return AskingEnglishToSpanish(e) ? r.TestSpanish : r.TestEnglish;
}

const WordTable& TestAnswerSide(const Program& p) { return TestAnswerSide(p.exam, p.record); }

const WordTable& TestQuestionSide(const ExamState& e, const TestRecord& r) {
  return AskingEnglishToSpanish(e) ? r.TestEnglish : r.TestSpanish;
}

const MarkTable& CurrentResults(const ExamState& e, const TestRecord& r) {
  return AskingEnglishToSpanish(e) ? r.EnglishToSpanishResult : r.SpanishToEnglishResult;
}

MarkTable& CurrentResults(const ExamState& e, TestRecord& r) {
  // as_const selects the const overload; without it this function would call itself without end.
  // Casting the const away is sound because r came in as non-const.
  return const_cast<MarkTable&>(CurrentResults(e, std::as_const(r)));
}

MarkTable& CurrentResults(Program& p) { return CurrentResults(p.exam, p.record); }

// The mode is not checked, so the caller must know a review is under way, as RecordAnswer does
// before it clears an entry.
const MarkTable& CurrentPending(const ExamState& e, const TestRecord& r) {
  return AskingEnglishToSpanish(e) ? r.ReviewEnglishToSpanishPending
                                   : r.ReviewSpanishToEnglishPending;
}

MarkTable& CurrentPending(const ExamState& e, TestRecord& r) {
  return const_cast<MarkTable&>(CurrentPending(e, std::as_const(r)));
}

MarkTable& CurrentPending(Program& p) { return CurrentPending(p.exam, p.record); }

}  // namespace lexi
