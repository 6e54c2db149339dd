#pragma once
// Everything known about the current test: its pairs, the outcome of every
// question, the score, what is left to ask, and the review tables. Lives in
// memory only.

#include <string>

#include "state/word_table.h"

namespace lexi {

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

  bool TestMode = false;    // the questions of a new test are under way
  bool ReviewMode = false;  // the questions of a review are under way
};

}  // namespace lexi
