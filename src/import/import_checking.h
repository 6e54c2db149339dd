#pragma once
// The rows of an imported table checked and converted into the pairs of a
// list: which columns are English and Spanish, whether the first row is a
// header, what cannot be held (a refusal) and what is worth a warning.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import/table_format.h"
#include "lists/list_file.h"

namespace lexi::cli {

// A line of the input and what is wrong with it (or worth a warning). Line
// 0 stands for the input as a whole.
struct LineNote {
  int line = 0;
  std::string text;
};

// How rows become pairs.
struct PairChoice {
  // The English and the Spanish column, from 1 (--columns=2,1 takes Spanish
  // from the first); nothing: rows of exactly two fields, English first.
  std::optional<std::pair<int, int>> columns;
  // --header (the first row is left out) or --no-header (it is a pair);
  // nothing: left out only when it names the columns as IsHeaderRow knows.
  std::optional<bool> header;
  bool html = false;                // fields are HTML (a flashcard export)
  std::vector<int> droppedColumns;  // tags and the like, from 1
  bool allowEmpty = false;          // an empty Spanish text is a pair
};

// The pairs of a table checked for a list file, converted to CP437.
struct CheckedPairs {
  std::vector<WordPair> pairs;
  std::vector<LineNote> refusals;     // any of them: nothing is written
  std::vector<LineNote> warnings;     // accepted, but worth knowing
  std::pair<int, int> columns{1, 2};  // the English and the Spanish column taken, from 1
  std::vector<std::string> header;    // the first row, when it was left out as column names
};

// Whether a row is a header: its first field names an English column and
// its second a Spanish one (English/Spanish, Inglés/Español, front/back,
// term/definition, word/translation, question/answer, en/es ...), in any
// letter case, with or without accents.
bool IsHeaderRow(const TableRow& row);

// Checks every row: two fields (or the chosen columns), an English text that
// is not empty, texts of at most 32 characters that a list can hold once
// typographic characters are folded (a warning per kind), a Spanish text
// that is not empty unless allowed. Characters a list holds but the entry
// editor cannot type, repeated pairs and a first row that looks like a
// header nobody named give warnings. How many pairs a list may hold is for
// the caller to judge.
CheckedPairs CheckRows(const std::vector<TableRow>& rows, const PairChoice& choice = {});

}  // namespace lexi::cli
