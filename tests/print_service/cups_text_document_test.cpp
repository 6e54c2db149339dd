#include "print_service/cups_text_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        DocumentCase{"ibmSetUpOnly",
                     "\x1b"
                     "6\r\n",
                     ""},
        DocumentCase{"pc8SetUpOnly", "\x1b(10U\r\n", ""},
        // The prompt started three times (a rejected number, the directory).
        DocumentCase{"repeatedSetUps",
                     "\x1b"
                     "6\r\n\x1b"
                     "6\r\n\x1b"
                     "6\r\n",
                     ""},
        DocumentCase{"setUpThenLines",
                     "\x1b"
                     "6\r\nhouse...casa\r\n",
                     "house...casa\n"},
        DocumentCase{"accentsBecomeUnicode", "ni\xA4o \xA0\x82\xA1\xA2\xA3\x81 \xA8\xAD\x90\r\n",
                     "niño áéíóúü ¿¡É\n"},
        DocumentCase{"boxLetters", "\xC9\xCD\xBB\r\n", "╔═╗\n"},
        // The ending's six empty lines would only feed paper, or spill onto
        // a blank page when the last page is full.
        DocumentCase{"trailingEmptyLinesLeftOut", "end\r\n\r\n\r\n\r\n\r\n\r\n\r\n", "end\n"},
        DocumentCase{"emptyLinesInsideStay", "one\r\n\r\n\r\ntwo\r\n", "one\n\n\ntwo\n"},
        DocumentCase{"lastLineWithoutLineEnd", "one\r\ntwo", "one\ntwo\n"},
        DocumentCase{"formFeedStaysAPageBreak", "one\r\n\ftwo\r\n", "one\n\ftwo\n"},
        // The laser printer's ending: the line end after the last page would
        // only feed an empty page.
        DocumentCase{"laserEnding", "\x1b(10U\r\nlast\r\n\f\r\n", "last\n"},
        DocumentCase{"formFeedInsideALineEndsIt", "one\ftwo\r\n", "one\n\ftwo\n"},
        DocumentCase{"onlyLineEnds",
                     "\x1b"
                     "6\r\n\r\n\r\n\f\r\n",
                     ""},
        // A set-up sequence is only one where a line starts: inside a text
        // the bytes are characters.
        DocumentCase{"escapeInsideALine",
                     "a\x1b"
                     "6\r\n",
                     "a←6\n"},
        DocumentCase{"otherControlBytes", "\x1b\t\x01\r\n", "←○☺\n"},
        DocumentCase{"loneLineEndBytes", "a\rb\nc\r\n", "a♪b◙c\n"},
        DocumentCase{"columnsKept", std::string(29, ' ') + "RESULTADOS\r\n",
                     std::string(29, ' ') + "RESULTADOS\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PagedCase {
  const char* name;
  std::string printout;
  int linesPerPage;
  std::string document;
};

class PagedDocuments : public ::testing::TestWithParam<PagedCase> {};

// The filter breaks a full page itself: a form feed of the printout there
// (or before anything is printed) would make a blank page, and goes.
TEST_P(PagedDocuments, KeepOnlyTheFormFeedsInsideAPage) {
  EXPECT_EQ(TextDocumentFromPrintout(GetParam().printout, {GetParam().linesPerPage, 72}),
            GetParam().document);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PagedDocuments,
    ::testing::Values(PagedCase{"insideAPage", "a\r\n\fb\r\n", 3, "a\n\fb\n"},
                      PagedCase{"afterAFullPage", "a\r\nb\r\nc\r\n\fd\r\n", 3, "a\nb\nc\nd\n"},
                      PagedCase{"afterTwoFullPages", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\f7\r\n", 3,
                                "1\n2\n3\n4\n5\n6\n7\n"},
                      PagedCase{"atTheStart", "\x1b(10U\r\n\fa\r\n", 3, "a\n"},
                      PagedCase{"aFormFeedStartsTheCount", "a\r\n\fb\r\nc\r\nd\r\n\fe\r\n", 3,
                                "a\n\fb\nc\nd\ne\n"},
                      PagedCase{"twoFormFeedsAreOne", "a\r\n\f\fb\r\n", 3, "a\n\fb\n"},
                      // 150 characters on 72 a line: three lines of the filter's.
                      PagedCase{"aLongLineFillsThePage", std::string(150, 'x') + "\r\n\fb\r\n", 3,
                                std::string(150, 'x') + "\nb\n"},
                      PagedCase{"aLongLineInsideThePage", std::string(100, 'x') + "\r\n\fb\r\n", 3,
                                std::string(100, 'x') + "\n\fb\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlainCase {
  const char* name;
  std::string printout;
  std::string text;
};

class PlainTexts : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainTexts, FromPrintout) {
  EXPECT_EQ(PlainTextFromPrintout(GetParam().printout), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainTexts,
    ::testing::Values(PlainCase{"setUpOnly",
                                "\x1b"
                                "6\r\n",
                                ""},
                      PlainCase{"accentsArePlainLetters",
                                "\x1b"
                                "6\r\nni\xA4o \xA0\x82\xA1\xA2\xA3\x81 \xA8\xAD\x90\r\n",
                                "nino aeiouu ?!E\r\n"},
                      PlainCase{"boxLettersAreQuestionMarks", "\xC9\xCD\r\n", "??\r\n"},
                      PlainCase{"controlBytesAreQuestionMarks",
                                "a\x1b"
                                "b\x07\r\n",
                                "a?b?\r\n"},
                      PlainCase{"formFeedsStayBetweenPages", "one\r\n\ftwo\r\n",
                                "one\r\n\ftwo\r\n"},
                      PlainCase{"endingLeftOut", "last\r\n\r\n\r\n\r\n\r\n\r\n\r\n", "last\r\n"},
                      PlainCase{"laserEndingLeftOut", "\x1b(10U\r\nlast\r\n\f\r\n", "last\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HarmlessTexts, TurnEveryControlByteIntoAQuestionMark) {
  EXPECT_EQ(HarmlessText("\x1b%-12345X@PJL"), "?%-12345X@PJL");
  EXPECT_EQ(HarmlessText(std::string("a\0b\x07\x7f\x1f ~\x80\xA4", 10)), "a?b??? ~\x80\xA4");
  EXPECT_EQ(HarmlessText("house...casa"), "house...casa");
}

TEST(TextDocuments, HoldNoEscapeByteWhateverThePrintout) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string document = TextDocumentFromPrintout(
      "\x1b"
      "6\r\n" +
      everyByte + "\r\n");
  EXPECT_EQ(document.find('\x1b'), std::string::npos);
  EXPECT_EQ(document.find('\r'), std::string::npos);
}

// For a class of raw and driven printers: the pages a driven member's
// filter lays out (no form feed after a full page), in the plain letters a
// raw printer prints, each line ended as the printout ended it.
TEST(PlainTextDocuments, ArePlainLettersOnTheFiltersPagesWithCrLf) {
  struct Case {
    std::string printout;
    int linesPerPage;
    std::string document;
  };
  const std::vector<Case> cases = {
      {"\x1b" "6\r\nni\xA4o \xA0\x82\xA1\xA2\xA3 \xA8\xAD\r\n", 60, "nino aeiou ?!\r\n"},
      {"a\r\n\fb\r\n", 3, "a\r\n\fb\r\n"},
      {"a\r\nb\r\nc\r\n\fd\r\n", 3, "a\r\nb\r\nc\r\nd\r\n"},
      {"\xC9\xCD\xBB\x1b\r\n", 60, "????\r\n"},
      {"end\r\n\r\n\r\n\f\r\n", 60, "end\r\n"},
      {"\x1b(10U\r\n", 60, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.printout));
    EXPECT_EQ(PlainTextDocumentFromPrintout(c.printout, TextPage{c.linesPerPage, 72}), c.document);
  }
}

}  // namespace
}  // namespace lexi
