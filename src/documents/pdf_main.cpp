// lexivanta-pdf: draws the PDF of a document that the command line hands it
// (documents/pdf_program.h), or of a progress report: the request on
// standard input, the PDF to standard output; on failure its reason there
// instead, and status 1. The only program that loads cairo and pango.
// SOURCE_DATE_EPOCH, when set, dates the file, so that one document makes
// the same bytes each time.

#include <unistd.h>

#include <exception>
#include <string>

#include "documents/pdf_program.h"
#include "documents/pdf_renderer.h"
#include "documents/pdf_request.h"
#include "documents/program_apart.h"
#include "documents/report_renderer.h"
#include "documents/report_request.h"
#include "documents/source_date.h"
#include "files/folder_calls.h"

namespace {

int Answer(const std::string& bytes, int status) {
  return lexi::folder_calls::WriteAll(STDOUT_FILENO, bytes) == 0 ? status : 1;
}

}  // namespace

int main() {
  using namespace lexi::documents;
  const std::string bytes = ReadToEnd(STDIN_FILENO);
  const std::optional<PdfRequest> request = DecodePdfRequest(bytes);
  const std::optional<ReportRequest> report =
      request ? std::nullopt : DecodeReportRequest(bytes);
  if (!request && !report) return Answer("not a document request", 1);
  try {
    if (report) return Answer(RenderReport(report->report, report->paper, {SourceDateEpoch()}).bytes, 0);
    return Answer(RenderPdf(request->documents, request->paper, {SourceDateEpoch()}).bytes, 0);
  } catch (const std::exception& e) {
    return Answer(e.what(), 1);
  }
}
