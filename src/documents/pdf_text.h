#pragma once
// Texts, rules and boxes on a PDF page with pango and cairo, in points:
// DejaVu Sans found through fontconfig, laid out at 72 dots an inch so that
// a 10.5 pt text is 10.5 points high on paper. A text that does not fit its
// width goes on over more rows (at word ends, or inside a word longer than
// the width); none is ever cut. Every call can measure without drawing, so
// that what is measured is what is drawn.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "documents/document.h"

namespace lexi::documents {

enum class Align { kLeft, kRight, kCentre };
enum class FontRole { kBody, kBold, kTitle, kSmall };

class PdfText {
 public:
  PdfText(cairo_t* cr, TypeSize size);
  ~PdfText();
  PdfText(const PdfText&) = delete;
  PdfText& operator=(const PdfText&) = delete;

  // Lays `text` out in [x, x + width] with its first baseline at
  // `baseline`, draws it when `draw`, and gives the rows it takes (1 for an
  // empty text).
  int Cell(const std::string& text, FontRole font, double x, double width, double baseline,
           Align align, bool draw);
  // How wide `text` is on one row.
  double Width(const std::string& text, FontRole font);
  // The distance between two rows of one wrapped text.
  double RowAdvance(FontRole font);

  void Rule(double x1, double x2, double y, bool dashed = false);
  void UpRule(double x, double y1, double y2, bool dashed);
  void Box(double x, double y, double width, double height);

 private:
  void Prepare(const std::string& text, FontRole font, double width, Align align);
  void Stroke(double x1, double y1, double x2, double y2, bool dashed);

  struct Pango;
  cairo_t* cr_;
  std::unique_ptr<Pango> pango_;
};

}  // namespace lexi::documents
