#include "exam/exam_tables.h"

#include "shell/program.h"

namespace lexi {

bool InReview(const Program& p) { return p.record.ReviewMode == 1; }

bool AskingEnglishToSpanish(const Program& p) { return p.exam.EnglishToSpanish == 1; }

int& SpanishToEnglishLeftOf(Program& p) {
  return InReview(p) ? p.record.ReviewSpanishToEnglishLeft : p.record.SpanishToEnglishLeft;
}

int& EnglishToSpanishLeftOf(Program& p) {
  return InReview(p) ? p.record.ReviewEnglishToSpanishLeft : p.record.EnglishToSpanishLeft;
}

int& CurrentLeft(Program& p) {
  return AskingEnglishToSpanish(p) ? EnglishToSpanishLeftOf(p) : SpanishToEnglishLeftOf(p);
}

const WordTable& QuestionTable(const Program& p) {
  const TestRecord& r = p.record;
  if (InReview(p)) {
    return AskingEnglishToSpanish(p) ? r.ReviewEnglishToSpanishQuestions
                                     : r.ReviewSpanishToEnglishQuestions;
  }
  return AskingEnglishToSpanish(p) ? r.TestEnglish : r.TestSpanish;
}

const WordTable& AnswerTable(const Program& p) {
  const TestRecord& r = p.record;
  if (InReview(p)) {
    return AskingEnglishToSpanish(p) ? r.ReviewEnglishToSpanishAnswers
                                     : r.ReviewSpanishToEnglishAnswers;
  }
  return TestAnswerSide(p);
}

const WordTable& TestAnswerSide(const Program& p) {
  return AskingEnglishToSpanish(p) ? p.record.TestSpanish : p.record.TestEnglish;
}

MarkTable& CurrentResults(Program& p) {
  return AskingEnglishToSpanish(p) ? p.record.EnglishToSpanishResult
                                   : p.record.SpanishToEnglishResult;
}

MarkTable& CurrentPending(Program& p) {
  return AskingEnglishToSpanish(p) ? p.record.ReviewEnglishToSpanishPending
                                   : p.record.ReviewSpanishToEnglishPending;
}

}  // namespace lexi
