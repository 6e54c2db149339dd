#include "documents/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/paper.h"

namespace lexi::documents {
namespace {

struct PaperLines {
  const char* name;
  Paper paper;
  int lines;
};

class LinesOfPapers : public ::testing::TestWithParam<PaperLines> {};

TEST_P(LinesOfPapers, FitBetweenTheMarginsTheHeadingAndTheFoot) {
  const PageGeometry g =
      GeometryForPaper(GetParam().paper.widthPoints, GetParam().paper.heightPoints);
  EXPECT_GE(g.margin, 15 * 72 / 25.4);  // at least 15 mm on every side
  EXPECT_EQ(LinesPerPage(g), GetParam().lines);
  if (GetParam().lines > 1) {
    EXPECT_LE(2 * g.margin + g.headingHeight + g.footHeight + g.lineHeight * LinesPerPage(g),
              g.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LinesOfPapers,
                         ::testing::Values(PaperLines{"a4", A4Paper(), 40},
                                           PaperLines{"letter", LetterPaper(), 37},
                                           PaperLines{"tiny", Paper{"tiny", 200, 150}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line that says what it is: its kind and first cell.
Line L(const std::string& text, LineKind kind = LineKind::kPair) { return Line{kind, {text}}; }
Line Head(const std::string& text) { return L(text, LineKind::kColumnHeads); }

Block B(std::initializer_list<std::string> texts) {
  Block block;
  for (const std::string& text : texts) block.lines.push_back(L(text));
  return block;
}

// Each page as its lines' first cells, "" for an empty line.
std::vector<std::vector<std::string>> Texts(const std::vector<Page>& pages) {
  std::vector<std::vector<std::string>> texts;
  for (const Page& page : pages) {
    auto& lines = texts.emplace_back();
    for (const Line& line : page.lines) lines.push_back(line.cells.empty() ? "" : line.cells[0]);
  }
  return texts;
}

struct LayoutCase {
  const char* name;
  std::vector<Section> sections;
  int linesPerPage;
  std::vector<std::vector<std::string>> pages;
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, PutTheLinesOnPages) {
  EXPECT_EQ(Texts(LayOutPages(GetParam().sections, GetParam().linesPerPage)), GetParam().pages);
}

Section Table(std::vector<Block> blocks) {
  return Section{{Head("EN")}, std::move(blocks), 0, false};
}
Section Spaced(std::vector<Block> blocks) { return Section{{}, std::move(blocks), 1, false}; }
Section Key(std::vector<Block> blocks) {
  return Section{{L("KEY", LineKind::kHeading)}, std::move(blocks), 0, true};
}

INSTANTIATE_TEST_SUITE_P(
    Table, Layouts,
    ::testing::Values(
        LayoutCase{"emptyDocumentIsOnePage", {}, 5, {{}}},
        LayoutCase{"emptyTableIsItsHead", {Table({})}, 5, {{"EN"}}},
        LayoutCase{"tableOnOnePage", {Table({B({"a"}), B({"b"})})}, 5, {{"EN", "a", "b"}}},
        // The head opens every page of its section; the last page is full,
        // and no page follows it.
        LayoutCase{"fullPages",
                   {Table({B({"a"}), B({"b"}), B({"c"}), B({"d"}), B({"e"}), B({"f"})})},
                   4,
                   {{"EN", "a", "b", "c"}, {"EN", "d", "e", "f"}}},
        LayoutCase{"oneLineOver",
                   {Table({B({"a"}), B({"b"}), B({"c"}), B({"d"})})},
                   4,
                   {{"EN", "a", "b", "c"}, {"EN", "d"}}},
        // A block stays whole when it fits on a page, with the gap before it.
        LayoutCase{"blockKeptTogether",
                   {Spaced({B({"1", "1a"}), B({"2", "2a", "2b"})})},
                   5,
                   {{"1", "1a"}, {"2", "2a", "2b"}}},
        LayoutCase{"gapBetweenBlocks",
                   {Spaced({B({"1", "1a"}), B({"2", "2a"})})},
                   5,
                   {{"1", "1a", "", "2", "2a"}}},
        // No gap at the top of a page.
        LayoutCase{"noGapAtTheTop",
                   {Spaced({B({"1", "1a"}), B({"2", "2a"}), B({"3", "3a"})})},
                   5,
                   {{"1", "1a", "", "2", "2a"}, {"3", "3a"}}},
        LayoutCase{"blockLongerThanAPageIsSplit",
                   {Spaced({B({"1"}), B({"2", "2a", "2b", "2c"})})},
                   3,
                   {{"1"}, {"2", "2a", "2b"}, {"2c"}}},
        LayoutCase{"sectionStartsAPage",
                   {Spaced({B({"1"}), B({"2"})}), Key({B({"k1"}), B({"k2"})})},
                   10,
                   {{"1", "", "2"}, {"KEY", "k1", "k2"}}},
        // A section that starts a page, first in the document, takes the
        // first page: no blank page before it.
        LayoutCase{"firstSectionStartsNoBlankPage", {Key({B({"k1"})})}, 10, {{"KEY", "k1"}}},
        LayoutCase{"keyOverTwoPages",
                   {Spaced({B({"1"})}), Key({B({"k1"}), B({"k2"}), B({"k3"})})},
                   3,
                   {{"1"}, {"KEY", "k1", "k2"}, {"KEY", "k3"}}},
        // A key section without blocks makes no page of its own.
        LayoutCase{"emptySectionAddsNoPage", {Spaced({B({"1"})}), Key({})}, 5, {{"1"}}},
        // A page too small for the head and a line shows the line alone.
        LayoutCase{"headLeftOutOfATinyPage", {Table({B({"a"}), B({"b"})})}, 1, {{"a"}, {"b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layouts, NoPageIsEverBlank) {
  for (int linesPerPage = 1; linesPerPage <= 12; ++linesPerPage) {
    for (int count = 0; count <= 30; ++count) {
      std::vector<Block> questions;
      for (int i = 0; i < count; ++i) questions.push_back(B({"q", "a", "b"}));
      std::vector<Block> answers;
      for (int i = 0; i < count; ++i) answers.push_back(B({"k"}));
      const auto pages = LayOutPages({Spaced(questions), Key(answers)}, linesPerPage);
      int questionLines = 0, answerLines = 0;
      for (const Page& page : pages) {
        ASSERT_LE(static_cast<int>(page.lines.size()), linesPerPage);
        bool anyBody = false;
        for (const Line& line : page.lines) {
          const std::string text = line.cells.empty() ? "" : line.cells[0];
          anyBody = anyBody || (text != "" && text != "KEY");
          questionLines += text == "q" || text == "a" || text == "b";
          answerLines += text == "k";
        }
        if (count > 0) {
          EXPECT_TRUE(anyBody) << linesPerPage << " lines, " << count << " blocks";
        }
      }
      EXPECT_EQ(questionLines, 3 * count);
      EXPECT_EQ(answerLines, count);
    }
  }
}

TEST(PageNumbers, CountOfAll) {
  EXPECT_EQ(PageNumberText(1, 3), "1 / 3");
  EXPECT_EQ(PageNumberText(12, 12), "12 / 12");
}

}  // namespace
}  // namespace lexi::documents
