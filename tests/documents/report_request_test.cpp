// Progress reports handed to the PDF program and back, and bytes it refuses.
#include "documents/report_request.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/pdf_request.h"

namespace lexi::documents {
namespace {

// The lengths depend on each other: 3 week names and 3 weeks for each learner, 2 day names and 2
// forecast figures, 6 box names and 6 boxes a week, 2 learners by 2 lists and 4 cells. A change to
// one needs the same change to its partner, or the decoder refuses the report.
Report SmallClass() {
  Report report;
  for (std::size_t i = 0; i < kReportTextCount; ++i) report.texts.push_back("t;" + std::to_string(i));
  report.boxNames = {"nuevos", "caja 1", "caja 2", "caja 3", "caja 4", "caja 5"};
  report.weekNames = {"12-07", "12-14", "12-21"};
  report.dayNames = {"hoy", "mañana"};
  report.heatMap.lists = {"1", "12"};
  report.heatMap.learners = {"Íñigo", "Zoë"};
  report.heatMap.answers = {7, 0};
  // Row by row, a learner at a time: the first two cells are Íñigo's, whose 4 + 3 answers make the
  // 7 above, and the last two are Zoë's.
  report.heatMap.cells = {{4, 3, "75%"}, {3, 0, "0%"}, {0, 0, "-"}, {0, 0, "-"}};
  report.hardest = {{"the thought", "el pensamiento", "3,12", 9, 2}};
  LearnerReport inigo{"Íñigo", "40 pares", "", {}, {5, 0}};
  for (long week = 0; week < 3; ++week) inigo.weeks.push_back({week * 2, week, {1, 2, 3, 4, 5, week}});
  // A learner with a problem still has three weeks and two forecast days, all zero, because the
  // lengths are checked for every learner.
  LearnerReport zoe{"Zoë", "", "no se puede leer", {{}, {}, {}}, {0, 0}};
  report.learners = {inigo, zoe};
  return report;
}

TEST(ReportRequest, AReportAndItsPaperComeBackAsTheyWere) {
  for (const Paper& paper : {A4Paper(), LetterPaper()}) {
    SCOPED_TRACE(paper.name);
    const std::string bytes = EncodeReportRequest(SmallClass(), paper);
    const std::optional<ReportRequest> request = DecodeReportRequest(bytes);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->report == SmallClass());
    EXPECT_EQ(request->paper.name, paper.name);
    // Encoding the decoded report again has to give the same bytes, so one report has one
    // encoding.
    EXPECT_EQ(EncodeReportRequest(request->report, request->paper), bytes);
    // The two kinds of request are told apart by their first line.
    EXPECT_FALSE(DecodePdfRequest(bytes));
  }
}

TEST(ReportRequest, BytesThatAreNoReportOrAReportThatDoesNotFitTogetherAreRefused) {
  // Changes a fresh report and encodes it. The encoder writes reports that do not fit together as
  // they are; refusing them is the decoder's part.
  const auto encoded = [](void (*change)(Report&)) {
    Report report = SmallClass();
    change(report);
    return EncodeReportRequest(report, A4Paper());
  };
  const std::string good = encoded([](Report&) {});
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first cases damage the bytes, the later ones the report. A request ends in "2;a4", so
  // cutting 3 bytes leaves a length without its ';', and cutting 4 makes room for another paper.
  // "a week less" leaves Zoë 2 weeks against 3 names, "a cell less" 3 cells for 2 by 2.
  const Case cases[] = {
      {"empty", ""},
      {"another magic", "lexivanta-pdf-request 1\n" + good.substr(good.find('\n') + 1)},
      {"cut short", good.substr(0, good.size() - 3)},
      {"a byte more", good + "x"},
      {"a leading zero", "lexivanta-pdf-report 1\n0" + good.substr(good.find('\n') + 1)},
      {"unknown paper", good.substr(0, good.size() - 4) + "2;a5"},
      {"a text missing", encoded([](Report& r) { r.texts.pop_back(); })},
      {"five boxes", encoded([](Report& r) { r.boxNames.pop_back(); })},
      {"a week less", encoded([](Report& r) { r.learners[1].weeks.pop_back(); })},
      {"a forecast day more", encoded([](Report& r) { r.learners[0].forecast.push_back(1); })},
      {"a cell less", encoded([](Report& r) { r.heatMap.cells.pop_back(); })},
      {"a learner's answers missing", encoded([](Report& r) { r.heatMap.answers.pop_back(); })},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeReportRequest(c.bytes)) << c.name;
  }
  // The unchanged report is accepted, so the refusals above come from the changes.
  EXPECT_TRUE(DecodeReportRequest(good));
}

}  // namespace
}  // namespace lexi::documents
