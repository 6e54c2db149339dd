#pragma once
// A document as pages of plain text lines, for printers that print text
// rather than PDF (a raw queue): the same pages as page_layout makes, each
// opening with the title and the date and ending with its number.

#include <string>
#include <vector>

#include "documents/document.h"

namespace lexi::documents {

// The characters of a text line; a text longer than its column is cut.
inline constexpr int kTextPageColumns = 76;
// The lines of a text page (of 66 on 11-inch paper at six lines an inch,
// leaving room for the printer's own margins).
inline constexpr int kTextPageLines = 60;

// Each page's lines (UTF-8), heading and foot included; the caller separates
// the pages (a form feed). Two options, or two texts of a table row, that do
// not fit side by side go on a line each.
std::vector<std::vector<std::string>> TextPages(const Document& document,
                                                int linesPerPage = kTextPageLines);

// One line of the body as text, within kTextPageColumns characters; a text
// longer than its column is cut.
std::string LineAsText(const Line& line);

}  // namespace lexi::documents
