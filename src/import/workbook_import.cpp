#include "import/workbook_import.h"

#include <memory>
#include <optional>

#include "cli/app/translation.h"
#include "import/list_text.h"

namespace lexi::cli {

namespace {

std::string Quoted(const std::string& text) { return "\"" + Printable(text) + "\""; }

std::string NamesShown(const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) shown += (shown.empty() ? "" : ", ") + Quoted(name);
  return shown;
}

// The sheet --sheet names: a number from 1, or a name (exact, then in any
// letter case).
std::optional<std::size_t> SheetIndex(const std::vector<std::string>& names,
                                      const std::optional<std::string>& wanted) {
  if (!wanted) return 0;
  const std::string& text = *wanted;
  // Fewer than six digits keep std::stoul from overflowing or throwing. A number comes before a
  // name, so "2" is the second sheet even if another is called "2"; with three sheets, "2024" is
  // out of range and is then looked up as a name.
  if (!text.empty() && text.size() < 6 &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    const std::size_t number = std::stoul(text);
    if (number >= 1 && number <= names.size()) return number - 1;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return i;
  }
  // A separate pass, so that an exact match further on wins over an earlier sheet that differs in
  // letter case.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (AsciiLowerCase(names[i]) == AsciiLowerCase(text)) return i;
  }
  return std::nullopt;
}

// Moves the cells out of the table, which keeps its titles but must not have its rows read again.
std::vector<TableRow> RowsOf(workbooks::SheetTable& table) {
  std::vector<TableRow> rows;
  rows.reserve(table.rows.size());
  for (workbooks::SheetRow& row : table.rows) rows.push_back({row.number, std::move(row.cells)});
  return rows;
}

void ReadSheet(workbooks::WorkbookReader& reader, const ReadingChoice& choice,
               SourcePairs& result) {
  const std::vector<std::string> names = reader.SheetNames();
  const std::optional<std::size_t> index = SheetIndex(names, choice.sheet);
  if (!index) {
    result.checked.refusals.push_back(
        {0, Format(Tr("no sheet %s in the workbook; its sheets: %s"), Quoted(*choice.sheet).c_str(),
                   NamesShown(names).c_str())});
    return;
  }
  result.sheet = names[*index];
  workbooks::SheetTable table = reader.Sheet(*index);
  // Replaces the whole of checked, so the warnings below have to be added after it.
  result.checked = CheckRows(RowsOf(table), choice.pairs);
  std::vector<LineNote>& warnings = result.checked.warnings;
  for (const auto& [line, title] : table.titles) {
    warnings.push_back({line, Format(Tr("the title %s (a cell merged across columns) was left out"),
                                     Quoted(title).c_str())});
  }
  if (names.size() > 1 && !choice.sheet) {
    warnings.push_back(
        {0, Format(TrN("sheet %s read, the first of %zu (--sheet=NAME|NUMBER picks another: %s)",
                       "sheet %s read, the first of %zu (--sheet=NAME|NUMBER picks another: %s)",
                       static_cast<unsigned long>(names.size())),
                   Quoted(result.sheet).c_str(), names.size(), NamesShown(names).c_str())});
  }
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
}

}  // namespace

void ReadWorkbookPairs(workbooks::BooksProgram& books, workbooks::WorkbookKind kind,
                       const ReadingChoice& choice, SourcePairs& result) {
  // Covers reading as well as opening, so an error halfway through also ends here.
  try {
    const std::unique_ptr<workbooks::WorkbookReader> reader = books.OpenWorkbook(kind);
    ReadSheet(*reader, choice, result);
  } catch (const workbooks::WorkbookError& error) {
    // Drops what was gathered before the error, leaving the refusal alone.
    result.checked = {};
    result.checked.refusals.push_back({0, Format(Tr("a %s workbook that cannot be read: %s"),
                                                 workbooks::WorkbookKindName(kind), error.what())});
  }
}

}  // namespace lexi::cli
