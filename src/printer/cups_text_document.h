#pragma once
// A printout made for a raw printer, turned into the text document a queue
// with a driver (or a driverless IPP printer) renders with its own filters.

#include <string>
#include <string_view>

namespace lexi {

// The printout as UTF-8 text/plain:
// - the printer-type set-up sequences (ESC 6, ESC ( 1 0 U, each with its line
//   end) are left out wherever a line starts with one: they are commands to a
//   raw printer, and the driver has its own character set;
// - CR LF becomes a line feed; a form feed stays a page break, and line ends
//   after a form feed that ends the printout are dropped (they would only feed
//   an empty page);
// - every other byte is its CP437 character (accented and box letters, the
//   PC's symbols for other control bytes), so each byte still takes one
//   column and the columns of the printout stay where they were.
// Empty when the printout held nothing but set-up sequences.
std::string TextDocumentFromPrintout(std::string_view printout);

}  // namespace lexi
