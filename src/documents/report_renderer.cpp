/*
 * Turns a report into PDF bytes in memory. RenderReport has ReportLayout place everything first,
 * then lets a painter go through the pages in order, drawing the frame of each and handing every
 * piece to the function for its kind. Positions come from the layout and texts from the report, so
 * the painter keeps no state between pages. Cairo passes the PDF to the result's string as a
 * stream, which is complete only once the surface is finished.
 */
#include "documents/report_renderer.h"

#include <cairo-pdf.h>

#include <memory>
#include <stdexcept>

#include "documents/cairo_stream.h"
#include "documents/charts.h"
#include "documents/report_layout.h"

namespace lexi::documents {

namespace {

constexpr const char* kTitleFont = "DejaVu Sans Bold 13";
constexpr const char* kBodyFont = "DejaVu Sans 10";
constexpr const char* kNameFont = "DejaVu Sans Bold 11";
constexpr const char* kClassFont = "DejaVu Sans Bold 12";

class ReportPainter {
 public:
  // Keeps references only, so the canvas, layout and report have to outlive the painter.
  ReportPainter(ChartCanvas& canvas, const ReportLayout& layout, const Report& report)
      : canvas_(canvas), layout_(layout), report_(report) {}

  void Page(std::size_t number) {
    const PageGeometry& g = layout_.Geometry();
    const double left = layout_.Left(), width = layout_.Width();
    // Baselines are counted from the page's top edge: the heading stands 14 points below the
    // margin and its rule 8 below that. All of it must stay within the heading height of the page
    // geometry, where the first piece begins.
    const double heading = g.margin + 14;
    canvas_.Text(report_.Text(ReportText::kTitle), kTitleFont, left, width * 0.7, heading);
    canvas_.Text(report_.Text(ReportText::kDate), kBodyFont, left + width * 0.7, width * 0.3,
                 heading, TextAlign::kRight);
    canvas_.Line(left, heading + 8, left + width, heading + 8, kInk, 0.6);
    // `number` counts from 0 and must be below the number of pages; only the printed number counts
    // from 1.
    for (const ReportPiece& piece : layout_.Pages()[number].pieces) Piece(piece);
    canvas_.Text(PageNumberText(static_cast<int>(number) + 1,
                                static_cast<int>(layout_.Pages().size())),
                 kBodyFont, left, width, g.height - g.margin - 4, TextAlign::kCentre);
  }

 private:
  void Piece(const ReportPiece& piece) {
    // There is no default case, so a new PieceKind takes up room in the layout but stays undrawn
    // until it gets a case here.
    switch (piece.kind) {
      case PieceKind::kClassHeading: ClassHeading(piece); break;
      case PieceKind::kHeatMap: DrawHeatMapPiece(canvas_, layout_, piece, report_); break;
      case PieceKind::kLegend: DrawHeatLegend(canvas_, layout_, piece, report_); break;
      case PieceKind::kHardest: Hardest(piece); break;
      case PieceKind::kNoHardPair: NoHardPair(piece); break;
      case PieceKind::kLearner: Learner(piece); break;
    }
  }

  void ClassHeading(const ReportPiece& piece) {
    canvas_.Text(report_.Text(ReportText::kClassHeading), kClassFont, layout_.Left(),
                 layout_.Width(), piece.top + 14);
    canvas_.Text(report_.Text(ReportText::kHeatMapHeading), kLabelFont, layout_.Left(),
                 layout_.Width(), piece.top + 32);
  }

  void HardestHeading(const ReportPiece& piece) {
    canvas_.Text(report_.Text(ReportText::kHardestHeading), kHeadingFont, layout_.Left(),
                 layout_.Width(), piece.top + 12);
  }

  void NoHardPair(const ReportPiece& piece) {
    HardestHeading(piece);
    canvas_.Text(report_.Text(ReportText::kNoHardPair), kLabelFont, layout_.Left(),
                 layout_.Width(), piece.top + 28);
  }

  // English and Spanish share what the three figures leave.
  void HardRow(double baseline, const char* font, const std::string& english,
               const std::string& spanish, const std::string& lists, const std::string& wrong,
               const std::string& learners) {
    // The figures take 64 points each and the two texts halve the rest: a width of 512 leaves (512
    // - 192) / 2 = 160 for each, so the columns start at 0, 160, 320, 384 and 448. Each is
    // narrowed by 6 so that neighbours do not touch.
    constexpr double kFigure = 64;
    const double left = layout_.Left();
    const double text = (layout_.Width() - 3 * kFigure) / 2;
    canvas_.Text(english, font, left, text - 6, baseline);
    canvas_.Text(spanish, font, left + text, text - 6, baseline);
    canvas_.Text(lists, font, left + 2 * text, kFigure - 6, baseline);
    canvas_.Text(wrong, font, left + 2 * text + kFigure, kFigure - 6, baseline, TextAlign::kRight);
    canvas_.Text(learners, font, left + 2 * text + 2 * kFigure, kFigure - 6, baseline,
                 TextAlign::kRight);
  }

  // Heading and column heads are drawn for each piece, so a table that runs over several pages
  // repeats them.
  void Hardest(const ReportPiece& piece) {
    HardestHeading(piece);
    HardRow(piece.top + 28, kBoldLabelFont, report_.Text(ReportText::kEnglishColumn),
            report_.Text(ReportText::kSpanishColumn), report_.Text(ReportText::kListsColumn),
            report_.Text(ReportText::kWrongColumn), report_.Text(ReportText::kMissedByColumn));
    canvas_.Line(layout_.Left(), piece.top + 31, layout_.Left() + layout_.Width(), piece.top + 31,
                 kInk, 0.5);
    for (std::size_t i = piece.first; i < piece.last; ++i) {
      const HardPair& pair = report_.hardest[i];
      // Rows start 34 points down, the head height the layout reserves, and each baseline stands 3
      // above its row's bottom: the first at 34 + 14 - 3 = 45, the second at 59. Counting from
      // piece.first starts a continued page at the top again.
      const double baseline = piece.top + 34 + kHardRowHeight * static_cast<double>(i - piece.first + 1) - 3;
      HardRow(baseline, kLabelFont, pair.english, pair.spanish, pair.lists,
              std::to_string(pair.wrong), std::to_string(pair.learners));
    }
  }

  void Learner(const ReportPiece& piece) {
    const LearnerReport& learner = report_.learners[piece.first];
    canvas_.Text(learner.name, kNameFont, layout_.Left(), layout_.Width(), piece.top + 13);
    // A history that could not be read gives the reason in place of the summary and charts. The
    // panel keeps its full height, as the layout gives every learner the same.
    if (!learner.problem.empty()) {
      canvas_.Text(learner.problem, kLabelFont, layout_.Left(), layout_.Width(), piece.top + 27);
      return;
    }
    canvas_.Text(learner.summary, kSmallFont, layout_.Left(), layout_.Width(), piece.top + 27);
    DrawWeeklyChart(canvas_, layout_.WeeklyChart(piece), report_, learner);
    DrawBoxesChart(canvas_, layout_.BoxesChart(piece), report_, learner);
    DrawForecast(canvas_, layout_.Forecast(piece), report_, learner);
  }

  ChartCanvas& canvas_;
  const ReportLayout& layout_;
  const Report& report_;
};

}  // namespace

RenderedPdf RenderReport(const Report& report, const Paper& paper, const RenderOptions& options) {
  const PageGeometry geometry = GeometryForPaper(paper.widthPoints, paper.heightPoints);
  const ReportLayout layout(report, geometry);
  RenderedPdf rendered;
  // Cairo keeps the address of rendered.bytes and writes to it until the surface is finished, so
  // `rendered` is declared before the surface's owner and destroyed after it, also when an
  // exception is thrown.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &rendered.bytes, geometry.width, geometry.height);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceOwner(
      surface, cairo_surface_destroy);
  // Cairo reports a failed creation through the surface's status, not by a null pointer.
  CheckCairo(cairo_surface_status(surface));
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 report.Text(ReportText::kTitle).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Lexivanta");
  SetPdfDates(surface, options.createdAt);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface), cairo_destroy);
  {
    ChartCanvas canvas(cr.get());
    ReportPainter painter(canvas, layout, report);
    // The layout has at least one page, so a report without learners still gives a page with
    // title, date and page number.
    for (std::size_t page = 0; page < layout.Pages().size(); ++page) {
      painter.Page(page);
      cairo_show_page(cr.get());
    }
  }
  // An error stays in a cairo context once it has occurred, so one check after the last page
  // covers the drawing on all of them.
  CheckCairo(cairo_status(cr.get()));
  // Finishing writes the rest of the PDF, and the check after it catches a failure in that. Left
  // to the owner's destructor, it would come after the return value is made.
  cairo_surface_finish(surface);
  CheckCairo(cairo_surface_status(surface));
  rendered.pages = static_cast<int>(layout.Pages().size());
  return rendered;
}

}  // namespace lexi::documents
