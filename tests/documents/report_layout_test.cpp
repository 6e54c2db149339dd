// Where the report's pieces go, without drawing: the heat map split over
// pages and into bands of lists, the hardest pairs split, panels kept whole,
// and every piece within the page's body.
#include "documents/report_layout.h"

#include <gtest/gtest.h>

#include <set>

#include "documents/paper.h"

namespace lexi::documents {
namespace {

// Gives the report its counts and leaves every entry at its default, heat map cells not even
// allocated: these tests expect the layout to follow from the number of lists, learners and
// hardest pairs alone.
Report Shaped(std::size_t learners, std::size_t lists, std::size_t hardest) {
  Report report;
  report.heatMap.lists.resize(lists);
  report.heatMap.learners.resize(learners);
  report.hardest.resize(hardest);
  report.learners.resize(learners);
  return report;
}

// The height a piece takes up, worked out apart from the layout so that the test can check one
// against the other. `first` and `last` are half open: a heat map piece from 0 to 30 is its head
// plus 30 rows. The class heading and the legend count as 0, so for them only the top edge is
// compared.
double HeightOf(const ReportPiece& piece) {
  switch (piece.kind) {
    case PieceKind::kHeatMap:
      return kHeatHeadHeight + static_cast<double>(piece.last - piece.first) * kHeatRowHeight;
    case PieceKind::kHardest:
      return 34 + static_cast<double>(piece.last - piece.first) * kHardRowHeight;
    case PieceKind::kLearner: return kLearnerHeight;
    default: return 0;
  }
}

// One size of class on one paper. `name` becomes part of the test's name, so it has to be unique
// and made of letters, digits and underscores.
struct ShapeCase {
  const char* name;
  std::size_t learners;
  std::size_t lists;
  std::size_t hardest;
  bool letter;
};

class ReportLayouts : public ::testing::TestWithParam<ShapeCase> {};

// Every cell once, every hardest pair once, every learner once, in order,
// each piece inside the body and below the one before it.
TEST_P(ReportLayouts, PlaceEverythingOnceWithinThePages) {
  const ShapeCase& c = GetParam();
  const Paper paper = c.letter ? LetterPaper() : A4Paper();
  const PageGeometry g = GeometryForPaper(paper.widthPoints, paper.heightPoints);
  const ReportLayout layout(Shaped(c.learners, c.lists, c.hardest), g);
  // Learner and list of each cell met so far, over all pages, since a heat map may be split both
  // by rows and by bands of lists.
  std::set<std::pair<std::size_t, std::size_t>> cells;
  std::size_t nextHard = 0, nextLearner = 0;
  for (const ReportPage& page : layout.Pages()) {
    ASSERT_FALSE(page.pieces.empty());
    // The lowest point already taken on this page, with y growing downwards. It starts under the
    // page heading and moves to the bottom of each piece, so a piece that overlaps the one before
    // it has a top smaller than this.
    double below = g.margin + g.headingHeight;
    for (const ReportPiece& piece : page.pieces) {
      EXPECT_GE(piece.top, below);
      below = piece.top + HeightOf(piece);
      EXPECT_LE(below, g.height - g.margin - g.footHeight) << static_cast<int>(piece.kind);
      if (piece.kind == PieceKind::kHeatMap) {
        EXPECT_LE(piece.lastList - piece.firstList, layout.ListsPerBand());
        for (std::size_t learner = piece.first; learner < piece.last; ++learner) {
          for (std::size_t list = piece.firstList; list < piece.lastList; ++list) {
            // insert() reports false in `second` for a pair already in the set, which is how a
            // cell placed twice shows up.
            EXPECT_TRUE(cells.insert({learner, list}).second);
            const Area cell = layout.HeatCell(piece, learner, list);
            // The hundredth of a point allows for rounding when cell widths are added up.
            EXPECT_LE(cell.x + cell.width, g.width - g.margin + 0.01);
          }
        }
      } else if (piece.kind == PieceKind::kHardest) {
        // Each piece has to begin where the last one ended, which rules out gaps, repeats and
        // changes of order in one comparison.
        EXPECT_EQ(piece.first, nextHard);
        nextHard = piece.last;
      } else if (piece.kind == PieceKind::kLearner) {
        EXPECT_EQ(piece.first, nextLearner++);
      }
    }
  }
  // No cell was counted twice, so the total tells whether one was left out: "both" needs 70 * 25 =
  // 1750. With no list it is 0, and the three learners still need their panels.
  EXPECT_EQ(cells.size(), c.learners * c.lists);
  EXPECT_EQ(nextHard, c.hardest);
  EXPECT_EQ(nextLearner, c.learners);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReportLayouts,
    ::testing::Values(ShapeCase{"thirty", 30, 4, 15, false}, ShapeCase{"letter", 30, 4, 15, true},
                      ShapeCase{"many_learners", 95, 3, 15, false},
                      ShapeCase{"many_lists", 30, 31, 15, false},
                      ShapeCase{"both", 70, 25, 40, true}, ShapeCase{"one", 1, 1, 0, false},
                      ShapeCase{"no_list", 3, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Six hardest pairs are few enough to share the page with 30 rows of the heat map, so the order of
// the four pieces can be checked by index.
TEST(ReportLayout, ThirtyLearnersHeatMapAndHardestPairsFillTheFirstPage) {
  const Paper a4 = A4Paper();
  const ReportLayout layout(Shaped(30, 4, 6),
                            GeometryForPaper(a4.widthPoints, a4.heightPoints));
  const std::vector<ReportPiece>& first = layout.Pages()[0].pieces;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].kind, PieceKind::kClassHeading);
  EXPECT_EQ(first[1].kind, PieceKind::kHeatMap);
  EXPECT_EQ(first[1].last - first[1].first, 30u);
  EXPECT_EQ(first[2].kind, PieceKind::kLegend);
  EXPECT_EQ(first[3].kind, PieceKind::kHardest);
  // Then three panels a page: 1 + 10 pages.
  EXPECT_EQ(layout.Pages().size(), 11u);
  EXPECT_EQ(layout.Pages()[1].pieces.size(), 3u);
  // Four lists take their widest cells.
  EXPECT_EQ(layout.CellWidth(), 48);
}

// Without lists, heat map learners or hardest pairs, no piece is made for the class: no heading,
// heat map, legend or table. The two ASSERTs come first because the lines after them index into
// the pages and pieces.
TEST(ReportLayout, ALearnersOwnReportIsItsPanelAlone) {
  Report report;
  report.learners.resize(1);
  const Paper a4 = A4Paper();
  const ReportLayout layout(report, GeometryForPaper(a4.widthPoints, a4.heightPoints));
  ASSERT_EQ(layout.Pages().size(), 1u);
  ASSERT_EQ(layout.Pages()[0].pieces.size(), 1u);
  EXPECT_EQ(layout.Pages()[0].pieces[0].kind, PieceKind::kLearner);
  const ReportPiece& panel = layout.Pages()[0].pieces[0];
  const Area weekly = layout.WeeklyChart(panel), boxes = layout.BoxesChart(panel);
  EXPECT_LT(weekly.x + weekly.width, boxes.x);
  EXPECT_LE(layout.Forecast(panel).y + layout.Forecast(panel).height, panel.top + kLearnerHeight);
}

}  // namespace
}  // namespace lexi::documents
