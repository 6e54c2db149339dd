#pragma once
// Drawing a document as PDF with cairo and pango: DejaVu Sans found through
// fontconfig, embedded as subsets, real Unicode text (what pdftotext gets
// back), pango's shaping and kerning. Each page: the title and the date over
// a rule, the lines as page_layout laid them out, the page number "2 / 3"
// and the note small at the foot.

#include <string>

#include "documents/document.h"
#include "documents/paper.h"

namespace lexi::documents {

struct RenderedPdf {
  std::string bytes;
  int pages = 0;
};

// The whole PDF in memory. A text longer than its column ends in "…".
// Throws std::runtime_error when cairo fails (out of memory).
RenderedPdf RenderPdf(const Document& document, const Paper& paper);

}  // namespace lexi::documents
