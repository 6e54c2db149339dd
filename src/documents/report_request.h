#pragma once
// A progress report and its paper as the bytes lexivanta-pdf reads (the
// form of documents/byte_form.h, behind a magic line of its own), so the
// program that draws worksheets draws reports too.

#include <optional>
#include <string>
#include <string_view>

#include "documents/paper.h"
#include "documents/report.h"

namespace lexi::documents {

struct ReportRequest {
  Report report;
  Paper paper;
};

std::string EncodeReportRequest(const Report& report, const Paper& paper);

// Nothing for bytes that are not an encoded report, nor for a report whose
// parts do not fit together (a learner with another number of weeks than
// the week names, a heat map whose cells are not learners × lists, a text
// missing), so the drawing never has to check.
std::optional<ReportRequest> DecodeReportRequest(std::string_view bytes);

}  // namespace lexi::documents
