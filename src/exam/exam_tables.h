#pragma once
// Which tables and counters the question cycle works on: a test or a review,
// English to Spanish or Spanish to English. One cycle serves every
// combination; these accessors pick its tables from the flags.

#include <string>

#include "shell/word_table.h"

namespace lexi {

class Program;

bool InReview(const Program& p);
bool AskingEnglishToSpanish(const Program& p);

// The remaining counters of the mode in force.
int& SpanishToEnglishLeftOf(Program& p);
int& EnglishToSpanishLeftOf(Program& p);
// The remaining counter of the mode and direction in force.
int& CurrentLeft(Program& p);

// The question and answer tables of the mode and direction in force.
const WordTable& QuestionTable(const Program& p);
const WordTable& AnswerTable(const Program& p);
// The answer side of the loaded test pairs, where wrong choices come from.
const WordTable& TestAnswerSide(const Program& p);
// The test's result table of the current direction.
MarkTable& CurrentResults(Program& p);
// The review's pending table of the current direction.
MarkTable& CurrentPending(Program& p);

}  // namespace lexi
