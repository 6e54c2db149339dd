#pragma once
// Tab-separated text as spreadsheets and flashcard programs write it: a
// field is everything up to the next tab or line end, unless it starts with
// a double quote, when it is quoted as in CSV (a doubled quote is one quote,
// and tabs and line ends inside it belong to the text).

#include <string_view>
#include <vector>

#include "import/table_format.h"

namespace lexi::cli {

// The rows of tab-separated text, rows of empty fields left out; a quoted
// field not closed, or followed by more than a tab or a line end, raises
// MalformedTable naming the line.
std::vector<TableRow> ReadTabbed(std::string_view text);

}  // namespace lexi::cli
