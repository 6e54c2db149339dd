// Progress reports drawn as PDF and read back with poppler's tools: the
// texts, the fonts, the pages, and the colours of the heat map's cells and
// the charts' bars where the layout puts them.
#include "documents/report_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/report_layout.h"
#include "support/pdf_check.h"

namespace lexi::documents {
namespace {

using testing::PdfFile;
using testing::Rgb;

Rgb Of(const Colour& colour) { return {colour.red, colour.green, colour.blue}; }

Report Framed() {
  Report report;
  report.texts.resize(kReportTextCount);
  for (std::size_t i = 0; i < kReportTextCount; ++i) {
    report.texts[i] = "text" + std::to_string(i);
  }
  report.texts[static_cast<std::size_t>(ReportText::kTitle)] = "Informe de progreso";
  report.texts[static_cast<std::size_t>(ReportText::kDate)] = "2026-12-23";
  report.texts[static_cast<std::size_t>(ReportText::kWeeklyHeading)] = "Aciertos por semana";
  report.texts[static_cast<std::size_t>(ReportText::kBoxesHeading)] = "Pares por caja";
  report.texts[static_cast<std::size_t>(ReportText::kForecastHeading)] = "Tocan";
  report.boxNames = {"nuevos", "caja 1", "caja 2", "caja 3", "caja 4", "caja 5"};
  for (int week = 0; week < 12; ++week) report.weekNames.push_back("w" + std::to_string(week));
  report.dayNames = {"hoy", "mañana", "12-25", "12-26", "12-27", "12-28", "12-29", "12-30"};
  return report;
}

LearnerReport Learner(const std::string& name, long answersPerWeek) {
  LearnerReport learner;
  learner.name = name;
  learner.summary = "40 pares, 12 aprendidos";
  for (int week = 0; week < 12; ++week) {
    WeekFigures figures;
    figures.answers = week % 3 == 1 ? 0 : answersPerWeek;
    figures.right = figures.answers * week / 12;
    figures.boxes = {40 - 3 * week, week, week, week / 2, week / 2, week};
    learner.weeks.push_back(figures);
  }
  learner.forecast = {12, 3, 0, 7, 1, 0, 0, 41};
  return learner;
}

// `learners` by `lists`: the rate of learner i in list j cycles with i + j
// through none right of 4 answers, 1, 2, 3, all 4, and no answer.
Report ClassOf(std::size_t learners, std::size_t lists) {
  Report report = Framed();
  report.texts[static_cast<std::size_t>(ReportText::kClassHeading)] = "3.º B: 30 alumnos";
  for (std::size_t list = 0; list < lists; ++list) {
    report.heatMap.lists.push_back(std::to_string(list + 1));
  }
  for (std::size_t learner = 0; learner < learners; ++learner) {
    const std::string name = learner == 0 ? "Íñigo Muñoz" : "alumno " + std::to_string(learner);
    report.heatMap.learners.push_back(name);
    report.heatMap.answers.push_back(static_cast<long>(learner * 10));
    for (std::size_t list = 0; list < lists; ++list) {
      const long rate = static_cast<long>((learner + list) % 6);
      const HeatCell cell = rate == 5 ? HeatCell{0, 0, "-"}
                                      : HeatCell{4, rate, std::to_string(rate * 25) + "%"};
      report.heatMap.cells.push_back(cell);
    }
    report.learners.push_back(Learner(name, 8));
  }
  report.hardest = {{"the thought", "el pensamiento", "3", 57, 21}, {"to grow", "crecer", "2,5", 9, 4}};
  return report;
}

class RenderedReports : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  }
};

TEST_F(RenderedReports, AClassReportHoldsItsTextsOnAsManyPagesAsTheLayoutMade) {
  const Report report = ClassOf(30, 4);
  const RenderedPdf pdf = RenderReport(report, A4Paper());
  const ReportLayout layout(report, GeometryForPaper(A4Paper().widthPoints, A4Paper().heightPoints));
  PdfFile file(pdf.bytes);
  EXPECT_EQ(pdf.pages, static_cast<int>(layout.Pages().size()));
  EXPECT_EQ(file.Pages(), pdf.pages);
  // The heat map and the table of hardest pairs on the first page, then
  // three panels a page.
  EXPECT_EQ(pdf.pages, 11);
  EXPECT_EQ(file.Info("Page size").substr(0, 19), "595.276 x 841.89 pt");
  EXPECT_EQ(file.Info("Title"), "Informe de progreso");
  const std::string text = file.Text();
  for (const char* expected :
       {"Informe de progreso", "2026-12-23", "3.º B: 30 alumnos", "Íñigo Muñoz", "alumno 29",
        "el pensamiento", "the thought", "2,5", "57", "Aciertos por semana", "Pares por caja",
        "Tocan", "hoy", "mañana", "12-30", "caja 5", "nuevos", "75%", "100%", "40 pares"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text.substr(0, 3000);
  }
  // Every page has its number.
  EXPECT_NE(text.find("11 / 11"), std::string::npos);
}

TEST_F(RenderedReports, TheFontsAreEmbedded) {
  PdfFile file(RenderReport(ClassOf(3, 2), A4Paper()).bytes);
  const std::vector<std::string> fonts = file.Fonts();
  ASSERT_FALSE(fonts.empty());
  for (const std::string& font : fonts) {
    EXPECT_NE(font.find("DejaVuSans"), std::string::npos) << font;
    // name, type, encoding, then "emb sub uni": yes yes yes.
    EXPECT_NE(font.find(" yes yes yes "), std::string::npos) << font;
  }
}

// With a date given (SOURCE_DATE_EPOCH in the PDF program), the same report
// is the same bytes, and the file carries that date.
TEST_F(RenderedReports, AGivenDateMakesTheSameBytesAndIsTheFilesDate) {
  const Report report = ClassOf(3, 2);
  const RenderOptions dated{.createdAt = 1798200000};  // 2026-12-25 12:00 UTC
  const std::string first = RenderReport(report, A4Paper(), dated).bytes;
  EXPECT_EQ(RenderReport(report, A4Paper(), dated).bytes, first);
  PdfFile file(first);
  EXPECT_NE(file.Info("CreationDate").find("Dec 25 12:00:00 2026"), std::string::npos)
      << file.Info("CreationDate");
  EXPECT_NE(file.Info("ModDate").find("Dec 25 12:00:00 2026"), std::string::npos)
      << file.Info("ModDate");
}

// The colour of every cell where the layout puts it, on A4 and Letter, with
// the columns in one band and in two.
TEST_F(RenderedReports, EachHeatMapCellHasTheColourOfItsRate) {
  struct Case {
    Paper paper;
    std::size_t lists;
  };
  for (const Case& c : {Case{A4Paper(), 4}, Case{LetterPaper(), 4}, Case{A4Paper(), 17}}) {
    SCOPED_TRACE(c.paper.name + ", " + std::to_string(c.lists) + " lists");
    const Report report = ClassOf(30, c.lists);
    const ReportLayout layout(report, GeometryForPaper(c.paper.widthPoints, c.paper.heightPoints));
    PdfFile file(RenderReport(report, c.paper).bytes);
    std::size_t shownPage = 0;
    testing::PagePicture picture;
    for (std::size_t learner = 0; learner < 30; ++learner) {
      for (std::size_t list = 0; list < c.lists; ++list) {
        std::size_t page = 0;
        Area cell;
        ASSERT_TRUE(layout.FindHeatCell(learner, list, page, cell)) << learner << ", " << list;
        if (picture.Empty() || page != shownPage) {
          picture = file.Picture(static_cast<int>(page) + 1);
          shownPage = page;
          ASSERT_FALSE(picture.Empty());
        }
        const Rgb expected = Of(HeatColour(report.heatMap.At(learner, list)));
        // A corner of the cell, clear of its border and its number.
        EXPECT_EQ(picture.CountOf(expected, 2, cell.x + 2, cell.y + 2, 3, 2), 6)
            << learner << ", " << list << " at " << cell.x << ", " << cell.y;
      }
    }
  }
}

TEST(HeatColours, RunFromRedThroughYellowToGreenAndGreyWithoutAnswers) {
  EXPECT_EQ(HeatColour({4, 0, {}}), (Colour{244, 109, 67}));
  EXPECT_EQ(HeatColour({4, 2, {}}), (Colour{254, 224, 139}));
  EXPECT_EQ(HeatColour({4, 4, {}}), (Colour{102, 189, 99}));
  EXPECT_EQ(HeatColour({0, 0, {}}), kNoAnswerColour);
  EXPECT_EQ(HeatColour({4, 1, {}}), (Colour{249, 167, 103}));
  // More right answers than answers cannot be, and stays green.
  EXPECT_EQ(HeatColour({2, 9, {}}), HeatColour({1, 1, {}}));
}

TEST_F(RenderedReports, TheChartsShowTheirBarsAndALearnerWithoutAnswersNone) {
  Report report = Framed();
  report.learners = {Learner("Ana", 10), Learner("Begoña", 0)};
  const ReportLayout layout(report, GeometryForPaper(A4Paper().widthPoints, A4Paper().heightPoints));
  ASSERT_EQ(layout.Pages().size(), 1u);
  const ReportPiece& ana = layout.Pages()[0].pieces[0];
  const ReportPiece& begona = layout.Pages()[0].pieces[1];
  PdfFile file(RenderReport(report, A4Paper()).bytes);
  const testing::PagePicture picture = file.Picture(1);
  ASSERT_FALSE(picture.Empty());
  const auto bars = [&](const Area& a) {
    return picture.CountOf(Of(kWeeklyBarColour), 2, a.x, a.y, a.width, a.height);
  };
  EXPECT_GT(bars(layout.WeeklyChart(ana)), 100);
  EXPECT_EQ(bars(layout.WeeklyChart(begona)), 0);
  // The boxes: every box has its colour in Ana's chart (the legend included).
  for (std::size_t box = 0; box < kReportBoxes; ++box) {
    const Area chart = layout.BoxesChart(ana);
    EXPECT_GT(picture.CountOf(Of(BoxColour(box)), 2, chart.x, chart.y, chart.width, chart.height),
              30)
        << "box " << box;
  }
  const Area forecast = layout.Forecast(ana);
  EXPECT_GT(picture.InkIn(forecast.x, forecast.y, forecast.width, forecast.height), 100);
  const std::string text = file.Text();
  EXPECT_NE(text.find("Begoña"), std::string::npos);
  EXPECT_NE(text.find("41"), std::string::npos);  // the forecast's figures
}

TEST_F(RenderedReports, AnUnreadableHistoryIsSaidAndDrawsNoChart) {
  Report report = Framed();
  LearnerReport learner = Learner("Óscar", 10);
  learner.problem = "no se puede leer: Permiso denegado";
  report.learners = {learner};
  const ReportLayout layout(report, GeometryForPaper(A4Paper().widthPoints, A4Paper().heightPoints));
  PdfFile file(RenderReport(report, A4Paper()).bytes);
  EXPECT_NE(file.Text().find("no se puede leer: Permiso denegado"), std::string::npos);
  const testing::PagePicture picture = file.Picture(1);
  const Area chart = layout.WeeklyChart(layout.Pages()[0].pieces[0]);
  EXPECT_EQ(picture.InkIn(chart.x, chart.y, chart.width * 2 + 20, chart.height), 0);
}

}  // namespace
}  // namespace lexi::documents
