#pragma once
// Everything known about the current test: its pairs, the outcome of every
// question, the score, what is left to ask, and the review tables. Lives in
// memory only.

#include <string>

#include "shell/word_table.h"

namespace lexi {

class Program;

struct TestRecord {
  WordTable TestEnglish{};
  WordTable TestSpanish{};
  int PairCount = 0;
  MarkTable TestList{};  // slot k: the number of the list pair k was loaded from

  MarkTable EnglishToSpanishResult{};  // 0 not asked, 1 right, -1 missed
  MarkTable SpanishToEnglishResult{};
  int EnglishToSpanishLeft = 0;
  int SpanishToEnglishLeft = 0;

  int AnsweredCount = 0;
  int CorrectCount = 0;
  int ScorePercent = 0;

  WordTable ReviewEnglishToSpanishQuestions{};
  WordTable ReviewEnglishToSpanishAnswers{};
  MarkTable ReviewEnglishToSpanishPending{};
  int ReviewEnglishToSpanishCount = 0;
  int ReviewEnglishToSpanishLeft = 0;
  WordTable ReviewSpanishToEnglishQuestions{};
  WordTable ReviewSpanishToEnglishAnswers{};
  MarkTable ReviewSpanishToEnglishPending{};
  int ReviewSpanishToEnglishCount = 0;
  int ReviewSpanishToEnglishLeft = 0;

  int TestMode = 0;
  int ReviewMode = 0;
};

// State of one visit to the results, the Enter-or-Esc flag, and the entries
// of the list-range screen.
struct ResultsState {
  int PrintChosen = 0;
  int LineNo = 1;
  int ContinuationPage = 0;
  int HeaderShown = 0;
  int AnyShown = 0;
  enum class Direction { EnglishToSpanish, SpanishToEnglish };
  Direction LastDirection = Direction::EnglishToSpanish;
  int EscPressed = 0;

  std::string FirstEntry;  // the texts typed for the first and last list
  std::string LastEntry;
  int EntryRow = 1;        // where the next typed character goes
  int EntryColumn = 1;
  int FirstList = 0;
  int LastList = 0;
};

// Closes all files, zeroes the score and empties the six word tables of the
// test and the review.
void ResetTestRecord(Program& p);

// Right answers as a whole-number percentage of the answers: the quotient
// times 100 in extended precision, rounded half to even. `answered` > 0.
int ScorePercentOf(int correct, int answered);

// Waits for Enter or Esc (every other key ignored); EscPressed tells which.
void WaitEnterOrEsc(Program& p);

// The line on rows 1-2 telling how many questions are left in the current
// direction (with the review title during a review).
void RemainingCountLine(Program& p);

}  // namespace lexi
