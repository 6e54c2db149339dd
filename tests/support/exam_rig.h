#pragma once
// A test set up in memory, and keys that answer the question just drawn.

#include <string>
#include <vector>

#include "shell/screen.h"
#include "support/harness.h"

namespace lexi::testing {

struct TextPair {
  std::string english;  // UTF-8
  std::string spanish;
};

// Distinct letter-only texts: "a", "b", ... "z", "ba", "bb" ...
std::string LetterName(int index);
// Pairs "e<name>" / "s<name>" for 1..count.
std::vector<TextPair> NamedPairs(int count);
// The bytes of a list file holding these pairs (CP437).
std::string ListBytes(const std::vector<TextPair>& pairs);

// As after a successful load: the pairs in slots 1..n, a new test under way
// (TestMode 1), nothing answered, both counters n.
void PutTestPairs(Program& p, const std::vector<TextPair>& pairs);
// The question type and the direction.
void ChooseMode(Program& p, bool multipleChoice, bool englishToSpanish);

// Keys answering the question drawn last: the digit of the right choice or
// of a wrong one; the right text typed (accents on F1-F8) or an empty answer,
// then Enter.
void QueueAnswer(Rig& rig, bool right);
// Draws one question, answers it and returns the prompt that follows.
Screen AnswerOne(Rig& rig, bool right);

}  // namespace lexi::testing
