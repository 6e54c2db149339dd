/*
 * Turns documents into one PDF held in memory. For each document a PageDrawing measures the
 * heading and the type, three passes rework a copy of the sections, LaidOut places the lines on
 * pages, and Draw puts each page on the shared cairo context. Measuring and drawing both go
 * through DrawDocumentLine, so the layout counts with the heights that are drawn. The passes come
 * before LaidOut, which remembers heights by the address of a line.
 */
#include "documents/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "documents/cairo_stream.h"
#include "documents/page_layout.h"
#include "documents/pdf_lines.h"
#include "documents/pdf_text.h"

namespace lexi::documents {

namespace {

constexpr double kColumnGutter = 18;  // between the two columns of a side-by-side table

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* object) const { Free(object); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using ContextPtr = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;

// Where the parts of every page go, measured once for the document: the
// heading grows for a title of more rows.
class PageDrawing {
 public:
  PageDrawing(cairo_t* cr, const Document& document, const PageGeometry& geometry)
      : document_(document),
        g_(geometry),
        text_(cr, document.size),
        m_(MeasuresOfType(text_, geometry.lineHeight, geometry.gapHeight)) {
    const double width = Right() - Left();
    // The date takes its own width plus a point of slack against wrapping, at most half the row;
    // the title gets the rest less a gap of 12. A row of 500 and a date of 80 give 81 and 407.
    dateWidth_ = std::min(text_.Width(document.date, FontRole::kBody) + 1, width / 2);
    titleWidth_ = width - dateWidth_ - 12;
    const int rows = text_.Cell(document.title, FontRole::kTitle, Left(), titleWidth_, 0,
                                Align::kLeft, false);
    // One title row puts the rule 4 points under it; each further row moves it down by one
    // advance.
    titleRule_ = g_.margin + TitleRow() + (rows - 1) * text_.RowAdvance(FontRole::kTitle) + 4;
    headingHeight_ = std::max(g_.headingHeight, titleRule_ - g_.margin + g_.gapHeight * 2);
  }

  double Left() const { return g_.margin; }
  double Right() const { return g_.width - g_.margin; }
  Band Full() const { return {Left(), Right()}; }
  // Both columns have the same width, half the gutter being taken from each side of the middle.
  Band Column(int column) const {
    const double middle = (Left() + Right()) / 2;
    return column == 0 ? Band{Left(), middle - kColumnGutter / 2}
                       : Band{middle + kColumnGutter / 2, Right()};
  }
  double BodyTop() const { return g_.margin + headingHeight_; }
  // What the heading grew by is taken from the body: 20 points more heading, 20 points less room.
  // One line height is the least, so that a very long title cannot make the room zero or negative.
  double BodyRoom() const {
    return std::max(g_.lineHeight, BodyHeight(g_) - (headingHeight_ - g_.headingHeight));
  }

  double Measure(const Line& line, const Band& band) {
    return DrawDocumentLine(text_, line, band, m_, 0, false);
  }
  // The tiny allowance keeps rounding in the sums from making one row look like more.
  bool OneRow(const Line& line, const Band& band) { return Measure(line, band) <= m_.row + 1e-6; }

  void Draw(const Page& page) {
    if (page.number == 0) return;  // the blank back of a page
    DrawHeading();
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
      // places runs parallel to lines, and its tops count from the top of the body, not of the
      // page.
      const Placement& place = page.places[i];
      DrawDocumentLine(text_, page.lines[i], place.columns == 2 ? Column(place.column) : Full(), m_,
                       BodyTop() + place.top, true);
    }
    DrawFoot(page);
  }

 private:
  double TitleRow() const { return g_.lineHeight * 1.1; }

  void DrawHeading() {
    const double baseline = g_.margin + TitleRow() * 0.8;
    text_.Cell(document_.title, FontRole::kTitle, Left(), titleWidth_, baseline, Align::kLeft,
               true);
    text_.Cell(document_.date, FontRole::kBody, Right() - dateWidth_, dateWidth_, baseline,
               Align::kRight, true);
    text_.Rule(Left(), Right(), titleRule_);
  }

  void DrawFoot(const Page& page) {
    const double baseline = g_.height - g_.margin - 4;
    const double width = Right() - Left();
    // The number has the middle third of the row and the note the left third less 6 points, so
    // they stay apart.
    text_.Cell(PageNumberText(page.number, page.count), FontRole::kBody, Left() + width / 3,
               width / 3, baseline, Align::kCentre, true);
    if (!document_.footerNote.empty()) {
      text_.Cell(document_.footerNote, FontRole::kSmall, Left(), width / 3 - 6, baseline,
                 Align::kLeft, true);
    }
  }

  // Held by reference: the document must outlive the drawing.
  const Document& document_;
  PageGeometry g_;
  // Must stay declared before m_: members are initialised in this order, and MeasuresOfType
  // measures with text_.
  PdfText text_;
  LineMeasures m_;
  double dateWidth_ = 0;
  double titleWidth_ = 0;
  double titleRule_ = 0;
  double headingHeight_ = 0;
};

// Two option lines of a question become one of four options across where
// every option fits a quarter of the row.
void JoinOptionRows(std::vector<Section>& sections, PageDrawing& drawing) {
  for (Section& section : sections) {
    for (Block& block : section.blocks) {
      std::vector<Line>& lines = block.lines;
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].kind != LineKind::kOptions || lines[i + 1].kind != LineKind::kOptions ||
            lines[i].cells.size() + lines[i + 1].cells.size() > 4) {
          continue;
        }
        // A copy is widened and tried first, so that both lines stay as they were when it does not
        // fit.
        Line joined = lines[i];
        joined.cells.insert(joined.cells.end(), lines[i + 1].cells.begin(),
                            lines[i + 1].cells.end());
        if (!drawing.OneRow(joined, drawing.Full())) continue;
        lines[i] = std::move(joined);
        // The index then moves past the joined line: lines of 2, 2, 2 and 2 options become 4 and
        // 4, while 1, 1, 1 and 1 become 2 and 2.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      }
    }
  }
}

// Options that do not fit side by side on one row go one a row.
void SplitOptionRows(std::vector<Section>& sections, PageDrawing& drawing) {
  for (Section& section : sections) {
    for (Block& block : section.blocks) {
      std::vector<Line>& lines = block.lines;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // A single option stays as it is, however many rows it takes; there is nothing left to
        // split.
        if (lines[i].kind != LineKind::kOptions || lines[i].cells.size() < 2 ||
            drawing.OneRow(lines[i], drawing.Full())) {
          continue;
        }
        std::vector<Line> single;
        for (const std::string& cell : lines[i].cells) single.push_back({LineKind::kOptions, {cell}});
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), single.begin(), single.end());
        // Steps over the lines just put in. Four options at index 2 fill 2 to 5, so i becomes 5
        // and the loop goes on at 6.
        i += single.size() - 1;
      }
    }
  }
}

// A side-by-side table stays in one column unless each of its lines fits a
// column on one row.
void KeepTablesThatFitSideBySide(std::vector<Section>& sections, PageDrawing& drawing) {
  for (Section& section : sections) {
    if (!section.sideBySide) continue;
    // One column stands for both, as they are equally wide.
    const Band column = drawing.Column(0);
    bool fits = true;
    for (const Line& line : section.head) fits = fits && drawing.OneRow(line, column);
    for (const Block& block : section.blocks) {
      for (const Line& line : block.lines) fits = fits && drawing.OneRow(line, column);
    }
    section.sideBySide = fits;
  }
}

std::vector<Page> LaidOut(const std::vector<Section>& sections, PageDrawing& drawing) {
  // Keyed by address, so the sections must not change while the pages are laid out. Blank lines
  // bypass the map, so that a temporary one at a reused address cannot get another line's height.
  std::unordered_map<const Line*, double> heights;
  PageRoom room;
  room.bodyHeight = drawing.BodyRoom();
  room.sideBySide = true;
  room.balance = true;
  room.lineHeight = [&](const Line& line) {
    if (line.kind == LineKind::kBlank) return drawing.Measure(line, drawing.Full());
    auto [at, added] = heights.try_emplace(&line, 0.0);
    // The full width serves for tables in two columns too: the pass before left only those whose
    // lines take one row even in a column.
    if (added) at->second = drawing.Measure(line, drawing.Full());
    return at->second;
  };
  return LayOutPages(sections, room);
}

}  // namespace

RenderedPdf RenderPdf(const Document& document, const Paper& paper, const RenderOptions& options) {
  return RenderPdf(std::vector<Document>{document}, paper, options);
}

RenderedPdf RenderPdf(const std::vector<Document>& documents, const Paper& paper,
                      const RenderOptions& options) {
  // The page size is shared by all documents; each takes its own geometry below, for its type
  // size.
  const PageGeometry paperGeometry = GeometryForPaper(paper.widthPoints, paper.heightPoints);
  const std::string title = documents.empty() ? std::string() : documents.front().title;
  // The surface streams into rendered.bytes, so this outlives it: the block ends the surface
  // before the result is returned.
  RenderedPdf rendered;
  {
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(AppendToString, &rendered.bytes,
                                                           paperGeometry.width,
                                                           paperGeometry.height));
    CheckCairo(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Lexivanta");
    SetPdfDates(surface.get(), options.createdAt);
    ContextPtr cr(cairo_create(surface.get()));
    for (const Document& document : documents) {
      // Blank backs count as pages: after a document of 3 pages the blank one is the fourth, and
      // the next document starts on page 5.
      if (rendered.pages % 2 == 1) {
        cairo_show_page(cr.get());  // the blank back of the previous one's last sheet
        ++rendered.pages;
      }
      const PageGeometry geometry =
          GeometryForPaper(paper.widthPoints, paper.heightPoints, document.size);
      PageDrawing drawing(cr.get(), document, geometry);
      // The passes edit lines in place; the caller's document stays untouched.
      std::vector<Section> sections = document.sections;
      JoinOptionRows(sections, drawing);
      SplitOptionRows(sections, drawing);
      KeepTablesThatFitSideBySide(sections, drawing);
      const std::vector<Page> pages = LaidOut(sections, drawing);
      for (const Page& page : pages) {
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        drawing.Draw(page);
        // Also shown for a page that Draw left blank, so that the pages after it keep their side
        // of the sheet.
        cairo_show_page(cr.get());
      }
      rendered.pages += static_cast<int>(pages.size());
    }
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // every page.
    CheckCairo(cairo_status(cr.get()));
    // Finishing writes the end of the file through the stream, so the surface is checked again
    // afterwards.
    cairo_surface_finish(surface.get());
    CheckCairo(cairo_surface_status(surface.get()));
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
