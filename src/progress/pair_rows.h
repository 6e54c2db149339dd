#pragma once
// The pairs of a study each once, with every list that holds them: the rows
// of the pair tables.

#include <string>
#include <vector>

#include "progress/study_lists.h"

namespace lexi::cli {

struct PairRow {
  std::vector<int> lists;                    // every list that holds it
  const history::StudyPair* pair = nullptr;  // its first place
  const history::PairProgress* progress = nullptr;
};

// Each pair once, in the order of the lists.
std::vector<PairRow> RowsOf(const Study& study);
// "7" or "7,12".
std::string ListsText(const PairRow& row);
// A list's CP437 text for a terminal: UTF-8, control characters escaped.
std::string ReadableText(const std::string& cp437);

}  // namespace lexi::cli
