/*
 * Gathers the study's pairs into table rows, one per book entry, and turns their fields into text
 * for a terminal.
 */
#include "progress/pair_rows.h"

#include <map>

#include "console/cp437.h"
#include "import/list_text.h"

namespace lexi::cli {

std::string ListsText(const PairRow& row) {
  std::string text;
  for (int list : row.lists) text += (text.empty() ? "" : ",") + std::to_string(list);
  return text;
}

std::string ReadableText(const std::string& cp437) { return Printable(Cp437ToUtf8(cp437)); }

std::vector<PairRow> RowsOf(const Study& study) {
  std::vector<PairRow> rows;
  std::map<std::size_t, std::size_t> rowOfPair;
  for (const history::StudyPair& pair : study.pairs) {
    const auto [place, added] = rowOfPair.try_emplace(pair.book, rows.size());
    if (added) rows.push_back({{}, &pair, &study.book[pair.book]});
    PairRow& row = rows[place->second];
    // Compares only the last number, so a pair repeated within list 7 adds 7 once, provided each
    // list's pairs stand together.
    if (row.lists.empty() || row.lists.back() != pair.list) row.lists.push_back(pair.list);
  }
  return rows;
}

}  // namespace lexi::cli
