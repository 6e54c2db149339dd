/*
 * Checks the printed report of missed words byte by byte, along with its panel and its way out
 * after success or failure. FillRecord builds a finished test in the program's record, and the
 * report is then run alone or chosen with 2 on the results menu. A direction marked -1 gives one
 * printed line, with the question first and the answer second. A completed report has submitted
 * its job by the time it hands over to the test menu, while after a printer failure the results
 * menu submits what was sent.
 */
#include "results/missed_words_report.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "print_screens/printer_bytes.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "start/start_up.h"
#include "support/harness.h"
#include "support/step_screens.h"

namespace lexi {
namespace {

using testing::Dots;
using testing::kIbmSetUp;
using testing::kSixEmptyLines;
using testing::kThirtyTwo;
using testing::Rig;

// Each of the two texts is followed by an empty line, so the heading is four lines long.
const std::string kReportHeading = std::string(29, ' ') + "RESULTADOS DE EXAMIN:\r\n\r\n" +
                                   "Las palabras abajo fueron perdido:\r\n\r\n";

// The texts are bare pointers, so they must live until FillRecord has converted them into the
// record. A temporary string inside the call's arguments lasts just long enough.
struct Outcome {
  const char* english;  // UTF-8
  const char* spanish;
  int englishToSpanish;  // 0 not asked, 1 right, -1 missed
  int spanishToEnglish;
};

// A finished test with these pairs; 4 of 10 answers right.
void FillRecord(Rig& rig, std::initializer_list<Outcome> outcomes) {
  TestRecord& r = rig.program->record;
  int k = 0;
  for (const Outcome& o : outcomes) {
    // The record's arrays are filled from index 1, so the counter goes up before its first use and
    // ends as the number of pairs.
    ++k;
    r.TestEnglish.At(k) = Utf8ToCp437(o.english);
    r.TestSpanish.At(k) = Utf8ToCp437(o.spanish);
    r.EnglishToSpanishResult.At(k) = static_cast<std::int16_t>(o.englishToSpanish);
    r.SpanishToEnglishResult.At(k) = static_cast<std::int16_t>(o.spanishToEnglish);
  }
  r.PairCount = k;
  r.EnglishToSpanishLeft = 0;
  r.SpanishToEnglishLeft = 0;
  r.AnsweredCount = 10;
  r.CorrectCount = 4;
  r.ScorePercent = 40;
}

// Covers a pair missed one way, the other way, both ways and not at all, and a direction that was
// not asked. The six pairs have six misses between them, because the second counts twice and "dog"
// not at all.
void FillSampleRecord(Rig& rig) {
  FillRecord(rig, {{"house", "casa", -1, 1},
                   {"where is the child", "¿Dónde está el niño?", -1, -1},
                   {"dog", "perro", 1, 1},
                   {"abcdefghijklmnopqrstuvwxyzabcdef", "treinta y dos", -1, 0},
                   {"he", "ÉL", 1, -1},
                   {"yes", "¡Sí!", 0, -1}});
}

// The entries of FillSampleRecord as printed, with or without plain letters.
std::string SampleEntries(bool plain) {
  // Plain printing replaces ¿, á, í, ó and ñ but keeps ¡ and É, which is why the "ÉL" line below
  // is the same in both forms. The pair missed both ways gives two lines in a row, English first.
  const std::string child = Utf8ToCp437(plain ? "?Donde esta el nino?" : "¿Dónde está el niño?");
  return "house" + Dots(34) + "casa\r\n" +                   //
         "where is the child" + Dots(21) + child + "\r\n" +  //
         child + Dots(19) + "where is the child\r\n" +       //
         kThirtyTwo + Dots(7) + "treinta y dos\r\n" +        //
         Utf8ToCp437("ÉL") + Dots(37) + "he\r\n" +           //
         Utf8ToCp437(plain ? "¡Si!" : "¡Sí!") + Dots(35) + "yes\r\n";
}

class ResultsReports : public ::testing::TestWithParam<testing::PrinterTypeBytes> {};

TEST_P(ResultsReports, ExactBytesForThePrinterTypeThenTheTestMenu) {
  const testing::PrinterTypeBytes& c = GetParam();
  Rig rig;
  if (c.settings != nullptr) rig.folder.Put("PRINTER.DTA", c.settings);
  // The type starts from a known value before the settings are read, which matters in the cases
  // that put no PRINTER.DTA in the folder. The file has to be in place before the read.
  rig.program->shell.PrinterType = 1;
  ReadPrinterSettings(*rig.program);
  FillSampleRecord(rig);
  rig.Keys({CharKey('2')});
  ASSERT_TRUE(rig.RunUntil(ResultsMenu, TestMenu));
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], c.opening + kReportHeading + SampleEntries(c.plain) + c.ending);
}

INSTANTIATE_TEST_SUITE_P(Types, ResultsReports, ::testing::ValuesIn(testing::EveryPrinterType()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The panel's text is white on blue on a monochrome display too: only the
// background is set after the frame.
TEST(MissedWordsReport, ShowsItsPanelWhilePrinting) {
  for (int colourFlag : {1, 0}) {
    SCOPED_TRACE("ColourFlag " + std::to_string(colourFlag));
    Rig rig;
    rig.program->shell.ColourFlag = colourFlag;
    FillSampleRecord(rig);
    EXPECT_EQ(rig.RunOne(MissedWordsReport), Screen(TestMenu));
    EXPECT_FALSE(rig.ended);  // nothing waits for a key
    EXPECT_EQ(rig.Text(12, 18, 44), "Estoy imprimiendo vocabulario perdido ahora.");
    EXPECT_EQ(rig.CellAt(12, 18).Foreground(), Colour::White);
    EXPECT_EQ(rig.CellAt(12, 18).Background(), Colour::Blue);
    EXPECT_EQ(rig.CellAt(10, 12).ch, 201);
    EXPECT_EQ(rig.CellAt(14, 68).ch, 188);
    // The frame's shadow reaches one row below and two columns beyond its corner at row 14, column
    // 68.
    EXPECT_EQ(rig.CellAt(15, 70).Background(), Colour::Black);
    EXPECT_EQ(rig.CellAt(2, 6).Background(), Colour::Cyan);
    EXPECT_EQ(rig.Row(2), "");  // the score line is gone
  }
}

// The second text starts in print column 40 up to a first text of 39
// characters; a longer one (a list file written by hand) runs straight into
// the second text.
TEST(MissedWordsReport, DotsUpToColumnFortyNoneAfterLongTexts) {
  Rig rig;
  rig.program->shell.PrinterType = 3;
  // These two lengths sit on either side of the limit: 39 characters need no dots to reach column
  // 40, and 40 must not lead to a negative number of dots.
  const std::string long39(39, 'e'), long40(40, 'f');
  FillRecord(rig, {{"abcdefghijklmnopqrstuvwxyzabcdef", "¿abcdefghijklmnopqrstuvwxyzabcde", -1, -1},
                   {long39.c_str(), "uno", -1, 0},
                   {long40.c_str(), "dos", -1, 0},
                   {"tres", (std::string(40, 'g') + "ñ").c_str(), 0, -1}});
  rig.RunOne(MissedWordsReport);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  // The 32-character texts get 39 - 32 = 7 dots. Printer type 3 prints plain letters, so ¿ comes
  // out as ? and the final ñ of the 41-character text as n, directly followed by "tres".
  EXPECT_EQ(rig.printer.jobs[0], kIbmSetUp + kReportHeading + kThirtyTwo + Dots(7) +
                                     "?abcdefghijklmnopqrstuvwxyzabcde\r\n" +
                                     "?abcdefghijklmnopqrstuvwxyzabcde" + Dots(7) + kThirtyTwo +
                                     "\r\n" + long39 + "uno\r\n" + long40 + "dos\r\n" +
                                     std::string(40, 'g') + "ntres\r\n" + kSixEmptyLines);
}

TEST(MissedWordsReport, NothingMissedPrintsTheHeadingOnly) {
  Rig rig;
  // Both pairs have one right answer and one direction not asked, so this also shows that 0 is not
  // taken for a miss.
  FillRecord(rig, {{"dog", "perro", 1, 0}, {"cat", "gato", 0, 1}});
  rig.RunOne(MissedWordsReport);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], kIbmSetUp + kReportHeading + kSixEmptyLines);
}

// 199 right of 200 rounds to 100 %: the no-mistakes screen instead of the
// report, so the one missed pair is not printed.
TEST(MissedWordsReport, HundredPercentPrintsNothing) {
  Rig rig;
  FillRecord(rig, {{"house", "casa", -1, 1}});
  TestRecord& r = rig.program->record;
  r.AnsweredCount = 200;
  r.CorrectCount = 199;
  // The exact score is 99.5. The rounded value is stored by hand, replacing the 40 from
  // FillRecord, and the menu must go by it and not by the missed pair.
  r.ScorePercent = 100;
  // The 2 asks for the report, and Enter leaves the no-mistakes screen shown in its place.
  rig.Keys({CharKey('2'), kEnterKey});
  EXPECT_EQ(rig.RunOne(ResultsMenu), Screen(ResultsMenu));
  EXPECT_EQ(testing::GridText(rig.LastFrame(), 10, 25, 29), "Tiene hecho ningúnos errores.");
  EXPECT_TRUE(rig.printer.jobs.empty());
  EXPECT_FALSE(rig.printer.jobOpen);
}

// A printer failure in the test branch: the printer panel, then the results
// menu, which submits whatever had gone out.
using ReportFailure = testing::PrinterFailure;

class ReportFailures : public ::testing::TestWithParam<ReportFailure> {};

TEST_P(ReportFailures, PrinterPanelThenResultsMenu) {
  const ReportFailure& c = GetParam();
  Rig rig;
  FillSampleRecord(rig);
  testing::ArmPrinterFailure(rig.printer, c);
  // These flags tell the error handling which menu to return to; with the test branch set it is
  // the results menu.
  rig.program->shell.FileBranch = 0;
  rig.program->shell.TestBranch = 1;
  // After the 2 has started the report, the other keys are meant for the printer panel, where Esc
  // comes last.
  rig.Keys({CharKey('2'), CharKey('x'), kEnterKey, kEscKey});
  ASSERT_TRUE(testing::StepUntil(rig, ResultsMenu, ResultsMenu));
  testing::ExpectPrinterPanel(rig);
  // The failure must leave the record as it was, so that the report can be chosen again with the
  // same score and misses.
  EXPECT_EQ(rig.program->record.ScorePercent, 40);
  EXPECT_EQ(rig.program->record.EnglishToSpanishResult.At(1), -1);
  testing::ExpectHubSubmits(rig, ResultsMenu, c);
}

// The third value is the text that had gone out before the failure. In the case with 8, printing
// stops between the two lines of the pair missed both ways, so its English line is submitted
// without the Spanish one.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReportFailures,
    ::testing::Values(ReportFailure{25, 0, ""}, ReportFailure{57, 0, ""}, ReportFailure{68, 0, ""},
                      ReportFailure{57, 3,
                                    kIbmSetUp + std::string(29, ' ') + "RESULTADOS DE EXAMIN:\r\n"},
                      ReportFailure{25, 8,
                                    kIbmSetUp + kReportHeading + "house" + Dots(34) + "casa\r\n" +
                                        "where is the child" + Dots(21) +
                                        Utf8ToCp437("¿Dónde está el niño?") + "\r\n"},
                      ReportFailure{57, -1, ""}, ReportFailure{68, -1, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace lexi
