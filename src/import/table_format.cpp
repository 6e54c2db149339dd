/*
 * Reads and writes tables of word pairs and guesses the separator of unknown ones. ReadTable drops
 * the byte order mark and hands the text on: with a tab to ReadTabbed, with another single
 * character to ReadCsv, which runs libcsv with a CsvCollector, and with a longer separator to
 * ReadSplit. Each reader numbers rows by the line they start on and leaves out blank ones. For
 * writing, TableStart comes once, then TableLine for each pair. DetectSeparator only counts
 * candidates in the first lines; it does not parse.
 */
#include "import/table_format.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "import/list_text.h"
#include "import/tab_table.h"
#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
}

// The lines of a text, each with its line end (the last may have none).
std::vector<std::string_view> LinesOf(std::string_view text) {
  // The pieces are views that together make up the whole text, so ReadCsv can feed them to libcsv
  // without losing a line end.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A row whose fields are all empty or blanks is a blank line: a
// spreadsheet writes an empty row as ";" or ",".
bool IsBlankRow(const TableRow& row) {
  for (const std::string& field : row.fields) {
    if (field.find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

// Lines split wherever the separator stands (no quoting).
std::vector<TableRow> ReadSplit(std::string_view text, std::string_view separator) {
  std::vector<TableRow> rows;
  int lineNumber = 0;
  for (std::string_view line : LinesOf(text)) {
    ++lineNumber;
    line = WithoutLineEnd(line);
    TableRow row{lineNumber, {}};
    for (;;) {
      const std::size_t at = line.find(separator);
      // Without a further separator `at` is npos and the rest of the line becomes the last field:
      // "a - b" split at " - " gives "a" and "b".
      row.fields.emplace_back(line.substr(0, at));
      if (at == std::string_view::npos) break;
      line.remove_prefix(at + separator.size());
    }
    if (!IsBlankRow(row)) rows.push_back(std::move(row));
  }
  return rows;
}

// What libcsv reports field by field and row by row, fed one line at a time
// so that every row knows the line it starts on.
struct CsvCollector {
  std::vector<TableRow> rows;
  TableRow current;
  int lineBeingRead = 0;

  static int LineEndsIn(std::string_view field) {
    int count = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] == '\n' ||
          (field[i] == '\r' && (i + 1 == field.size() || field[i + 1] != '\n'))) {
        ++count;
      }
    }
    return count;
  }

  static void OnField(void* data, std::size_t length, void* self) {
    auto& collector = *static_cast<CsvCollector*>(self);
    std::string field(static_cast<const char*>(data), data == nullptr ? 0 : length);
    if (collector.current.fields.empty()) {
      collector.current.line = collector.lineBeingRead - LineEndsIn(field);
    }
    collector.current.fields.push_back(std::move(field));
  }

  static void OnRowEnd(int, void* self) {
    auto& collector = *static_cast<CsvCollector*>(self);
    if (!collector.current.fields.empty() && !IsBlankRow(collector.current)) {
      collector.rows.push_back(std::move(collector.current));
    }
    // A fresh row is needed after a skipped one too: OnField takes empty fields as the sign that a
    // new row begins.
    collector.current = TableRow{};
  }
};

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    // csv_free releases only the buffer inside the parser, so the parser itself is deleted after
    // it.
    csv_free(parser);
    delete parser;
  }
};

// What a strict CSV reader stops at, in a teacher's words.
std::string StrayQuoteText() {
  return Tr(
      "a double quote inside a text that does not start with one, or text after a "
      "closing quote: a text holding double quotes is written in quotes with each of "
      "its quotes doubled (\"say \"\"hi\"\"\")");
}

std::vector<TableRow> ReadCsv(std::string_view text, char delimiter) {
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
  // CSV_STRICT makes csv_parse stop at a stray quote; CSV_STRICT_FINI makes csv_fini fail when a
  // quote is still open at the end.
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(parser.get(), static_cast<unsigned char>(delimiter));
  CsvCollector collector;
  for (std::string_view line : LinesOf(text)) {
    ++collector.lineBeingRead;
    // csv_parse returns how many bytes it took, so fewer than the line holds means an error. The
    // parser keeps its state between calls, which lets a quoted field run over several lines.
    if (csv_parse(parser.get(), line.data(), line.size(), CsvCollector::OnField,
                  CsvCollector::OnRowEnd, &collector) != line.size()) {
      throw MalformedTable(collector.lineBeingRead, StrayQuoteText());
    }
  }
  // csv_fini also hands over a last row that has no line end. If it fails, earlier fields of the
  // open row give its starting line; without them, the last line read is named.
  if (csv_fini(parser.get(), CsvCollector::OnField, CsvCollector::OnRowEnd, &collector) != 0) {
    throw MalformedTable(
        collector.current.fields.empty() ? collector.lineBeingRead : collector.current.line,
        Tr("a quoted text without its closing quote"));
  }
  return std::move(collector.rows);
}

// A text opening with '#' is quoted too: at the start of a file a
// flashcard program (and an import here) would read it as a header line.
bool NeedsQuotes(std::string_view field, char separator) {
  // Blanks at either edge need quotes because libcsv drops them around an unquoted field.
  return field.find(separator) != std::string_view::npos || field.starts_with('#') ||
         field.find_first_of("\"\r\n") != std::string_view::npos ||
         (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

std::string CsvField(std::string_view field, char separator) {
  if (!NeedsQuotes(field, separator)) return std::string(field);
  // With no destination csv_write only returns the length needed, outer quotes and doubled ones
  // included: a"b takes 6 bytes. The second call fills exactly that many.
  std::string quoted(csv_write(nullptr, 0, field.data(), field.size()), '\0');
  csv_write(quoted.data(), quoted.size(), field.data(), field.size());
  return quoted;
}

// How many times each candidate separates a line, outside quotes.
struct SeparatorCounts {
  int tab = 0;
  int semicolon = 0;
  int comma = 0;
};

SeparatorCounts CountSeparators(std::string_view line) {
  SeparatorCounts counts;
  bool quoted = false;
  for (char c : line) {
    // A doubled quote flips the state twice and so leaves it as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\t') ++counts.tab;
    if (c == ';') ++counts.semicolon;
    if (c == ',') ++counts.comma;
  }
  return counts;
}

constexpr int kLinesLookedAt = 10;

}  // namespace

std::string SeparatorOf(TableFormat format) {
  switch (format) {
    case TableFormat::Tsv:
    case TableFormat::Anki: return "\t";
    case TableFormat::Excel: return ";";
    case TableFormat::Csv: break;
  }
  return ",";
}

// Counts each candidate per line, then prefers the one most regular across lines. For the lines
// "casa;house, home", "sol;sun" and "pan;bread" the semicolon scores 3 and the comma 1, so ";"
// wins whatever the fallback.
std::string DetectSeparator(std::string_view text, const std::string& fallback) {
  std::vector<SeparatorCounts> lines;
  for (std::string_view line : LinesOf(WithoutByteOrderMark(text))) {
    line = WithoutLineEnd(line);
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    lines.push_back(CountSeparators(line));
    if (lines.size() == kLinesLookedAt) break;
  }
  // A candidate's score: the lines it separates into as many fields as it
  // does the first line it separates at all.
  const auto score = [&](int SeparatorCounts::*count) {
    int first = 0;
    int agreeing = 0;
    for (const SeparatorCounts& line : lines) {
      // A line without the candidate is passed over and does not end the count: 1, 0, 2, 1
      // separators give first = 1 and a score of 2.
      if (line.*count == 0) continue;
      if (first == 0) first = line.*count;
      if (line.*count == first) ++agreeing;
    }
    return agreeing;
  };
  const std::array<std::pair<std::string, int>, 3> scores = {
      {{"\t", score(&SeparatorCounts::tab)},
       {";", score(&SeparatorCounts::semicolon)},
       {",", score(&SeparatorCounts::comma)}}};
  int best = 0;
  for (const auto& [separator, value] : scores) best = std::max(best, value);
  if (best == 0) return fallback;
  // A tie goes to what the file's name says, then to the order above.
  for (const auto& [separator, value] : scores) {
    if (value == best && separator == fallback) return fallback;
  }
  for (const auto& [separator, value] : scores) {
    if (value == best) return separator;
  }
  return fallback;
}

std::optional<TableFormat> FormatNamed(std::string_view name) {
  if (name == "csv") return TableFormat::Csv;
  if (name == "tsv") return TableFormat::Tsv;
  if (name == "excel") return TableFormat::Excel;
  if (name == "anki") return TableFormat::Anki;
  return std::nullopt;
}

TableFormat FormatOfFileName(std::string_view fileName) {
  const std::string lower = AsciiLowerCase(fileName);
  return lower.ends_with(".tsv") || lower.ends_with(".txt") ? TableFormat::Tsv : TableFormat::Csv;
}

TableFormat FormatOfText(std::string_view text) {
  text = WithoutByteOrderMark(text);
  const std::string_view firstLine = text.substr(0, text.find('\n'));
  return firstLine.find('\t') != std::string_view::npos ? TableFormat::Tsv : TableFormat::Csv;
}

std::vector<TableRow> ReadTable(std::string_view text, TableFormat format) {
  return ReadTable(text, SeparatorOf(format));
}

// The separator must not be empty: ReadSplit would find it at 0 and never move on. The mark goes
// first, or a quote opening the file would not be the first character of its field.
std::vector<TableRow> ReadTable(std::string_view text, const std::string& separator) {
  text = WithoutByteOrderMark(text);
  if (separator == "\t") return ReadTabbed(text);
  if (separator.size() == 1) return ReadCsv(text, separator[0]);
  return ReadSplit(text, separator);
}

std::string TableStart(TableFormat format) {
  if (format == TableFormat::Excel) return std::string(kByteOrderMark);
  if (format == TableFormat::Anki) return "#separator:tab\n#html:false\n";
  return {};
}

std::string TableLine(TableFormat format, std::string_view first, std::string_view second) {
  if (format == TableFormat::Tsv || format == TableFormat::Anki) {
    // Nothing is quoted here, so the fields must hold no tab or line end; ExportedText can blank
    // them beforehand.
    return std::string(first) + "\t" + std::string(second) + "\n";
  }
  const char separator = SeparatorOf(format)[0];
  return CsvField(first, separator) + separator + CsvField(second, separator) + "\r\n";
}

}  // namespace lexi::cli
