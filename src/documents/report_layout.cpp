/*
 * Stacks the parts of a report down its pages and works out the rectangles and colours for drawing
 * them. The constructor does all the placing: it fixes the column width first, then sends each
 * piece through Place, which keeps y_ as the next free position on the last page and opens a new
 * page when needed. Tables go through PlaceRows, which cuts them into pieces that fit. Afterwards
 * the layout only answers questions, turning a placed piece into the areas of its cells or charts.
 */
#include "documents/report_layout.h"

#include <algorithm>
#include <cmath>

namespace lexi::documents {

namespace {

constexpr double kClassHeadingHeight = 40;
constexpr double kLegendHeight = 26;
// The renderer starts the rows 34 points below the piece's top with a number of its own, so the
// two have to change together.
constexpr double kHardHeadHeight = 34;  // its heading and column heads
constexpr double kNoHardPairHeight = 36;
constexpr double kNarrowestCell = 28;
constexpr double kWidestCell = 48;
// Measured from the top of a learner's panel: the charts take 40 to 160 and the forecast 172 to
// 208, inside the 212 of kLearnerHeight.
constexpr double kChartTop = 40;
constexpr double kChartHeight = 120;
constexpr double kChartGap = 20;
constexpr double kForecastTop = 172;
constexpr double kForecastHeight = 36;
constexpr std::size_t kFewestRows = 3;  // fewer on a page's end go to the next page

std::size_t RowsThatFit(double room, double head, double row) {
  // The test also catches a negative room before the cast to an unsigned type. Room 100, head 16
  // and row 15 give floor(84 / 15) = 5 rows.
  return room < head + row ? 0 : static_cast<std::size_t>(std::floor((room - head) / row));
}

}  // namespace

ReportLayout::ReportLayout(const Report& report, const PageGeometry& geometry) : g_(geometry) {
  const double cellsWidth = Width() - kHeatNameWidth - kHeatAnswersWidth;
  listsPerBand_ = std::max<std::size_t>(1, static_cast<std::size_t>(cellsWidth / kNarrowestCell));
  const std::size_t lists = std::max<std::size_t>(1, report.heatMap.lists.size());
  const std::size_t widest = std::min(lists, listsPerBand_);
  // Columns share the width of the fullest band, up to 48 points. With 325 points for cells a band
  // holds 11 lists: 20 lists make columns of 325 / 11, about 29.5, while 4 lists would get 81 and
  // are held to 48.
  cellWidth_ = std::min(kWidestCell, cellsWidth / static_cast<double>(widest));
  pages_.emplace_back();
  y_ = BodyTop();
  if (report.IsClass()) {
    Place({PieceKind::kClassHeading}, kClassHeadingHeight);
    PlaceHeatMap(report);
    Place({PieceKind::kLegend}, kLegendHeight);
    PlaceHardest(report);
  }
  for (std::size_t i = 0; i < report.learners.size(); ++i) {
    Place({PieceKind::kLearner, 0, i, i + 1}, kLearnerHeight);
  }
}

double ReportLayout::BodyTop() const { return g_.margin + g_.headingHeight; }
double ReportLayout::BodyBottom() const { return g_.height - g_.margin - g_.footHeight; }

void ReportLayout::Place(ReportPiece piece, double height) {
  // A piece too tall for any page still goes on an empty one; without the second test it would
  // leave a blank page before it. The gap after a piece is not counted, so a piece may end exactly
  // at the body's bottom.
  if (y_ + height > BodyBottom() && !pages_.back().pieces.empty()) {
    pages_.emplace_back();
    y_ = BodyTop();
  }
  piece.top = y_;
  pages_.back().pieces.push_back(piece);
  y_ += height + kPieceGap;
}

void ReportLayout::PlaceRows(ReportPiece piece, std::size_t rows, double head, double row) {
  for (std::size_t first = 0; first < rows;) {
    std::size_t fit = RowsThatFit(BodyBottom() - y_, head, row);
    // Decided here and not left to Place, because the number of rows has to be counted again for
    // the new page's room. With 50 points left, a heat map fits 2 rows and moves on if 3 or more
    // remain, but stays if those 2 are the last.
    if (fit < std::min(kFewestRows, rows - first) && !pages_.back().pieces.empty()) {
      pages_.emplace_back();
      y_ = BodyTop();
      fit = RowsThatFit(BodyBottom() - y_, head, row);
    }
    piece.first = first;
    // At least one row is taken each time, or the loop would not end on a page too short for one.
    piece.last = std::min(rows, first + std::max<std::size_t>(1, fit));
    Place(piece, head + static_cast<double>(piece.last - first) * row);
    first = piece.last;
  }
}

void ReportLayout::PlaceHeatMap(const Report& report) {
  const std::size_t lists = report.heatMap.lists.size();
  // Each band repeats all the learners before the next lists begin: 25 lists at 11 to a band give
  // 0 to 11, 11 to 22 and 22 to 25.
  for (std::size_t band = 0; band < lists; band += listsPerBand_) {
    PlaceRows({PieceKind::kHeatMap, 0, 0, 0, band, std::min(lists, band + listsPerBand_)},
              report.heatMap.learners.size(), kHeatHeadHeight, kHeatRowHeight);
  }
}

void ReportLayout::PlaceHardest(const Report& report) {
  if (report.hardest.empty()) {
    Place({PieceKind::kNoHardPair}, kNoHardPairHeight);
  } else {
    PlaceRows({PieceKind::kHardest}, report.hardest.size(), kHardHeadHeight, kHardRowHeight);
  }
}

// Rows and columns count from the piece's own first ones, so a continued piece starts again at its
// top left. The subtractions are unsigned: `learner` and `list` must lie within the piece.
Area ReportLayout::HeatCell(const ReportPiece& piece, std::size_t learner,
                            std::size_t list) const {
  const double x = Left() + kHeatNameWidth + kHeatAnswersWidth +
                   static_cast<double>(list - piece.firstList) * cellWidth_;
  const double y =
      piece.top + kHeatHeadHeight + static_cast<double>(learner - piece.first) * kHeatRowHeight;
  return {x, y, cellWidth_, kHeatRowHeight};
}

Area ReportLayout::WeeklyChart(const ReportPiece& piece) const {
  return {Left(), piece.top + kChartTop, (Width() - kChartGap) / 2, kChartHeight};
}

Area ReportLayout::BoxesChart(const ReportPiece& piece) const {
  const double width = (Width() - kChartGap) / 2;
  return {Left() + width + kChartGap, piece.top + kChartTop, width, kChartHeight};
}

Area ReportLayout::Forecast(const ReportPiece& piece) const {
  return {Left(), piece.top + kForecastTop, Width(), kForecastHeight};
}

bool ReportLayout::FindHeatCell(std::size_t learner, std::size_t list, std::size_t& page,
                                Area& cell) const {
  // When no piece holds the cell, `page` ends as the number of pages and `cell` is left as it was.
  for (page = 0; page < pages_.size(); ++page) {
    for (const ReportPiece& piece : pages_[page].pieces) {
      if (piece.kind == PieceKind::kHeatMap && learner >= piece.first && learner < piece.last &&
          list >= piece.firstList && list < piece.lastList) {
        cell = HeatCell(piece, learner, list);
        return true;
      }
    }
  }
  return false;
}

}  // namespace lexi::documents

namespace lexi::documents {

namespace {

constexpr Colour kNone{244, 109, 67};
constexpr Colour kHalf{254, 224, 139};
constexpr Colour kAll{102, 189, 99};
constexpr Colour kBoxes[kReportBoxes] = {
    {200, 200, 200}, {215, 48, 39}, {252, 141, 89}, {254, 224, 139}, {145, 207, 96}, {26, 152, 80}};

int Between(int from, int to, double share) {
  return static_cast<int>(std::lround(from + (to - from) * share));
}

Colour Mix(const Colour& from, const Colour& to, double share) {
  return {Between(from.red, to.red, share), Between(from.green, to.green, share),
          Between(from.blue, to.blue, share)};
}

}  // namespace

Colour HeatColour(const HeatCell& cell) {
  if (cell.answers <= 0) return kNoAnswerColour;
  // More right answers than answers count as all right, which keeps the mixed colours within their
  // ends.
  const double rate =
      std::clamp(static_cast<double>(cell.right) / static_cast<double>(cell.answers), 0.0, 1.0);
  // Each half of the scale is stretched to a share of 0 to 1, and both meet in kHalf at 0.5. One
  // right of four is a rate of 0.25 and a share of 0.5: 249, 167, 103.
  return rate < 0.5 ? Mix(kNone, kHalf, rate * 2) : Mix(kHalf, kAll, rate * 2 - 1);
}

// A box past the last takes the last one's colour instead of reading beyond the table.
Colour BoxColour(std::size_t box) { return kBoxes[std::min(box, kReportBoxes - 1)]; }

}  // namespace lexi::documents
