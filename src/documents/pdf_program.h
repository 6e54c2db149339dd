#pragma once
// PDFs are drawn by a program of their own, lexivanta-pdf: cairo, pango,
// fontconfig and GLib are loaded only when a document is made, never by
// the commands that make none (lists, export, import ...). The document
// goes to it as a request (documents/pdf_request.h) on its standard input;
// the PDF comes back on its standard output.

#include <string>
#include <vector>

#include "documents/document.h"
#include "documents/paper.h"

namespace lexi::documents {

inline constexpr const char* kPdfProgramName = "lexivanta-pdf";

// The PDF of `document`, drawn by the first of `programs` (paths of
// lexivanta-pdf) that runs. Throws std::runtime_error when none runs or the
// drawing fails (with the program's reason).
std::string RenderPdfApart(const Document& document, const Paper& paper,
                           const std::vector<std::string>& programs);
// Several documents in one PDF, as RenderPdf of a list draws them.
std::string RenderPdfApart(const std::vector<Document>& documents, const Paper& paper,
                           const std::vector<std::string>& programs);

// The answer of the first of `programs` that runs to `request` (any kind
// lexivanta-pdf reads): the PDF. Throws as RenderPdfApart does.
std::string RunPdfProgram(const std::string& request, const std::vector<std::string>& programs);

}  // namespace lexi::documents
