#pragma once
// Drawing a progress report as PDF (cairo's PDF surface, pango and DejaVu
// Sans embedded as subsets, as the worksheets are): each page the title and
// the date over a rule, the pieces report_layout placed, the page number at
// the foot.

#include "documents/paper.h"
#include "documents/pdf_renderer.h"
#include "documents/report.h"

namespace lexi::documents {

// The whole PDF in memory, dated as `options` say. Throws
// std::runtime_error when cairo fails.
RenderedPdf RenderReport(const Report& report, const Paper& paper,
                         const RenderOptions& options = {});

}  // namespace lexi::documents
