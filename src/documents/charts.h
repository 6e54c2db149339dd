#pragma once
// The small charts of the progress report, drawn with cairo, their texts
// with pango: a learner's right answers per week (bars of the share right,
// the number of answers over each), the pairs per box at each week's end
// (stacked bars, a legend of the boxes), the due forecast (one column a
// day), and a band of the class's heat map with its legend.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/report.h"
#include "documents/report_layout.h"

namespace lexi::documents {

enum class TextAlign { kLeft, kRight, kCentre };

// Draws on one cairo context: texts through one reusable pango layout, in a
// font map of its own (freed with the canvas), and plain shapes.
class ChartCanvas {
 public:
  explicit ChartCanvas(cairo_t* cr);
  ~ChartCanvas();
  ChartCanvas(const ChartCanvas&) = delete;
  ChartCanvas& operator=(const ChartCanvas&) = delete;

  // `text` in `font` ("DejaVu Sans 8") within [x, x + width], its baseline
  // at `baseline`; a text too long ends in "…".
  void Text(const std::string& text, const char* font, double x, double width, double baseline,
            TextAlign align = TextAlign::kLeft);
  void Fill(const Area& area, const Colour& colour);
  void Frame(const Area& area, const Colour& colour, double lineWidth);
  void Line(double x1, double y1, double x2, double y2, const Colour& colour, double lineWidth);

 private:
  void SetColour(const Colour& colour);

  cairo_t* cr_;
  PangoFontMap* fonts_;
  PangoContext* context_;
  PangoLayout* layout_;
};

inline constexpr const char* kChartFont = "DejaVu Sans 6.5";
inline constexpr const char* kLabelFont = "DejaVu Sans 8";
inline constexpr const char* kSmallFont = "DejaVu Sans 7";
inline constexpr const char* kBoldLabelFont = "DejaVu Sans Bold 8";
inline constexpr const char* kHeadingFont = "DejaVu Sans Bold 10";
inline constexpr Colour kInk{0, 0, 0};
inline constexpr Colour kGrey{110, 110, 110};
inline constexpr Colour kRuleGrey{190, 190, 190};

void DrawWeeklyChart(ChartCanvas& canvas, const Area& area, const Report& report,
                     const LearnerReport& learner);
void DrawBoxesChart(ChartCanvas& canvas, const Area& area, const Report& report,
                    const LearnerReport& learner);
void DrawForecast(ChartCanvas& canvas, const Area& area, const Report& report,
                  const LearnerReport& learner);
void DrawHeatMapPiece(ChartCanvas& canvas, const ReportLayout& layout, const ReportPiece& piece,
                      const Report& report);
void DrawHeatLegend(ChartCanvas& canvas, const ReportLayout& layout, const ReportPiece& piece,
                    const Report& report);

}  // namespace lexi::documents
