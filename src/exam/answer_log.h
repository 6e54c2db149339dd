#pragma once
// Hands every judged answer of a test or a review to the Program's history.

namespace lexi {
class Program;
}

namespace lexi::history {

// The answer to the question under way (test or review, either direction)
// as one history line: the pair's two texts, the list it was loaded from and
// the working folder. Nothing when the Program has no history.
void RecordAnswerInHistory(Program& p, bool right);

}  // namespace lexi::history
