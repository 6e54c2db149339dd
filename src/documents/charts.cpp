/*
 * Draws the charts of a learner report on a cairo context through ChartCanvas, which wraps
 * filling, lines and Pango text. The two weekly charts share one frame: PlotOf cuts the plot out
 * of the given area, DrawScale rules it, and DrawWeekNames labels the slots that the bars stand
 * in. The heat map and its legend take their places from ReportLayout and their colours from
 * HeatColour. Coordinates grow downwards, so a bar's top is the plot's foot less its height. Later
 * drawing covers earlier drawing, which fixes the order of the calls.
 */
#include "documents/charts.h"

#include <algorithm>
#include <cmath>

namespace lexi::documents {

namespace {

// PlotOf takes these three margins off the area: one of 200 by 120 at the origin leaves a plot of
// 168 by 68 at (32, 24).
constexpr double kAxisWidth = 32;     // the value labels left of a plot
constexpr double kPlotTop = 24;       // under the heading and the counts over the bars
constexpr double kPlotBottom = 28;    // over the week labels and the legend
// The rest of the slot is split evenly, so a bar starts 0.18 of a slot in from the left.
constexpr double kBarShare = 0.64;    // of a week's slot
// Both the width a week's name is drawn in and the least distance between two names.
constexpr double kWeekLabelWidth = 32;
constexpr double kHairline = 0.4;
constexpr Colour kWhite{255, 255, 255};

// The plot of a chart: the area under its heading, right of its axis.
Area PlotOf(const Area& area) {
  return {area.x + kAxisWidth, area.y + kPlotTop, area.width - kAxisWidth,
          area.height - kPlotTop - kPlotBottom};
}

double SlotWidth(const Area& plot, std::size_t weeks) {
  // Counting at least one week avoids a division by zero when there are none.
  return plot.width / static_cast<double>(std::max<std::size_t>(1, weeks));
}

// The value lines of a plot at `shares` of its height, each labelled.
void DrawScale(ChartCanvas& canvas, const Area& plot, const std::vector<double>& shares,
               const std::vector<std::string>& labels) {
  for (std::size_t i = 0; i < shares.size(); ++i) {
    // A share of 0 lies at the foot of the plot and 1 at its top. `labels` needs an entry for each
    // share, since both are read by the same index.
    const double y = plot.y + plot.height * (1 - shares[i]);
    canvas.Line(plot.x, y, plot.x + plot.width, y, kRuleGrey, kHairline);
    canvas.Text(labels[i], kChartFont, plot.x - kAxisWidth, kAxisWidth - 3, y + 2.3,
                TextAlign::kRight);
  }
}

// The week names under the slots, as many as fit without touching.
void DrawWeekNames(ChartCanvas& canvas, const Area& plot, const Report& report) {
  const std::size_t weeks = report.weekNames.size();
  const double slot = SlotWidth(plot, weeks);
  // With a plot 168 wide and 12 weeks a slot is 14, so a name needs 32 / 14 rounded up, that is 3
  // slots: weeks 11, 8, 5 and 2 are named. The slots are counted from report.weekNames and the
  // bars' slots from learner.weeks, so names and bars line up when both have the same length.
  const std::size_t every =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(kWeekLabelWidth / slot)));
  // The newest week always has its name: count the skipped ones from it.
  for (std::size_t i = 0; i < weeks; ++i) {
    if ((weeks - 1 - i) % every != 0) continue;
    const double centre = plot.x + slot * (static_cast<double>(i) + 0.5);
    canvas.Text(report.weekNames[i], kChartFont, centre - kWeekLabelWidth / 2, kWeekLabelWidth,
                plot.y + plot.height + 8, TextAlign::kCentre);
  }
}

long PairsOf(const WeekFigures& week) {
  long pairs = 0;
  for (long box : week.boxes) pairs += box;
  return pairs;
}

}  // namespace

// `cr` is borrowed and must outlive the canvas, while the three Pango objects belong to it.
// context_ is made from fonts_, so fonts_ must be declared before it in the class: members are
// initialised in that order.
ChartCanvas::ChartCanvas(cairo_t* cr)
    : cr_(cr),
      fonts_(pango_cairo_font_map_new()),
      context_(pango_font_map_create_context(fonts_)),
      layout_(nullptr) {
  // Takes over the resolution and transformation `cr` has now, so that text is measured as it will
  // be drawn.
  pango_cairo_update_context(cr, context_);
  layout_ = pango_layout_new(context_);
  // Text wider than the width set in Text() ends in an ellipsis, and a line break inside it does
  // not start a second line, so a long name cannot run into its neighbours.
  pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
  pango_layout_set_single_paragraph_mode(layout_, TRUE);
}

// Gives back the one reference held on each Pango object; cr_ stays the caller's.
ChartCanvas::~ChartCanvas() {
  g_object_unref(layout_);
  g_object_unref(context_);
  g_object_unref(fonts_);
}

void ChartCanvas::SetColour(const Colour& colour) {
  // Cairo takes channels from 0 to 1, Colour holds them from 0 to 255.
  cairo_set_source_rgb(cr_, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// Draws one line of text in kInk, aligned between x and x + width, with its letters standing on
// `baseline`.
void ChartCanvas::Text(const std::string& text, const char* font, double x, double width,
                       double baseline, TextAlign align) {
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout_, description);
  // The layout keeps its own copy of the description, so this one can be freed at once.
  pango_font_description_free(description);
  pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_alignment(layout_, align == TextAlign::kLeft    ? PANGO_ALIGN_LEFT
                                      : align == TextAlign::kRight ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  // Pango places a layout by its top edge. Taking off the distance from there to the baseline lets
  // texts in different fonts stand on the same line.
  const double ascent = pango_layout_get_baseline(layout_) / double(PANGO_SCALE);
  SetColour(kInk);
  cairo_move_to(cr_, x, baseline - ascent);
  pango_cairo_show_layout(cr_, layout_);
}

void ChartCanvas::Fill(const Area& area, const Colour& colour) {
  SetColour(colour);
  cairo_rectangle(cr_, area.x, area.y, area.width, area.height);
  cairo_fill(cr_);
}

// The stroke is centred on the edge, so half of lineWidth falls outside the area.
void ChartCanvas::Frame(const Area& area, const Colour& colour, double lineWidth) {
  SetColour(colour);
  cairo_set_line_width(cr_, lineWidth);
  cairo_rectangle(cr_, area.x, area.y, area.width, area.height);
  cairo_stroke(cr_);
}

void ChartCanvas::Line(double x1, double y1, double x2, double y2, const Colour& colour,
                       double lineWidth) {
  SetColour(colour);
  cairo_set_line_width(cr_, lineWidth);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
}

// One bar a week for the share of right answers, with the number of answers above it. With 15
// right of 20 the share is 0.75, and in a plot 68 high the bar is 51 high.
void DrawWeeklyChart(ChartCanvas& canvas, const Area& area, const Report& report,
                     const LearnerReport& learner) {
  canvas.Text(report.Text(ReportText::kWeeklyHeading), kBoldLabelFont, area.x, area.width,
              area.y + 9);
  const Area plot = PlotOf(area);
  DrawScale(canvas, plot, {0, 0.5, 1}, {"0%", "50%", "100%"});
  const double slot = SlotWidth(plot, learner.weeks.size());
  for (std::size_t i = 0; i < learner.weeks.size(); ++i) {
    const WeekFigures& week = learner.weeks[i];
    // A week without answers has no share, and dividing by its count must be avoided; its slot
    // stays empty. A week with answers but none right still shows its count at the foot.
    if (week.answers <= 0) continue;
    const double share =
        std::clamp(static_cast<double>(week.right) / static_cast<double>(week.answers), 0.0, 1.0);
    const double left = plot.x + slot * static_cast<double>(i);
    const double height = plot.height * share;
    canvas.Fill({left + slot * (1 - kBarShare) / 2, plot.y + plot.height - height,
                 slot * kBarShare, height},
                kWeeklyBarColour);
    // Two units above the bar; over a full bar the count stands in the margin kPlotTop leaves.
    canvas.Text(std::to_string(week.answers), kChartFont, left, slot,
                plot.y + plot.height - height - 2, TextAlign::kCentre);
  }
  DrawWeekNames(canvas, plot, report);
}

void DrawBoxesChart(ChartCanvas& canvas, const Area& area, const Report& report,
                    const LearnerReport& learner) {
  canvas.Text(report.Text(ReportText::kBoxesHeading), kBoldLabelFont, area.x, area.width,
              area.y + 9);
  const Area plot = PlotOf(area);
  // Starting at 1 keeps the heights below from dividing by zero when no week has a pair.
  long most = 1;
  for (const WeekFigures& week : learner.weeks) most = std::max(most, PairsOf(week));
  // The middle line is labelled when half is a whole number: a most of 8 gives "4", a most of 7
  // leaves it blank.
  DrawScale(canvas, plot, {0, 0.5, 1},
            {"0", most % 2 == 0 ? std::to_string(most / 2) : "", std::to_string(most)});
  const double slot = SlotWidth(plot, learner.weeks.size());
  for (std::size_t i = 0; i < learner.weeks.size(); ++i) {
    double bottom = plot.y + plot.height;
    // The learned boxes at the foot, the new pairs on top.
    for (std::size_t box = kReportBoxes; box-- > 0;) {
      const double height =
          plot.height * static_cast<double>(learner.weeks[i].boxes[box]) / static_cast<double>(most);
      if (height <= 0) continue;
      canvas.Fill({plot.x + slot * (static_cast<double>(i) + (1 - kBarShare) / 2), bottom - height,
                   slot * kBarShare, height},
                  BoxColour(box));
      // The next box stands on this one, so the week with the most pairs fills the plot exactly.
      bottom -= height;
    }
  }
  DrawWeekNames(canvas, plot, report);
  const double itemWidth = area.width / static_cast<double>(kReportBoxes);
  // The legend's baseline is 24 below the plot, and the week names' is 8 below it; both fit in
  // kPlotBottom.
  const double legend = area.y + area.height - 4;
  for (std::size_t box = 0; box < kReportBoxes; ++box) {
    const double x = area.x + itemWidth * static_cast<double>(box);
    canvas.Fill({x, legend - 6, 7, 7}, BoxColour(box));
    canvas.Text(report.boxNames[box], kChartFont, x + 9, itemWidth - 10, legend);
  }
}

// A strip with the heading at the left and a column for each day. In a width of 504 the heading
// takes 84 and seven days get 60 each. report.dayNames must be at least as long as
// learner.forecast; with no days the heading and the two rules remain.
void DrawForecast(ChartCanvas& canvas, const Area& area, const Report& report,
                  const LearnerReport& learner) {
  constexpr double kHeadWidth = 84;
  canvas.Text(report.Text(ReportText::kForecastHeading), kBoldLabelFont, area.x, kHeadWidth - 4,
              area.y + 21);
  const std::size_t days = learner.forecast.size();
  const double column =
      (area.width - kHeadWidth) / static_cast<double>(std::max<std::size_t>(1, days));
  canvas.Line(area.x, area.y, area.x + area.width, area.y, kRuleGrey, kHairline);
  canvas.Line(area.x, area.y + area.height, area.x + area.width, area.y + area.height, kRuleGrey,
              kHairline);
  for (std::size_t day = 0; day < days; ++day) {
    const double x = area.x + kHeadWidth + column * static_cast<double>(day);
    canvas.Text(report.dayNames[day], kChartFont, x, column, area.y + 12, TextAlign::kCentre);
    canvas.Text(std::to_string(learner.forecast[day]), kHeadingFont, x, column, area.y + 28,
                TextAlign::kCentre);
  }
}

// Draws the learners from piece.first up to but not including piece.last, and the lists likewise.
// The column heads are drawn again for each piece, so one that continues the map elsewhere can be
// read by itself.
void DrawHeatMapPiece(ChartCanvas& canvas, const ReportLayout& layout, const ReportPiece& piece,
                      const Report& report) {
  const HeatMap& map = report.heatMap;
  const double left = layout.Left();
  const double headBaseline = piece.top + kHeatHeadHeight - 5;
  canvas.Text(report.Text(ReportText::kLearnerColumn), kBoldLabelFont, left, kHeatNameWidth - 4,
              headBaseline);
  canvas.Text(report.Text(ReportText::kAnswersColumn), kBoldLabelFont, left + kHeatNameWidth,
              kHeatAnswersWidth - 4, headBaseline, TextAlign::kRight);
  for (std::size_t list = piece.firstList; list < piece.lastList; ++list) {
    // The first row's cell is asked for its x and width; the head has its own baseline.
    const Area cell = layout.HeatCell(piece, piece.first, list);
    canvas.Text(map.lists[list], kBoldLabelFont, cell.x, cell.width, headBaseline,
                TextAlign::kCentre);
  }
  for (std::size_t learner = piece.first; learner < piece.last; ++learner) {
    const Area row = layout.HeatCell(piece, learner, piece.firstList);
    const double baseline = row.y + kHeatRowHeight - 4;
    canvas.Text(map.learners[learner], kLabelFont, left, kHeatNameWidth - 4, baseline);
    canvas.Text(std::to_string(map.answers[learner]), kLabelFont, left + kHeatNameWidth,
                kHeatAnswersWidth - 4, baseline, TextAlign::kRight);
    for (std::size_t list = piece.firstList; list < piece.lastList; ++list) {
      const Area cell = layout.HeatCell(piece, learner, list);
      const HeatCell& figures = map.At(learner, list);
      canvas.Fill(cell, HeatColour(figures));
      // After the fill, which would cover its inner half. The frames of neighbours overlap on
      // their shared edge and leave a white gap one unit wide; the text comes last to stay on top.
      canvas.Frame(cell, kWhite, 1);
      canvas.Text(figures.text, kChartFont, cell.x, cell.width, baseline, TextAlign::kCentre);
    }
  }
}

void DrawHeatLegend(ChartCanvas& canvas, const ReportLayout& layout, const ReportPiece& piece,
                    const Report& report) {
  constexpr int kSteps = 10;
  constexpr double kStep = 18;
  const double x = layout.Left() + kHeatNameWidth + kHeatAnswersWidth;
  const double y = piece.top + 2;
  // Both ends are included, so there are 11 swatches. They go through the same HeatColour as the
  // map's cells, so the legend follows a change to the colours there.
  for (int step = 0; step <= kSteps; ++step) {
    canvas.Fill({x + kStep * step, y, kStep, 9}, HeatColour({kSteps, step, {}}));
  }
  for (int step : {0, kSteps / 2, kSteps}) {
    // The text box is 34 wide and starts 8 left of the swatch, so its middle is 9 in, the middle
    // of a swatch 18 wide.
    canvas.Text(std::to_string(step * 100 / kSteps) + "%", kChartFont, x + kStep * step - 8,
                kStep + 16, y + 18, TextAlign::kCentre);
  }
  // The scale ends 11 steps from x and this swatch starts at 12, which leaves a gap of one step to
  // set it apart. Its label may use the width left up to the layout's right edge.
  const double none = x + kStep * (kSteps + 2);
  canvas.Fill({none, y, kStep, 9}, kNoAnswerColour);
  canvas.Text(report.Text(ReportText::kNoAnswer), kChartFont, none + kStep + 4,
              layout.Left() + layout.Width() - none - kStep - 4, y + 8);
}

}  // namespace lexi::documents
