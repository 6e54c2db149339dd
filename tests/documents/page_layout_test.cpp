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
  TypeSize size;
  int lines;
};

class LinesOfPapers : public ::testing::TestWithParam<PaperLines> {};

TEST_P(LinesOfPapers, FitBetweenTheMarginsTheHeadingAndTheFoot) {
  const PageGeometry g =
      GeometryForPaper(GetParam().paper.widthPoints, GetParam().paper.heightPoints,
                       GetParam().size);
  EXPECT_GE(g.margin, 14.99 * 72 / 25.4);  // at least 15 mm on every side
  EXPECT_GT(g.gapHeight, 0);
  EXPECT_LT(g.gapHeight, g.lineHeight);
  EXPECT_EQ(LinesPerPage(g), GetParam().lines);
  if (GetParam().lines > 1) {
    EXPECT_LE(2 * g.margin + g.headingHeight + g.footHeight + g.lineHeight * LinesPerPage(g),
              g.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LinesOfPapers,
                         ::testing::Values(
                             PaperLines{"a4", A4Paper(), TypeSize::kRegular, 50},
                             PaperLines{"letter", LetterPaper(), TypeSize::kRegular, 47},
                             PaperLines{"a4Large", A4Paper(), TypeSize::kLarge, 30},
                             PaperLines{"letterLarge", LetterPaper(), TypeSize::kLarge, 28},
                             PaperLines{"tiny", Paper{"tiny", 200, 150}, TypeSize::kRegular, 1}),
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

// Each page as "number/count:" and its lines' first cells.
std::vector<std::string> Numbered(const std::vector<Page>& pages) {
  std::vector<std::string> texts;
  for (const Page& page : pages) {
    std::string text = std::to_string(page.number) + "/" + std::to_string(page.count) + ":";
    for (const Line& line : page.lines) text += (line.cells.empty() ? "_" : line.cells[0]) + " ";
    texts.push_back(text);
  }
  return texts;
}

Section OddKey(std::vector<Block> blocks) {
  Section key = Key(std::move(blocks));
  key.startsOddPage = true;
  key.numberedApart = true;
  return key;
}

struct NumberingCase {
  const char* name;
  std::vector<Section> sections;
  int linesPerPage;
  std::vector<std::string> pages;
};

class Numberings : public ::testing::TestWithParam<NumberingCase> {};

// A part numbered apart counts its own pages; one that starts an odd page
// has a blank page (number 0) before it where the part before it ends on an
// odd page.
TEST_P(Numberings, CountThePagesOfEachPart) {
  EXPECT_EQ(Numbered(LayOutPages(GetParam().sections, GetParam().linesPerPage)),
            GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Numberings,
    ::testing::Values(
        NumberingCase{"togetherByDefault",
                      {Spaced({B({"1"}), B({"2"})}), Key({B({"k1"})})},
                      2,
                      {"1/3:1 ", "2/3:2 ", "3/3:KEY k1 "}},
        NumberingCase{"oneStudentPageThenABlankBack",
                      {Spaced({B({"1"})}), OddKey({B({"k1"})})},
                      5,
                      {"1/1:1 ", "0/0:", "1/1:KEY k1 "}},
        NumberingCase{"twoStudentPagesNeedNoBlank",
                      {Spaced({B({"1"}), B({"2"})}), OddKey({B({"k1"}), B({"k2"})})},
                      2,
                      {"1/2:1 ", "2/2:2 ", "1/2:KEY k1 ", "2/2:KEY k2 "}},
        NumberingCase{"threeStudentPages",
                      {Spaced({B({"1"}), B({"2"}), B({"3"})}), OddKey({B({"k1"})})},
                      1,
                      {"1/3:1 ", "2/3:2 ", "3/3:3 ", "0/0:", "1/1:k1 "}},
        // Without a student page the key takes the first page.
        NumberingCase{"keyAlone", {OddKey({B({"k1"})})}, 4, {"1/1:KEY k1 "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithPartOnOddPages, AppendsThePartToStartAnOddPageNumberedApart) {
  Document sheet{"Sheet", "2026-03-14", "seed 1", {Spaced({B({"1"})})}};
  const Document key{"Key", "", "", {Key({B({"k1"})}), Spaced({B({"k2"})})}};
  const Document both = WithPartOnOddPages(sheet, key);
  ASSERT_EQ(both.sections.size(), 3u);
  EXPECT_EQ(both.title, "Sheet");
  EXPECT_EQ(both.sections[0], sheet.sections[0]);
  EXPECT_TRUE(both.sections[1].startsOddPage);
  EXPECT_TRUE(both.sections[1].numberedApart);
  EXPECT_EQ(both.sections[1].blocks, key.sections[0].blocks);
  EXPECT_EQ(both.sections[2], key.sections[1]);
  EXPECT_EQ(Numbered(LayOutPages(both.sections, 10)),
            (std::vector<std::string>{"1/1:1 ", "0/0:", "1/1:KEY k1 k2 "}));
}

// A room of `rows` one-row lines, the gap lines half a row, evened out.
PageRoom Even(double rows, bool sideBySide = false) {
  PageRoom room;
  room.bodyHeight = rows;
  room.lineHeight = [](const Line& line) { return line.kind == LineKind::kBlank ? 0.5 : 1.0; };
  room.balance = true;
  room.sideBySide = sideBySide;
  return room;
}

std::vector<int> BlocksPerPage(const std::vector<Page>& pages) {
  std::vector<int> counts;
  for (const Page& page : pages) {
    int questions = 0;
    for (const Line& line : page.lines) questions += !line.cells.empty() && line.cells[0] == "q";
    counts.push_back(questions);
  }
  return counts;
}

std::vector<Block> Questions(int count, int linesEach) {
  std::vector<Block> blocks;
  for (int i = 0; i < count; ++i) {
    Block block = B({"q"});
    for (int line = 1; line < linesEach; ++line) block.lines.push_back(L("o"));
    blocks.push_back(block);
  }
  return blocks;
}

struct EvenCase {
  const char* name;
  int questions;
  int linesEach;
  double rows;
  std::vector<int> perPage;
};

class EvenPages : public ::testing::TestWithParam<EvenCase> {};

// Filled in full, these would leave one or two questions alone on the last
// page; evened out, the pages hold about as many, or the last ones fit on
// the page before with the gaps closed.
TEST_P(EvenPages, LeaveNoQuestionAlone) {
  const EvenCase& c = GetParam();
  const std::vector<Page> pages = LayOutPages({Spaced(Questions(c.questions, c.linesEach))},
                                              Even(c.rows));
  EXPECT_EQ(BlocksPerPage(pages), c.perPage);
  for (const Page& page : pages) {
    ASSERT_FALSE(page.places.empty());
    EXPECT_LE(page.places.back().top + 1, c.rows + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EvenPages,
    ::testing::Values(
        // 10 of 3 lines and gaps of half a line: 9 + 1 in full; closing the
        // gaps fits them.
        EvenCase{"tenFitWithGapsClosed", 10, 3, 30, {10}},
        // 40 of 1 line in pages of 27: 18 + 18 + 4 in full.
        EvenCase{"fortyOverThreePages", 40, 1, 27, {14, 13, 13}},
        EvenCase{"fortyOneFitWithGapsClosed", 41, 1, 60, {41}},
        // 4 + 4 + 4 + 1 in full, 6 + 6 + 1 with the gaps closed: shared.
        EvenCase{"thirteenShared", 13, 1, 6, {3, 4, 3, 3}},
        EvenCase{"onePageStaysAsItIs", 5, 1, 60, {5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A side-by-side table fills its first column, then its second, each
// under the head; the next page starts again at the first.
TEST(SideBySide, FillsTwoColumnsUnderTheirHeads) {
  Section table = Table({B({"a"}), B({"b"}), B({"c"}), B({"d"}), B({"e"})});
  table.sideBySide = true;
  PageRoom room = Even(3, true);
  room.balance = false;
  const std::vector<Page> pages = LayOutPages({table}, room);
  EXPECT_EQ(Texts(pages), (std::vector<std::vector<std::string>>{
                              {"EN", "a", "b", "EN", "c", "d"}, {"EN", "e"}}));
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<Placement> first = {{2, 0, 0}, {2, 0, 1}, {2, 0, 2},
                                        {2, 1, 0}, {2, 1, 1}, {2, 1, 2}};
  EXPECT_EQ(pages[0].places, first);
  // Without the room's leave, the same section goes in one column.
  room.sideBySide = false;
  EXPECT_EQ(Texts(LayOutPages({table}, room)),
            (std::vector<std::vector<std::string>>{{"EN", "a", "b"}, {"EN", "c", "d"}, {"EN", "e"}}));
}

TEST(PageNumbers, CountOfAll) {
  EXPECT_EQ(PageNumberText(1, 3), "1 / 3");
  EXPECT_EQ(PageNumberText(12, 12), "12 / 12");
}

}  // namespace
}  // namespace lexi::documents
