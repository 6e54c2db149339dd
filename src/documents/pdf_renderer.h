#pragma once
// Drawing a document as PDF with cairo and pango: DejaVu Sans found through
// fontconfig, embedded as subsets, real Unicode text (what pdftotext gets
// back), pango's shaping and kerning. Each page: the title and the date over
// a rule, the lines as page_layout laid them out, the page number "2 / 3"
// and the note small at the foot.

#include <string>
#include <vector>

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
// Several documents in one PDF, one after another, each with its own
// heading, foot and page numbers ("1 / 2" counts its own pages). Each begins
// on an odd page (after a blank back page where needed), so that none
// starts on the back of another's last sheet when printed on both sides.
RenderedPdf RenderPdf(const std::vector<Document>& documents, const Paper& paper);

}  // namespace lexi::documents
