#pragma once
// Word pairs as other programs exchange them: one pair a line, as RFC 4180
// CSV or as tab-separated text.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::cli {

enum class TableFormat { Csv, Tsv };

// "csv" or "tsv"; nothing for any other name.
std::optional<TableFormat> FormatNamed(std::string_view name);
// From a file name: .tsv and .txt (any letter case) are TSV, the rest CSV.
TableFormat FormatOfFileName(std::string_view fileName);
// For text without a name (standard input): TSV when its first line holds a
// tab, CSV otherwise.
TableFormat FormatOfText(std::string_view text);

// One line of the table (a quoted CSV field may carry it over several lines
// of text; `line` is where it starts, counting from 1).
struct TableRow {
  int line = 0;
  std::vector<std::string> fields;
};

// Text that cannot be read as the format (unbalanced CSV quotes).
struct MalformedTable : std::runtime_error {
  MalformedTable(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// The rows of a table, blank lines left out. CR LF and LF both end a line; a
// byte order mark at the start is skipped.
std::vector<TableRow> ReadTable(std::string_view text, TableFormat format);

// One pair as a line of the format: CSV fields are quoted where RFC 4180
// needs it, and the line ends in CR LF; TSV fields are joined by a tab, and
// the line ends in LF.
std::string TableLine(TableFormat format, std::string_view first, std::string_view second);

}  // namespace lexi::cli
