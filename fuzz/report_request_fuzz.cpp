// The progress reports lexivanta-pdf reads on its standard input, over
// arbitrary bytes.
//
// Checked: bytes that decode are the canonical form of what they decode to
// (encoding it gives the same bytes back); what decodes fits together (one
// figure a week and a day for every learner, a cell for every learner and
// list), so the drawing can index it without a check; nothing else is
// accepted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "documents/report_request.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi::documents;
  const std::string input(lexi::fuzz::Bytes(data, size));
  const std::optional<ReportRequest> request = DecodeReportRequest(input);
  if (!request) return 0;
  const Report& report = request->report;
  FUZZ_REQUIRE(EncodeReportRequest(report, request->paper) == input);
  FUZZ_REQUIRE(report.texts.size() == kReportTextCount && report.boxNames.size() == kReportBoxes);
  for (const LearnerReport& learner : report.learners) {
    FUZZ_REQUIRE(learner.weeks.size() == report.weekNames.size());
    FUZZ_REQUIRE(learner.forecast.size() == report.dayNames.size());
  }
  FUZZ_REQUIRE(report.heatMap.cells.size() ==
               report.heatMap.learners.size() * report.heatMap.lists.size());
  FUZZ_REQUIRE(report.heatMap.answers.size() == report.heatMap.learners.size());
  return 0;
}
