#pragma once
// A printout made for a raw printer, turned into what other queues can print:
// the text document a queue with a driver (or a driverless IPP printer)
// renders with its own filters, and the plain text of a text-only printer.

#include <string>
#include <string_view>

namespace lexi {

// The page the text filter of a driven queue lays the document out on, as
// the job asks for it (see TextJobOptions): whole lines of `columns`
// characters, `lines` to a page.
struct TextPage {
  int lines = 60;
  int columns = 72;
};

// The printout as UTF-8 text/plain:
// - the printer-type set-up sequences (ESC 6, ESC ( 1 0 U, each with its line
//   end) are left out wherever a line starts with one: they are commands to a
//   raw printer, and the driver has its own character set;
// - CR LF becomes a line feed; a form feed stays a page break, except where
//   the filter begins a page by itself anyway (after a full page of `page`,
//   counting a line longer than a page's width as the lines the filter wraps
//   it onto, or before the first line), where it would leave a blank page;
// - the empty lines and form feeds that end the printout (the ending
//   sequences) are left out: on a driven queue they would only feed an empty
//   page after the last one;
// - every other byte is its CP437 character (accented and box letters, the
//   PC's symbols for other control bytes), so each byte still takes one
//   column and the columns of the printout stay where they were.
// Empty when the printout held nothing but set-up sequences and line ends.
std::string TextDocumentFromPrintout(std::string_view printout, TextPage page = {});

// The printout for a text-only printer (the generic text-only driver passes
// bytes through): set-up sequences left out, accented letters in their plain
// form (á a, ñ n, ¿ ?, the plain letters of printer type 3, capitals too),
// every other byte beyond ASCII a '?', CR LF and form feeds kept; the
// trailing empty lines and form feeds are left out as for a text document.
// Empty as TextDocumentFromPrintout is.
std::string PlainTextFromPrintout(std::string_view printout);

// The printout for a class of raw and driven printers, submitted as
// text/plain: the pages of TextDocumentFromPrintout (no needless form feed)
// in the plain characters of PlainTextFromPrintout, with CR LF line ends,
// which a raw printer needs and a text filter takes as line ends.
std::string PlainTextDocumentFromPrintout(std::string_view printout, TextPage page = {});

// A text (not a printer command) as a raw printer may receive it: every
// control byte (below 32, and 127) becomes '?', so that a hand-made list
// holding ESC, BEL or a PJL escape cannot command the printer.
std::string HarmlessText(std::string_view text);

}  // namespace lexi
