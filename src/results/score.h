#pragma once
// What the test record's screens share: a new test's empty record, the score
// percentage, the Enter-or-Esc wait and the remaining-count line.

#include "state/results_state.h"
#include "state/test_record.h"

namespace lexi {

class Program;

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
