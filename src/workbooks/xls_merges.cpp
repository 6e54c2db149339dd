#include "workbooks/xls_merges.h"

#include <cstdint>
#include <optional>

#include "console/utf8.h"
#include "workbooks/compound_file.h"

namespace lexi::workbooks {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMergedCells = 0x00E5;
constexpr std::size_t kMostRanges = 10000;

struct Record {
  std::uint16_t type = 0;
  std::string_view data;
};

// The record at `at` in the stream, and `at` moved past it; nothing at the
// stream's end or a record cut short.
std::optional<Record> NextRecord(std::string_view stream, std::size_t& at) {
  if (at + 4 > stream.size()) return std::nullopt;
  const std::uint16_t type = Word16(stream, at);
  const std::size_t length = Word16(stream, at + 2);
  if (at + 4 + length > stream.size()) return std::nullopt;
  const Record record{type, stream.substr(at + 4, length)};
  at += 4 + length;
  return record;
}

// A sheet's name in a BOUNDSHEET record (BIFF8: its length in characters,
// a flag, then one byte each, latin-1, or two, UTF-16LE), as UTF-8.
std::optional<std::string> SheetName(std::string_view data) {
  if (data.size() < 8) return std::nullopt;
  const std::size_t length = static_cast<unsigned char>(data[6]);
  const bool wide = (data[7] & 1) != 0;
  if (data.size() < 8 + length * (wide ? 2 : 1)) return std::nullopt;
  std::string name;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint32_t unit =
        wide ? Word16(data, 8 + 2 * i) : static_cast<unsigned char>(data[8 + i]);
    // A surrogate is kept as U+FFFD: sheet names are short plain words.
    utf8::Append(name, unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : static_cast<char32_t>(unit));
  }
  return name;
}

// The MERGEDCELLS ranges of the sheet whose records start at `at` (its
// BOF), up to its EOF; the records of charts inside it are skipped.
std::vector<MergedRange> SheetRanges(std::string_view stream, std::size_t at) {
  std::vector<MergedRange> ranges;
  int depth = 0;
  while (const std::optional<Record> record = NextRecord(stream, at)) {
    if (record->type == kBof) ++depth;
    if (record->type == kEof && --depth <= 0) break;
    if (depth != 1 || record->type != kMergedCells || record->data.size() < 2) continue;
    const std::size_t count = Word16(record->data, 0);
    for (std::size_t i = 0; i < count && 2 + 8 * (i + 1) <= record->data.size(); ++i) {
      const std::size_t r = 2 + 8 * i;
      const int firstRow = Word16(record->data, r), lastRow = Word16(record->data, r + 2);
      const int firstColumn = Word16(record->data, r + 4), lastColumn = Word16(record->data, r + 6);
      if (lastRow < firstRow || lastColumn < firstColumn || ranges.size() >= kMostRanges) continue;
      ranges.push_back(
          {firstRow + 1, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1});
    }
  }
  return ranges;
}

}  // namespace

std::map<std::string, std::vector<MergedRange>> XlsMergedRanges(std::string_view file) {
  std::map<std::string, std::vector<MergedRange>> merged;
  const std::optional<std::string> stream = CompoundFileStream(file, "Workbook");
  if (!stream) return merged;
  // The workbook's globals, from its BOF to its EOF, list the sheets.
  std::size_t at = 0;
  const std::optional<Record> bof = NextRecord(*stream, at);
  if (!bof || bof->type != kBof) return merged;
  while (const std::optional<Record> record = NextRecord(*stream, at)) {
    if (record->type == kEof) break;
    if (record->type != kBoundSheet) continue;
    const std::optional<std::string> name = SheetName(record->data);
    if (!name) continue;
    std::vector<MergedRange> ranges = SheetRanges(*stream, Word32(record->data, 0));
    if (!ranges.empty()) merged[*name] = std::move(ranges);
  }
  return merged;
}

}  // namespace lexi::workbooks
