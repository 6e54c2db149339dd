#pragma once
// Each kind of line of a document as the PDF draws it: its texts in their
// columns, its rules and boxes, and its height, which grows by a row for
// every row its longest text wraps onto.

#include "documents/document.h"
#include "documents/pdf_text.h"

namespace lexi::documents {

// The measures of the lines of one type size, in points.
struct LineMeasures {
  double row = 0;          // a row of text
  double gap = 0;          // an empty line between two blocks
  double numberWidth = 0;  // the column of question numbers ("200.")
};

LineMeasures MeasuresOfType(PdfText& text, double row, double gap);

// The band a line is drawn in: the whole body, or one of two columns.
struct Band {
  double left = 0;
  double right = 0;
};

// Draws `line` in `band` with its top at `top` when `draw`; its height
// either way.
double DrawDocumentLine(PdfText& text, const Line& line, const Band& band,
                        const LineMeasures& measures, double top, bool draw);

}  // namespace lexi::documents
