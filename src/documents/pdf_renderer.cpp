#include "documents/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <stdexcept>

#include "documents/page_layout.h"

namespace lexi::documents {

namespace {

constexpr const char* kBodyFont = "DejaVu Sans 10.5";
constexpr const char* kBoldFont = "DejaVu Sans Bold 10.5";
constexpr const char* kTitleFont = "DejaVu Sans Bold 13";
constexpr const char* kSmallFont = "DejaVu Sans 7.5";
constexpr double kRuleWidth = 0.6;
constexpr double kNumberWidth = 28;  // the column of question numbers

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* object) const { Free(object); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using ContextPtr = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;
using FontPtr =
    std::unique_ptr<PangoFontDescription, Freer<PangoFontDescription, pango_font_description_free>>;
template <typename T>
void Unref(T* object) {
  g_object_unref(object);
}
using LayoutPtr = std::unique_ptr<PangoLayout, Freer<PangoLayout, Unref<PangoLayout>>>;
using FontMapPtr = std::unique_ptr<PangoFontMap, Freer<PangoFontMap, Unref<PangoFontMap>>>;
using PangoContextPtr = std::unique_ptr<PangoContext, Freer<PangoContext, Unref<PangoContext>>>;

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

enum class Align { kLeft, kRight, kCentre };

// Draws texts on one page with one reusable pango layout.
class PageWriter {
 public:
  // A font map of its own, freed with the writer, rather than pango's
  // default one that lives (with fontconfig's patterns) until the process
  // ends.
  PageWriter(cairo_t* cr, const PageGeometry& geometry)
      : cr_(cr),
        g_(geometry),
        fonts_(pango_cairo_font_map_new()),
        context_(pango_font_map_create_context(fonts_.get())),
        layout_(NewLayout(cr, context_.get())) {
    pango_layout_set_ellipsize(layout_.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout_.get(), TRUE);
  }

  static PangoLayout* NewLayout(cairo_t* cr, PangoContext* context) {
    pango_cairo_update_context(cr, context);
    return pango_layout_new(context);
  }

  double Left() const { return g_.margin; }
  double Right() const { return g_.width - g_.margin; }
  double BodyTop() const { return g_.margin + g_.headingHeight; }

  // `text` in `font` within [x, x + width], its baseline at `baseline`.
  void Text(const std::string& text, const char* font, double x, double width, double baseline,
            Align align = Align::kLeft) {
    FontPtr description(pango_font_description_from_string(font));
    pango_layout_set_font_description(layout_.get(), description.get());
    pango_layout_set_width(layout_.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_alignment(layout_.get(), align == Align::kLeft    ? PANGO_ALIGN_LEFT
                                              : align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                                       : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
    const double ascent = pango_layout_get_baseline(layout_.get()) / double(PANGO_SCALE);
    cairo_move_to(cr_, x, baseline - ascent);
    pango_cairo_show_layout(cr_, layout_.get());
  }

  void Rule(double x1, double x2, double y) {
    cairo_set_line_width(cr_, kRuleWidth);
    cairo_move_to(cr_, x1, y);
    cairo_line_to(cr_, x2, y);
    cairo_stroke(cr_);
  }

  // The baseline of body line `index` (from 0).
  double Baseline(int index) const { return BodyTop() + g_.lineHeight * (index + 0.75); }

 private:
  cairo_t* cr_;
  PageGeometry g_;
  FontMapPtr fonts_;
  PangoContextPtr context_;
  LayoutPtr layout_;
};

const std::string& Cell(const Line& line, std::size_t i) {
  static const std::string kEmpty;
  return i < line.cells.size() ? line.cells[i] : kEmpty;
}

void DrawLine(PageWriter& w, const Line& line, int index) {
  const double y = w.Baseline(index);
  const double left = w.Left(), right = w.Right(), width = right - left;
  const double half = left + width / 2;
  const double textLeft = left + kNumberWidth + 6;
  switch (line.kind) {
    case LineKind::kBlank: break;
    case LineKind::kHeading: w.Text(Cell(line, 0), kBoldFont, left, width, y); break;
    case LineKind::kColumnHeads:
      w.Text(Cell(line, 0), kBoldFont, left, width / 2 - 8, y);
      w.Text(Cell(line, 1), kBoldFont, half, width / 2, y);
      w.Rule(left, right, y + 4);
      break;
    case LineKind::kPair:
      w.Text(Cell(line, 0), kBodyFont, left, width / 2 - 8, y);
      w.Text(Cell(line, 1), kBodyFont, half, width / 2, y);
      break;
    case LineKind::kQuestion:
      w.Text(Cell(line, 0), kBodyFont, left, kNumberWidth, y, Align::kRight);
      w.Text(Cell(line, 1), kBodyFont, textLeft, right - textLeft, y);
      break;
    case LineKind::kTypedQuestion:
      w.Text(Cell(line, 0), kBodyFont, left, kNumberWidth, y, Align::kRight);
      w.Text(Cell(line, 1), kBodyFont, textLeft, half - textLeft - 8, y);
      w.Rule(half, right, y + 2);
      break;
    case LineKind::kOptions:
      w.Text(Cell(line, 0), kBodyFont, textLeft, half - textLeft - 8, y);
      w.Text(Cell(line, 1), kBodyFont, half, right - half, y);
      break;
    case LineKind::kNameDate: {
      w.Text(Cell(line, 0), kBodyFont, left, 60, y);
      w.Rule(left + 60, half - 12, y + 2);
      w.Text(Cell(line, 1), kBodyFont, half, 50, y);
      w.Rule(half + 50, right, y + 2);
      break;
    }
  }
}

void DrawHeading(PageWriter& w, const Document& document, const PageGeometry& g) {
  const double y = g.margin + 14;
  const double width = w.Right() - w.Left();
  w.Text(document.title, kTitleFont, w.Left(), width * 0.78, y);
  w.Text(document.date, kBodyFont, w.Left() + width * 0.78, width * 0.22, y, Align::kRight);
  w.Rule(w.Left(), w.Right(), y + 8);
}

void DrawFoot(PageWriter& w, const Document& document, const PageGeometry& g, int number,
              int count) {
  const double y = g.height - g.margin - 4;
  const double width = w.Right() - w.Left();
  w.Text(PageNumberText(number, count), kBodyFont, w.Left() + width / 3, width / 3, y,
         Align::kCentre);
  if (!document.footerNote.empty()) {
    w.Text(document.footerNote, kSmallFont, w.Left(), width / 3, y);
  }
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cannot make the PDF: ") + cairo_status_to_string(status));
  }
}

}  // namespace

RenderedPdf RenderPdf(const Document& document, const Paper& paper) {
  return RenderPdf(std::vector<Document>{document}, paper);
}

RenderedPdf RenderPdf(const std::vector<Document>& documents, const Paper& paper) {
  const PageGeometry geometry = GeometryForPaper(paper.widthPoints, paper.heightPoints);
  RenderedPdf rendered;
  {
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(AppendToString, &rendered.bytes,
                                                           geometry.width, geometry.height));
    Check(cairo_surface_status(surface.get()));
    const std::string& title = documents.empty() ? std::string() : documents.front().title;
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Lexivanta");
    ContextPtr cr(cairo_create(surface.get()));
    PageWriter writer(cr.get(), geometry);
    for (const Document& document : documents) {
      if (rendered.pages % 2 == 1) {
        cairo_show_page(cr.get());  // the blank back of the previous one's last sheet
        ++rendered.pages;
      }
      const std::vector<Page> pages = LayOutPages(document.sections, LinesPerPage(geometry));
      const int count = static_cast<int>(pages.size());
      for (int number = 1; number <= count; ++number) {
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        DrawHeading(writer, document, geometry);
        const Page& page = pages[static_cast<std::size_t>(number - 1)];
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
          DrawLine(writer, page.lines[i], static_cast<int>(i));
        }
        DrawFoot(writer, document, geometry, number, count);
        cairo_show_page(cr.get());
      }
      rendered.pages += count;
    }
    Check(cairo_status(cr.get()));
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
  }
  return rendered;
}

}  // namespace lexi::documents

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a pattern of its own while it parses its configuration
// (once a process); the leak checker of the test build is told to let it be.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
