#pragma once
// Text whose records (cards) are separated by something other than a line
// end, as a flashcard site's export with a chosen card separator: each
// record one row, its fields split at the field separator, line breaks
// inside a record kept in its fields (checking folds them to blanks).

#include <string>
#include <string_view>
#include <vector>

#include "import/table_format.h"

namespace lexi::cli {

// The records of `text` separated by `recordSeparator`, numbered from 1. A
// line end just after or before a separator is no part of a record;
// records that are empty or blank are skipped (still counted).
std::vector<TableRow> RecordRows(std::string_view text, const std::string& recordSeparator,
                                 const std::string& fieldSeparator);

// The records one per line, line breaks inside them as blanks: what the
// field separator is found from.
std::string RecordsAsLines(std::string_view text, const std::string& recordSeparator);

}  // namespace lexi::cli
