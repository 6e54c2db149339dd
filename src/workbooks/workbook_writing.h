#pragma once
// Workbooks written for a teacher: one sheet of two columns, a header row,
// the texts as cells of text (so that a spreadsheet opens them with their
// accents, whatever its locale, and no import dialog).

#include <string>
#include <utility>
#include <vector>

#include "workbooks/workbook.h"

namespace lexi::workbooks {

// Rows of UTF-8 texts, the first of them the header.
using TextRows = std::vector<std::pair<std::string, std::string>>;

// The bytes of an .xlsx (libxlsxwriter) or .ods (libzip and written XML)
// workbook holding `rows` in the sheet `sheetName`, the header bold and the
// columns wide enough for a list's texts. Raises WorkbookError when the
// library fails.
std::string WorkbookBytes(WorkbookKind kind, const std::string& sheetName, const TextRows& rows);

}  // namespace lexi::workbooks
