// Real PDFs, rendered and read back with poppler's tools.
#include "documents/pdf_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "documents/page_layout.h"
#include "support/pdf_check.h"

namespace lexi::documents {
namespace {

using testing::PdfFile;

class RenderedPdfs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  }
};

Document ListOf(int pairs) {
  Document document{"esl12.DAT: pairs", "2026-03-14", "", {}};
  Section& table = document.sections.emplace_back();
  table.head.push_back(Line{LineKind::kColumnHeads, {"English", "Spanish"}});
  for (int i = 1; i <= pairs; ++i) {
    table.blocks.push_back(
        {{Line{LineKind::kPair, {"word" + std::to_string(i), "palabra" + std::to_string(i)}}}});
  }
  return document;
}

// pdftotext puts the blanks of "2 / 3" where it sees gaps wide enough.
std::string NoBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST_F(RenderedPdfs, HoldTheTextInOrderWithItsAccents) {
  Document document = ListOf(0);
  document.title = "esl7.DAT: 3 pairs";
  Section& table = document.sections.front();
  table.blocks.push_back({{Line{LineKind::kPair, {"the child", "el niño"}}}});
  table.blocks.push_back({{Line{LineKind::kPair, {"where?", "¿dónde?"}}}});
  table.blocks.push_back({{Line{LineKind::kPair, {"tree", "árbol"}}}});
  const RenderedPdf pdf = RenderPdf(document, A4Paper());
  EXPECT_EQ(pdf.pages, 1);
  PdfFile file(pdf.bytes);
  const std::string text = file.Text();
  const std::size_t child = text.find("the child");
  const std::size_t where = text.find("where?");
  const std::size_t tree = text.find("tree");
  ASSERT_NE(child, std::string::npos) << text;
  EXPECT_LT(child, where);
  EXPECT_LT(where, tree);
  for (const char* expected :
       {"esl7.DAT: 3 pairs", "2026-03-14", "English", "Spanish", "el niño", "¿dónde?", "árbol"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // Each pair on one line, Spanish beside its English.
  EXPECT_NE(text.find("the child"), text.find("el niño"));
  const std::size_t lineStart = text.rfind('\n', text.find("el niño"));
  EXPECT_LT(lineStart, child);
  EXPECT_NE(NoBlanks(text).find("1/1"), std::string::npos) << text;  // the page number
  EXPECT_EQ(file.Info("Page size").substr(0, 19), "595.276 x 841.89 pt");
  EXPECT_EQ(file.Info("Creator"), "Lexivanta");
}

struct PageCountCase {
  const char* name;
  bool letter;
  int pairs;
  int pages;
};

class PageCounts : public RenderedPdfs, public ::testing::WithParamInterface<PageCountCase> {};

// In regular type A4 holds the column heads and 49 pairs a page, Letter 46:
// a full last page is followed by no blank one, and pages are evened out.
TEST_P(PageCounts, HaveNoBlankLastPage) {
  const PageCountCase& c = GetParam();
  const Paper paper = c.letter ? LetterPaper() : A4Paper();
  const RenderedPdf pdf = RenderPdf(ListOf(c.pairs), paper);
  PdfFile file(pdf.bytes);
  EXPECT_EQ(pdf.pages, c.pages);
  EXPECT_EQ(file.Pages(), c.pages);
  const std::string text = file.Text();
  const std::string last = std::to_string(c.pages) + "/" + std::to_string(c.pages);
  EXPECT_NE(NoBlanks(text).find(last), std::string::npos) << text;
  if (c.pairs > 0) {
    // The last pair is on the last page.
    const std::size_t lastPage = text.rfind('\f', text.size() - 2);
    const std::size_t lastPair = text.find("word" + std::to_string(c.pairs) + " ");
    EXPECT_TRUE(lastPage == std::string::npos || lastPair > lastPage) << text;
  }
  EXPECT_EQ(file.Info("Page size").substr(0, 3), c.letter ? "612" : "595");
}

INSTANTIATE_TEST_SUITE_P(Table, PageCounts,
                         ::testing::Values(PageCountCase{"emptyA4", false, 0, 1},
                                           PageCountCase{"fullA4", false, 49, 1},
                                           PageCountCase{"overA4", false, 50, 2},
                                           PageCountCase{"twoFullA4", false, 98, 2},
                                           PageCountCase{"fullLetter", true, 46, 1},
                                           PageCountCase{"overLetter", true, 47, 2},
                                           PageCountCase{"200A4", false, 200, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderedPdfs, PagesAreNotBlank) {
  PdfFile file(RenderPdf(ListOf(60), A4Paper()).bytes);
  ASSERT_EQ(file.Pages(), 2);
  for (int page = 1; page <= 2; ++page) {
    const double ink = file.InkOnPage(page);
    EXPECT_GT(ink, 0.002) << "page " << page;
    EXPECT_LT(ink, 0.5) << "page " << page;
  }
}

TEST_F(RenderedPdfs, FontsAreEmbeddedSubsets) {
  PdfFile file(RenderPdf(ListOf(3), A4Paper()).bytes);
  const std::string fonts = testing::CommandOutput("pdffonts " + file.path());
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  // Every font line says emb yes, sub yes.
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
}

// The x coordinate `attribute` ("xMin") of the word `word` in pdftotext's
// boxes; -1 when the word is not there.
double WordEdge(const std::string& boxes, const std::string& word, const std::string& attribute) {
  const std::size_t end = boxes.find(">" + word + "</word>");
  if (end == std::string::npos) return -1;
  const std::size_t start = boxes.rfind("<word", end);
  const std::size_t at = boxes.find(attribute + "=\"", start);
  if (at == std::string::npos || at > end) return -1;
  return std::stod(boxes.substr(at + attribute.size() + 2));
}

// A text too long for its column goes on over more rows of it, whole: no
// glyph reaches the next column and every character is there.
TEST_F(RenderedPdfs, LongTextsWrapWithinTheirColumn) {
  Document document = ListOf(0);
  const std::string longText(200, 'x');
  document.sections.front().blocks.push_back({{Line{LineKind::kPair, {longText, "corto"}}}});
  document.sections.front().blocks.push_back({{Line{LineKind::kPair, {"after", "luego"}}}});
  PdfFile file(RenderPdf(document, A4Paper()).bytes);
  const std::string boxes = testing::CommandOutput("pdftotext -bbox-layout " + file.path() + " -");
  const double shortStart = WordEdge(boxes, "corto", "xMin");
  ASSERT_GT(shortStart, 0) << boxes;
  std::size_t xs = 0;
  for (std::size_t at = boxes.find("<word"); at != std::string::npos;
       at = boxes.find("<word", at + 1)) {
    const std::size_t open = boxes.find('>', at) + 1;
    const std::string word = boxes.substr(open, boxes.find('<', open) - open);
    if (word.find_first_not_of('x') != std::string::npos) continue;
    xs += word.size();
    EXPECT_LT(WordEdge(boxes, word, "xMax"), shortStart) << word;
  }
  EXPECT_EQ(xs, longText.size());
  EXPECT_EQ(file.Text().find("…"), std::string::npos);
}

// With a date to stand for now, one document makes one file, byte for byte,
// and the file says that date.
TEST_F(RenderedPdfs, AGivenDateMakesTheSameBytes) {
  const RenderOptions dated{1773446400};  // 2026-03-14 00:00 UTC
  const RenderedPdf first = RenderPdf(ListOf(30), A4Paper(), dated);
  const RenderedPdf second = RenderPdf(ListOf(30), A4Paper(), dated);
  EXPECT_EQ(first.bytes, second.bytes);
  PdfFile file(first.bytes);
  setenv("TZ", "UTC", 1);
  EXPECT_NE(file.Info("CreationDate").find("Mar 14 00:00:00 2026"), std::string::npos)
      << file.Info("CreationDate");
  EXPECT_NE(file.Info("ModDate").find("Mar 14 00:00:00 2026"), std::string::npos);
  unsetenv("TZ");
  EXPECT_NE(RenderPdf(ListOf(30), A4Paper(), {1773446401}).bytes, first.bytes);
}

// A side-by-side list of short pairs goes in two columns: the pairs of the
// second column stand right of the middle, on the rows of the first.
TEST_F(RenderedPdfs, ShortPairsGoInTwoColumns) {
  Document document = ListOf(80);
  document.sections.front().sideBySide = true;
  const RenderedPdf pdf = RenderPdf(document, A4Paper());
  EXPECT_EQ(pdf.pages, 1);
  PdfFile file(pdf.bytes);
  double left = -1, right = -1;
  for (const auto& word : file.Words()) {
    if (word.text == "word1") left = word.xMin;
    if (word.text == "word80") right = word.xMin;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, A4Paper().widthPoints / 2);
  // A pair too long for half a column keeps the table in one column.
  document.sections.front().blocks.push_back(
      {{Line{LineKind::kPair, {"the museum is closed this evening", "el museo está cerrado esta noche"}}}});
  EXPECT_EQ(RenderPdf(document, A4Paper()).pages, 2);
}

}  // namespace
}  // namespace lexi::documents
