#pragma once
// Drawing a document as PDF with cairo and pango: DejaVu Sans found through
// fontconfig, embedded as subsets, real Unicode text (what pdftotext gets
// back), pango's shaping and kerning. Each page: the title and the date over
// a rule, the lines as page_layout laid them out (two columns for a
// side-by-side table whose pairs fit), the page number "2 / 3" and the note
// small at the foot. No text is ever cut: one too long for its column takes
// more rows. The pages are evened out, so that no page holds a block or two
// alone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documents/document.h"
#include "documents/paper.h"

namespace lexi::documents {

struct RenderedPdf {
  std::string bytes;
  int pages = 0;
};

struct RenderOptions {
  // The file's creation and modification dates, in seconds since 1970 UTC
  // (SOURCE_DATE_EPOCH); the time of drawing without it.
  std::optional<std::int64_t> createdAt;
};

// The whole PDF in memory. Throws std::runtime_error when cairo fails (out
// of memory).
RenderedPdf RenderPdf(const Document& document, const Paper& paper,
                      const RenderOptions& options = {});
// Several documents in one PDF, one after another, each with its own
// heading, foot and page numbers ("1 / 2" counts its own pages). Each begins
// on an odd page (after a blank back page where needed), so that none
// starts on the back of another's last sheet when printed on both sides.
RenderedPdf RenderPdf(const std::vector<Document>& documents, const Paper& paper,
                      const RenderOptions& options = {});

}  // namespace lexi::documents
