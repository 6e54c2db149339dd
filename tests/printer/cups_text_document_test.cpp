#include "printer/cups_text_document.h"

#include <gtest/gtest.h>

#include <string>

namespace lexi {
namespace {

struct DocumentCase {
  const char* name;
  std::string printout;  // CP437 bytes as the printer port sends them
  std::string document;  // the UTF-8 text/plain document
};

class TextDocuments : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(TextDocuments, FromPrintout) {
  EXPECT_EQ(TextDocumentFromPrintout(GetParam().printout), GetParam().document);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextDocuments,
    ::testing::Values(
        DocumentCase{"empty", "", ""},
        DocumentCase{"ibmSetUpOnly", "\x1b" "6\r\n", ""},
        DocumentCase{"pc8SetUpOnly", "\x1b(10U\r\n", ""},
        // The prompt started three times (a rejected number, the directory).
        DocumentCase{"repeatedSetUps", "\x1b" "6\r\n\x1b" "6\r\n\x1b" "6\r\n", ""},
        DocumentCase{"setUpThenLines", "\x1b" "6\r\nhouse...casa\r\n", "house...casa\n"},
        DocumentCase{"accentsBecomeUnicode", "ni\xA4o \xA0\x82\xA1\xA2\xA3\x81 \xA8\xAD\x90\r\n",
                     "niño áéíóúü ¿¡É\n"},
        DocumentCase{"boxLetters", "\xC9\xCD\xBB\r\n", "╔═╗\n"},
        DocumentCase{"sixEmptyLinesStay", "end\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
                     "end\n\n\n\n\n\n\n"},
        DocumentCase{"formFeedStaysAPageBreak", "one\r\n\ftwo\r\n", "one\n\ftwo\n"},
        // The laser printer's ending: the line end after the last page would
        // only feed an empty page.
        DocumentCase{"laserEnding", "\x1b(10U\r\nlast\r\n\f\r\n", "last\n\f"},
        // A set-up sequence is only one where a line starts: inside a text
        // the bytes are characters.
        DocumentCase{"escapeInsideALine", "a\x1b" "6\r\n", "a←6\n"},
        DocumentCase{"otherControlBytes", "\x1b\t\x01\r\n", "←○☺\n"},
        DocumentCase{"loneLineEndBytes", "a\rb\nc\r\n", "a♪b◙c\n"},
        DocumentCase{"columnsKept", std::string(29, ' ') + "RESULTADOS\r\n",
                     std::string(29, ' ') + "RESULTADOS\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextDocuments, HoldNoEscapeByteWhateverThePrintout) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string document = TextDocumentFromPrintout("\x1b" "6\r\n" + everyByte + "\r\n");
  EXPECT_EQ(document.find('\x1b'), std::string::npos);
  EXPECT_EQ(document.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace lexi
