#pragma once

#include "shell/hubs.h"
#include "shell/screen.h"

namespace lexi {

class Program;

// What choice 1 does before the lists are chosen: a new test's mode, the last
// test's record discarded.
void StartNewTest(Program& p);

// The first and last list numbers of a new test, then the loading.
Screen ListRangeScreen(Program& p);
// After 200 pairs, or with fewer than 4 over the whole range: a panel, then
// Enter or Esc to the test menu.
Screen TooManyWordsPanel(Program& p);
Screen TooFewWordsPanel(Program& p);

// Reads list `number` of a test's range into the test tables after the pairs
// already loaded (results/test_lists.h), with the Esc check and the running
// count after each pair; false when that would pass 200 pairs.
bool LoadTestList(Program& p, int number);

// Copies the missed pairs of each direction into the review tables and goes
// to the direction menu; with nothing missed, the no-mistakes screen and
// back to the test menu.
Screen ReviewSetup(Program& p);

}  // namespace lexi
