#pragma once
// The list tables and the state of the list tasks.

#include <string>

#include "state/word_table.h"

namespace lexi {

struct ListsState {
  std::string ListNumberText;  // the characters typed at a list-number prompt
  std::string ListFileName;    // "esl" + ListNumberText + ".DAT"
  WordTable ListEnglish{};     // the list read by LoadList, slots 1..ListCount
  WordTable ListSpanish{};
  int ListCount = 0;
  // The changing walk.
  WordTable EditedEnglish{};
  WordTable EditedSpanish{};
  int ChangeIndex = 0;
  int KeptCount = 0;
};

}  // namespace lexi
