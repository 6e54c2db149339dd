#pragma once
// Everything known about the current test: its pairs, the outcome of every
// question, the score, what is left to ask, and the review tables. Lives in
// memory only.

#include <string>

#include "shell/word_table.h"

namespace lexi {

struct TestRecord {
  WordTable TestEnglish{};
  WordTable TestSpanish{};
  int PairCount = 0;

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

// State of one visit to the results, and the Enter-or-Esc flag.
struct ResultsState {
  int PrintChosen = 0;
  int LineNo = 1;
  int ContinuationPage = 0;
  int HeaderShown = 0;
  int AnyShown = 0;
  enum class Direction { EnglishToSpanish, SpanishToEnglish };
  Direction LastDirection = Direction::EnglishToSpanish;
  int EscPressed = 0;
};

}  // namespace lexi
