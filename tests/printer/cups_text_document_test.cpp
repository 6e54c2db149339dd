#include "printer/cups_text_document.h"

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
        DocumentCase{"ibmSetUpOnly", "\x1b" "6\r\n", ""},
        DocumentCase{"pc8SetUpOnly", "\x1b(10U\r\n", ""},
        // The prompt started three times (a rejected number, the directory).
        DocumentCase{"repeatedSetUps", "\x1b" "6\r\n\x1b" "6\r\n\x1b" "6\r\n", ""},
        DocumentCase{"setUpThenLines", "\x1b" "6\r\nhouse...casa\r\n", "house...casa\n"},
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
        DocumentCase{"onlyLineEnds", "\x1b" "6\r\n\r\n\r\n\f\r\n", ""},
        // A set-up sequence is only one where a line starts: inside a text
        // the bytes are characters.
        DocumentCase{"escapeInsideALine", "a\x1b" "6\r\n", "a←6\n"},
        DocumentCase{"otherControlBytes", "\x1b\t\x01\r\n", "←○☺\n"},
        DocumentCase{"loneLineEndBytes", "a\rb\nc\r\n", "a♪b◙c\n"},
        DocumentCase{"columnsKept", std::string(29, ' ') + "RESULTADOS\r\n",
                     std::string(29, ' ') + "RESULTADOS\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines `first` to `last`, each its number and a line end (CR LF in the
// printout, LF in the document).
std::string NumberedLines(int first, int last, const char* lineEnd) {
  std::string lines;
  for (int i = first; i <= last; ++i) lines += std::to_string(i) + lineEnd;
  return lines;
}

struct PagedCase {
  const char* name;
  int lines;          // numbered lines of the printout
  int linesPerPage;
  std::vector<int> pageStarts;  // the first line of each page after the first
};

class PagedDocuments : public ::testing::TestWithParam<PagedCase> {};

// A page is broken where the filter's page ends, so that its own break never
// falls elsewhere, and never after the last line.
TEST_P(PagedDocuments, BreakWhereAPageIsFull) {
  const PagedCase& c = GetParam();
  const std::string printout = "\x1b" "6\r\n" + NumberedLines(1, c.lines, "\r\n") +
                               "\r\n\r\n\r\n\r\n\r\n\r\n";
  std::string expected;
  int from = 1;
  for (int start : c.pageStarts) {
    expected += NumberedLines(from, start - 1, "\n") + "\f";
    from = start;
  }
  expected += NumberedLines(from, c.lines, "\n");
  EXPECT_EQ(TextDocumentFromPrintout(printout, {c.linesPerPage, 72}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PagedDocuments,
    ::testing::Values(PagedCase{"oneLine", 1, 60, {}}, PagedCase{"fullPage", 60, 60, {}},
                      PagedCase{"oneLineOver", 61, 60, {61}},
                      PagedCase{"twoFullPages", 120, 60, {61}},
                      PagedCase{"threePages", 121, 60, {61, 121}},
                      PagedCase{"shortPages", 7, 3, {4, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagedDocuments, CountALongLineAsTheLinesItWrapsOnto) {
  // Three lines of a page of four: a line of 150 characters on 72 a line
  // takes three, so it opens the next page.
  const std::string longLine(150, 'x');
  const std::string printout = "a\r\nb\r\n" + longLine + "\r\nc\r\n";
  EXPECT_EQ(TextDocumentFromPrintout(printout, {4, 72}), "a\nb\n\f" + longLine + "\nc\n");
}

TEST(PagedDocuments, AFormFeedOfThePrintoutStartsTheCount) {
  const std::string printout = "a\r\nb\r\n\fc\r\nd\r\ne\r\nf\r\n";
  EXPECT_EQ(TextDocumentFromPrintout(printout, {3, 72}), "a\nb\n\fc\nd\ne\n\ff\n");
}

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
    ::testing::Values(
        PlainCase{"setUpOnly", "\x1b" "6\r\n", ""},
        PlainCase{"accentsArePlainLetters", "\x1b" "6\r\nni\xA4o \xA0\x82\xA1\xA2\xA3\x81 \xA8\xAD\x90\r\n",
                  "nino aeiouu ?!E\r\n"},
        PlainCase{"boxLettersAreQuestionMarks", "\xC9\xCD\r\n", "??\r\n"},
        PlainCase{"controlBytesAreQuestionMarks", "a\x1b" "b\x07\r\n", "a?b?\r\n"},
        PlainCase{"formFeedsStayBetweenPages", "one\r\n\ftwo\r\n", "one\r\n\ftwo\r\n"},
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
  const std::string document = TextDocumentFromPrintout("\x1b" "6\r\n" + everyByte + "\r\n");
  EXPECT_EQ(document.find('\x1b'), std::string::npos);
  EXPECT_EQ(document.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace lexi
