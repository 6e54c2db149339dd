#pragma once
// The state of one visit to the results, the Enter-or-Esc flag, and the
// entries of the list-range screen.

#include <string>

#include "state/exam_state.h"

namespace lexi {

struct ResultsState {
  int PrintChosen = 0;
  int LineNo = 1;
  int ContinuationPage = 0;
  int HeaderShown = 0;
  int AnyShown = 0;
  Direction LastDirection = Direction::EnglishToSpanish;
  int EscPressed = 0;

  std::string FirstEntry;  // the texts typed for the first and last list
  std::string LastEntry;
  int EntryRow = 1;  // where the next typed character goes
  int EntryColumn = 1;
  int FirstList = 0;
  int LastList = 0;
};

}  // namespace lexi
