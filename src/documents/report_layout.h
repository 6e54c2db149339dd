#pragma once
// Where the parts of a progress report go on its pages. No drawing here (the
// renderer draws what this decides, and tests find a heat map cell or a
// chart on a rendered page by the same measures).
//
// A class report opens with the heat map (learners × lists, its rows split
// over pages and its columns into bands when they do not fit), its legend
// and the table of the class's hardest pairs; then every learner's panel
// (the two charts and the forecast), three to an A4 page. A panel never
// splits.

#include <cstddef>
#include <string>
#include <vector>

#include "documents/page_layout.h"
#include "documents/report.h"

namespace lexi::documents {

// A rectangle on a page, in points from its top left corner.
struct Area {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

enum class PieceKind { kClassHeading, kHeatMap, kLegend, kHardest, kNoHardPair, kLearner };

// One part of a page: a heat map's rows first..last (learners) of the lists
// firstList..lastList, rows of the hardest pairs, or the learner `first`.
struct ReportPiece {
  PieceKind kind = PieceKind::kLearner;
  double top = 0;
  std::size_t first = 0;
  std::size_t last = 0;  // one past the last
  std::size_t firstList = 0;
  std::size_t lastList = 0;  // one past the last
};

struct ReportPage {
  std::vector<ReportPiece> pieces;
};

inline constexpr double kHeatRowHeight = 15;
inline constexpr double kHeatHeadHeight = 16;
inline constexpr double kHeatNameWidth = 130;
inline constexpr double kHeatAnswersWidth = 60;
inline constexpr double kHardRowHeight = 14;
inline constexpr double kLearnerHeight = 212;
inline constexpr double kPieceGap = 10;

class ReportLayout {
 public:
  ReportLayout(const Report& report, const PageGeometry& geometry);

  const std::vector<ReportPage>& Pages() const { return pages_; }
  const PageGeometry& Geometry() const { return g_; }
  double Left() const { return g_.margin; }
  double Width() const { return g_.width - 2 * g_.margin; }

  // The width of a heat map column, and how many fit across the page.
  double CellWidth() const { return cellWidth_; }
  std::size_t ListsPerBand() const { return listsPerBand_; }
  // The cell of `learner` and `list` in a heat map piece that holds them.
  Area HeatCell(const ReportPiece& piece, std::size_t learner, std::size_t list) const;
  // The two charts and the forecast of a learner's panel.
  Area WeeklyChart(const ReportPiece& piece) const;
  Area BoxesChart(const ReportPiece& piece) const;
  Area Forecast(const ReportPiece& piece) const;
  // The page and piece that hold `learner`'s row of the heat map for `list`.
  bool FindHeatCell(std::size_t learner, std::size_t list, std::size_t& page,
                    Area& cell) const;

 private:
  double BodyTop() const;
  double BodyBottom() const;
  void Place(ReportPiece piece, double height);
  // `rows` rows of `piece`'s kind under a head repeated on each page, as
  // many as fit on a page; fewer than three at a page's end go to the next.
  void PlaceRows(ReportPiece piece, std::size_t rows, double head, double row);
  void PlaceHeatMap(const Report& report);
  void PlaceHardest(const Report& report);

  PageGeometry g_;
  double cellWidth_ = 0;
  std::size_t listsPerBand_ = 1;
  std::vector<ReportPage> pages_;
  double y_ = 0;  // where the next piece goes on the last page
};

}  // namespace lexi::documents

namespace lexi::documents {

// A colour as 0-255 red, green and blue.
struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Colour&) const = default;
};

// A heat map cell's colour: from red (no right answer) through yellow (half)
// to green (all right); grey without answers.
Colour HeatColour(const HeatCell& cell);
inline constexpr Colour kNoAnswerColour{224, 224, 224};
// The colour of each box in the box chart, new first.
Colour BoxColour(std::size_t box);
inline constexpr Colour kWeeklyBarColour{69, 117, 180};

}  // namespace lexi::documents
