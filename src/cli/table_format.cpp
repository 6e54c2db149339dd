/*
 * Reads CSV or tab-separated text into numbered rows of fields, and writes a pair of fields back
 * as one line of either format. ReadTable drops a leading byte order mark, then passes the text to
 * a plain tab splitter or to libcsv. Both take it line by line from LinesOf, which is how each row
 * gets its line number. Blank lines yield no row but still count, so the numbers match the text as
 * an editor shows it.
 */
#include "cli/table_format.h"

#include <csv.h>

#include <memory>

#include "cli/list_text.h"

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
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The piece includes its '\n', so it is never empty and the loop always advances: "a\n\nb"
    // gives "a\n", "\n" and "b".
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string_view WithoutLineEnd(std::string_view line) {
  // LF is taken off before CR, so that the CR of a CR LF pair is at the end when its turn comes.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A row that holds nothing but one empty field is a blank line.
bool IsBlankRow(const TableRow& row) { return row.fields.size() == 1 && row.fields[0].empty(); }

std::vector<TableRow> ReadTsv(std::string_view text) {
  std::vector<TableRow> rows;
  int lineNumber = 0;
  for (std::string_view line : LinesOf(text)) {
    ++lineNumber;
    line = WithoutLineEnd(line);
    TableRow row{lineNumber, {}};
    for (;;) {
      const std::size_t tab = line.find('\t');
      // Without a tab, substr takes the whole rest as the last field. Empty fields are kept:
      // "a\t\tb" gives "a", "" and "b", and a tab at the end adds an empty field.
      row.fields.emplace_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    // A line of blanks alone is skipped too, but one with a tab has at least two fields and stays.
    if (row.fields.size() == 1 && row.fields[0].find_first_not_of(' ') == std::string::npos) {
      continue;
    }
    rows.push_back(std::move(row));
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
      if (field[i] == '\n' || (field[i] == '\r' && (i + 1 == field.size() || field[i + 1] != '\n'))) {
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
    // The reset is needed for dropped rows as well, because OnField knows the first field of a row
    // by the empty list.
    collector.current = TableRow{};
  }
};

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    // csv_free releases only the buffer libcsv allocated inside the parser; the struct itself came
    // from new.
    csv_free(parser);
    delete parser;
  }
};

std::vector<TableRow> ReadCsv(std::string_view text) {
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  CsvCollector collector;
  for (std::string_view line : LinesOf(text)) {
    ++collector.lineBeingRead;
    // The parser keeps its state between calls, so a quoted field can run on into the next line. A
    // count below the line's size means it stopped at an error.
    if (csv_parse(parser.get(), line.data(), line.size(), CsvCollector::OnField,
                  CsvCollector::OnRowEnd, &collector) != line.size()) {
      throw MalformedTable(collector.lineBeingRead, csv_strerror(csv_error(parser.get())));
    }
  }
  // This also delivers a last row that has no line end. With CSV_STRICT_FINI it fails when a
  // quoted field is still open.
  if (csv_fini(parser.get(), CsvCollector::OnField, CsvCollector::OnRowEnd, &collector) != 0) {
    // The row's starting line is known only after its first field was reported; before that, the
    // last line read is given.
    throw MalformedTable(collector.current.fields.empty() ? collector.lineBeingRead
                                                          : collector.current.line,
                         "a quoted field without its closing quote");
  }
  return std::move(collector.rows);
}

bool NeedsQuotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos ||
         (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

std::string CsvField(std::string_view field) {
  if (!NeedsQuotes(field)) return std::string(field);
  // The first call only measures, the second writes. The size counts the outer quotes and each
  // doubled inner one: a"b takes 6 characters.
  std::string quoted(csv_write(nullptr, 0, field.data(), field.size()), '\0');
  csv_write(quoted.data(), quoted.size(), field.data(), field.size());
  return quoted;
}

}  // namespace

std::optional<TableFormat> FormatNamed(std::string_view name) {
  if (name == "csv") return TableFormat::Csv;
  if (name == "tsv") return TableFormat::Tsv;
  return std::nullopt;
}

TableFormat FormatOfFileName(std::string_view fileName) {
  const std::string lower = AsciiLowerCase(fileName);
  return lower.ends_with(".tsv") || lower.ends_with(".txt")
             ? TableFormat::Tsv
             : TableFormat::Csv;
}

TableFormat FormatOfText(std::string_view text) {
  text = WithoutByteOrderMark(text);
  // Text without any '\n' is its own first line, as find then returns npos.
  const std::string_view firstLine = text.substr(0, text.find('\n'));
  return firstLine.find('\t') != std::string_view::npos ? TableFormat::Tsv : TableFormat::Csv;
}

std::vector<TableRow> ReadTable(std::string_view text, TableFormat format) {
  text = WithoutByteOrderMark(text);
  return format == TableFormat::Tsv ? ReadTsv(text) : ReadCsv(text);
}

std::string TableLine(TableFormat format, std::string_view first, std::string_view second) {
  if (format == TableFormat::Tsv) {
    return std::string(first) + "\t" + std::string(second) + "\n";
  }
  return CsvField(first) + "," + CsvField(second) + "\r\n";
}

}  // namespace lexi::cli
