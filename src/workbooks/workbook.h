#pragma once
// Spreadsheet workbooks read as the cells' texts, sheet by sheet: .xlsx
// (Office Open XML), .ods (OpenDocument) and .xls (the older binary
// format). What is read is the text a cell shows; numbers as the file keeps
// them, which for words and short numbers is what the sheet shows.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::workbooks {

enum class WorkbookKind { Xlsx, Ods, Xls };

// One row of a sheet and its number in the sheet (from 1); the cells from
// column A on, empty where the sheet has nothing.
struct SheetRow {
  int number = 0;
  std::vector<std::string> cells;
};

struct SheetTable {
  std::vector<SheetRow> rows;  // the rows holding any text, in order
  // Rows whose only text is one cell merged across columns (a title such
  // as "Unidad 3"), left out of `rows`, and that text.
  std::vector<std::pair<int, std::string>> titles;
};

// A workbook that cannot be read (damaged, encrypted, too large once
// unpacked), said in a teacher's words.
struct WorkbookError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WorkbookReader {
 public:
  virtual ~WorkbookReader() = default;
  virtual std::vector<std::string> SheetNames() const = 0;
  // The sheet at `index` (from 0, below SheetNames().size()).
  virtual SheetTable Sheet(std::size_t index) = 0;
};

// The kind of workbook the bytes are, from their contents (not a name):
// nothing for anything else, a zip of other files included.
std::optional<WorkbookKind> WorkbookKindOf(std::string_view bytes);

// A reader of the bytes as that kind; raises WorkbookError.
std::unique_ptr<WorkbookReader> OpenWorkbook(std::string_view bytes, WorkbookKind kind);

// ".xlsx", ".ods" or ".xls".
inline const char* WorkbookKindName(WorkbookKind kind) {
  switch (kind) {
    case WorkbookKind::Xlsx: return ".xlsx";
    case WorkbookKind::Ods: return ".ods";
    case WorkbookKind::Xls: break;
  }
  return ".xls";
}

// How the two containers of workbooks and packages begin: a zip archive
// (.xlsx, .ods, .apkg) and an OLE2 compound file (.xls).
inline constexpr std::string_view kZipStart = "PK\x03\x04";
inline constexpr std::string_view kOle2Start = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace lexi::workbooks
