/*
 * Cuts a text into records and, for RecordRows, each record into fields. Both public functions
 * start from Records, whose views point into the caller's text; Fields copies, so the rows stand
 * on their own. Separators must not be empty, or the searches would match at the same place
 * forever.
 */
#include "import/record_separation.h"

#include "import/list_text.h"

namespace lexi::cli {

namespace {

std::string_view WithoutEdgeLineEnds(std::string_view record) {
  while (!record.empty() && (record.front() == '\r' || record.front() == '\n')) {
    record.remove_prefix(1);
  }
  while (!record.empty() && (record.back() == '\r' || record.back() == '\n')) {
    record.remove_suffix(1);
  }
  return record;
}

std::vector<std::string_view> Records(std::string_view text, const std::string& separator) {
  std::vector<std::string_view> records;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // When no separator follows, npos as the length takes the rest, so a text ending in a
    // separator yields one last empty record.
    records.push_back(
        WithoutEdgeLineEnds(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return records;
    start = end + separator.size();
  }
}

std::vector<std::string> Fields(std::string_view record, const std::string& separator) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = record.find(separator, start);
    fields.emplace_back(record.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + separator.size();
  }
}

}  // namespace

std::vector<TableRow> RecordRows(std::string_view text, const std::string& recordSeparator,
                                 const std::string& fieldSeparator) {
  std::vector<TableRow> rows;
  const std::vector<std::string_view> records = Records(text, recordSeparator);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (TrimBlanks(records[i]).empty()) continue;
    // The number is the record's place among all of them: with the separator "|", "a||b" gives
    // rows 1 and 3.
    rows.push_back({static_cast<int>(i + 1), Fields(records[i], fieldSeparator)});
  }
  return rows;
}

std::string RecordsAsLines(std::string_view text, const std::string& recordSeparator) {
  std::string lines;
  for (std::string_view record : Records(text, recordSeparator)) {
    // An inner CR LF becomes two blanks; an empty record still makes an empty line.
    for (char c : record) lines += c == '\r' || c == '\n' ? ' ' : c;
    lines += '\n';
  }
  return lines;
}

}  // namespace lexi::cli
