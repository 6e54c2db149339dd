/*
 * Rewrites a printout as UTF-8 text in one pass from left to right. A flag remembers whether the
 * pass stands at a line start, the only place where a set-up sequence is recognised and skipped.
 * Trimming the end comes last, on the finished text.
 */
#include "printer/cups_text_document.h"

#include <cstdint>

#include "console/cp437.h"
#include "printer/printer.h"

namespace lexi {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The length of the set-up sequence `rest` starts with, 0 when none.
std::size_t SetUpSequenceAt(std::string_view rest) {
  for (std::string_view setUp : {kIbmSymbolsSetUp, kPc8SymbolsSetUp}) {
    if (rest.starts_with(setUp)) return setUp.size();
  }
  return 0;
}

// Line ends that only follow the last form feed feed an empty page.
void DropLineEndsAfterFinalFormFeed(std::string& document) {
  // "a\f\n\n" becomes "a\f", while "a\n\n" keeps its line ends, as does text of line feeds alone.
  std::size_t end = document.find_last_not_of('\n');
  if (end != std::string::npos && document[end] == '\f') document.resize(end + 1);
}

}  // namespace

std::string TextDocumentFromPrintout(std::string_view printout) {
  std::string document;
  document.reserve(printout.size() + printout.size() / 4);
  bool lineStart = true;
  std::size_t i = 0;
  while (i < printout.size()) {
    std::string_view rest = printout.substr(i);
    if (lineStart) {
      if (std::size_t setUp = SetUpSequenceAt(rest)) {
        i += setUp;
        // The line start still holds, so a second set-up sequence right behind is skipped too.
        continue;
      }
    }
    if (rest.starts_with(kLineEnd)) {
      document += '\n';
      i += kLineEnd.size();
      lineStart = true;
    } else if (rest.front() == '\f') {
      document += '\f';
      ++i;
      lineStart = true;
    } else {
      // A CR or LF outside a CR LF pair lands here as well.
      AppendUtf8(document, Cp437ToUnicode(static_cast<std::uint8_t>(rest.front())));
      ++i;
      lineStart = false;
    }
  }
  DropLineEndsAfterFinalFormFeed(document);
  return document;
}

}  // namespace lexi
