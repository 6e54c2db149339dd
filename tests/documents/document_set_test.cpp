// Several documents in one PDF: each with its own heading and page numbers,
// each beginning on an odd page. Read back with poppler's tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/page_layout.h"
#include "documents/pdf_renderer.h"
#include "support/pdf_check.h"

namespace lexi::documents {
namespace {

using testing::PdfFile;

// A document of `pairs` table rows titled `title`.
Document Rows(const std::string& title, int pairs) {
  Document document{title, "2026-03-14", "seed " + title, {}};
  Section& table = document.sections.emplace_back();
  for (int i = 1; i <= pairs; ++i) {
    table.blocks.push_back({{Line{LineKind::kPair, {title + "-row" + std::to_string(i), "x"}}}});
  }
  return document;
}

std::string NoBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST(DocumentSets, EachDocumentIsNumberedOnItsOwnAndBeginsOnAnOddPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  // One page, then two, then one: the second needs a blank page before it,
  // the third begins right after the second's two.
  const int pageLines =
      LinesPerPage(GeometryForPaper(A4Paper().widthPoints, A4Paper().heightPoints));
  const std::vector<Document> documents = {Rows("first", 3), Rows("second", pageLines + 1),
                                           Rows("third", 2)};
  const RenderedPdf pdf = RenderPdf(documents, A4Paper());
  EXPECT_EQ(pdf.pages, 5);
  PdfFile file(pdf.bytes);
  EXPECT_EQ(file.Pages(), 5);
  const std::vector<std::string> pages = testing::TextPages(file.Text());
  ASSERT_EQ(pages.size(), 5u) << file.Text();
  EXPECT_NE(pages[0].find("first-row3"), std::string::npos);
  EXPECT_NE(NoBlanks(pages[0]).find("1/1"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[1].find_first_not_of(" \n"), std::string::npos) << "blank: " << pages[1];
  EXPECT_GT(file.InkOnPage(1), 0.0);
  EXPECT_EQ(file.InkOnPage(2), 0.0);
  EXPECT_NE(pages[2].find("second-row1"), std::string::npos);
  EXPECT_NE(NoBlanks(pages[2]).find("1/2"), std::string::npos) << pages[2];
  EXPECT_NE(pages[3].find("second-row" + std::to_string(pageLines + 1)), std::string::npos);
  EXPECT_NE(NoBlanks(pages[3]).find("2/2"), std::string::npos) << pages[3];
  EXPECT_NE(pages[4].find("third-row2"), std::string::npos);
  EXPECT_NE(pages[4].find("seed third"), std::string::npos);
  EXPECT_NE(NoBlanks(pages[4]).find("1/1"), std::string::npos) << pages[4];
}

}  // namespace
}  // namespace lexi::documents
