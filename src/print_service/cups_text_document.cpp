#include "print_service/cups_text_document.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>

#include "console/cp437.h"
#include "print_service/printer.h"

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

// One line of the printout as a document gives it.
struct TextLine {
  std::string text;
  int columns = 0;          // characters on it
  bool startsPage = false;  // a form feed comes before it
};

// The printout's lines, its set-up sequences left out and each character
// byte made text by `character`; the empty lines and form feeds that end it
// are left out.
std::vector<TextLine> PrintoutLines(
    std::string_view printout, const std::function<void(std::string&, std::uint8_t)>& character) {
  std::vector<TextLine> lines(1);
  bool lineStart = true;
  std::size_t i = 0;
  while (i < printout.size()) {
    const std::string_view rest = printout.substr(i);
    if (lineStart) {
      if (const std::size_t setUp = SetUpSequenceAt(rest)) {
        i += setUp;
        continue;
      }
    }
    if (rest.starts_with(kLineEnd) || rest.front() == '\f') {
      const bool formFeed = rest.front() == '\f';
      // A form feed inside a line ends it, as the filters do.
      if (!formFeed || lines.back().columns > 0) lines.emplace_back();
      if (formFeed) lines.back().startsPage = true;
      i += formFeed ? 1 : kLineEnd.size();
      lineStart = true;
    } else {
      character(lines.back().text, static_cast<std::uint8_t>(rest.front()));
      lines.back().columns += 1;
      ++i;
      lineStart = false;
    }
  }
  while (!lines.empty() && lines.back().columns == 0) lines.pop_back();
  return lines;
}

// The plain ASCII letter of a Latin-1 letter (code points 192-255), '?' for
// the signs among them.
char PlainLatinLetter(char32_t code) {
  static constexpr std::string_view kPlain =
      "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty";
  return kPlain[code - 192];
}

char PlainCharacter(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  const char32_t code = Cp437ToUnicode(byte);
  if (code >= 192 && code <= 255) return PlainLatinLetter(code);
  if (code == U'¿') return '?';
  if (code == U'¡') return '!';
  return '?';
}

// The lines on the pages a text filter lays out, each ended by `lineEnd`,
// with a form feed only where the filter would not begin a page itself.
std::string PagedText(const std::vector<TextLine>& lines, std::size_t size, TextPage page,
                      std::string_view lineEnd) {
  std::string document;
  document.reserve(size + size / 4);
  const int pageLines = std::max(1, page.lines);
  int used = 0;  // the lines the filter has put on the page under way
  for (const TextLine& line : lines) {
    // A form feed where the filter has just begun a page of its own (the
    // last one is full, or nothing is printed yet) would leave a blank page.
    if (line.startsPage && used != 0) {
      document += '\f';
      used = 0;
    }
    document += line.text;
    document += lineEnd;
    // A line longer than the page is wide goes on as many lines as it fills.
    const int height = std::max(1, (line.columns + page.columns - 1) / page.columns);
    used = (used + height) % pageLines;
  }
  return document;
}

void AppendUnicode(std::string& text, std::uint8_t byte) {
  AppendUtf8(text, Cp437ToUnicode(byte));
}

void AppendPlain(std::string& text, std::uint8_t byte) { text += PlainCharacter(byte); }

}  // namespace

std::string TextDocumentFromPrintout(std::string_view printout, TextPage page) {
  return PagedText(PrintoutLines(printout, AppendUnicode), printout.size(), page, "\n");
}

std::string PlainTextDocumentFromPrintout(std::string_view printout, TextPage page) {
  return PagedText(PrintoutLines(printout, AppendPlain), printout.size(), page, kLineEnd);
}

std::string PlainTextFromPrintout(std::string_view printout) {
  const std::vector<TextLine> lines = PrintoutLines(printout, AppendPlain);
  std::string text;
  for (const TextLine& line : lines) {
    if (line.startsPage) text += '\f';
    text += line.text;
    text += kLineEnd;  // a text-only printer wants the printout's own line ends
  }
  return text;
}

std::string HarmlessText(std::string_view text) {
  std::string harmless(text);
  for (char& c : harmless) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return harmless;
}

}  // namespace lexi
