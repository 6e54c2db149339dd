#pragma once
// Word pairs as other programs exchange them: one pair a line, as RFC 4180
// CSV (with a comma, or the semicolon of spreadsheets in a Spanish locale),
// as tab-separated text, or with a separator of a person's choosing.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::cli {

// csv and tsv as other programs read them; excel: UTF-8 with a byte order
// mark, semicolons and CR LF (what a spreadsheet in a Spanish locale opens as
// two columns with their accents); anki: tab-separated with the header lines
// of a flashcard program's plain-text notes.
enum class TableFormat { Csv, Tsv, Excel, Anki };

// "csv", "tsv", "excel" or "anki"; nothing for any other name.
std::optional<TableFormat> FormatNamed(std::string_view name);
// From a file name: .tsv and .txt (any letter case) are TSV, the rest CSV.
TableFormat FormatOfFileName(std::string_view fileName);
// For text without a name (standard input): TSV when its first line holds a
// tab, CSV otherwise.
TableFormat FormatOfText(std::string_view text);

// The separator a format reads with: "\t" for tsv and anki, ";" for excel,
// "," for csv.
std::string SeparatorOf(TableFormat format);

// The separator of a table, found from its first lines (quoted CSV texts
// respected): the one of tab, semicolon and comma that separates the most
// lines into the same number of fields (a tie goes to `fallback`, then to
// that order); `fallback` when none separates any line.
std::string DetectSeparator(std::string_view text, const std::string& fallback);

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
// The same with any separator: a tab separates without quoting (as TSV), any
// other single character as in CSV (quotes respected), a longer one (" - ")
// wherever it stands, without quoting.
std::vector<TableRow> ReadTable(std::string_view text, const std::string& separator);

// What a file of the format starts with: the byte order mark of excel, the
// header lines of anki; nothing for csv and tsv.
std::string TableStart(TableFormat format);

// One pair as a line of the format: CSV (and excel) fields are quoted where
// RFC 4180 needs it, and the line ends in CR LF; TSV (and anki) fields are
// joined by a tab, and the line ends in LF.
std::string TableLine(TableFormat format, std::string_view first, std::string_view second);

}  // namespace lexi::cli
