// `lexivanta progress --class DIR --to=FILE` over the 30 learners that
// tests/progress/make-class makes: the report's texts, pages and fonts, and
// the colours of the learners' cells that the class was made to show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "documents/paper.h"
#include "documents/report_layout.h"
#include "history/history_support.h"
#include "progress/class_progress.h"
#include "support/cli_rig.h"
#include "support/pdf_check.h"

namespace lexi {
namespace {

using documents::Area;
using testing::CliResult;
using testing::PdfFile;

class ClassReport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    const char* source = std::getenv("LEXI_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string command = "python3 " + std::string(source) + "/tests/progress/make-class " +
                                rig.Dir() + " " + std::to_string(std::time(nullptr));
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    rig.startFolder = start.path().string();
  }

  // The report made from the class, read back from where it was written.
  std::string Report(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"progress", "--class", "{dir}/class", "--to=report.pdf"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const CliResult result = rig.RunHere(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    return start.Get("report.pdf");
  }

  // The row of a learner in the heat map: the class's order.
  std::size_t RowOf(const std::string& learner) {
    const std::vector<std::string> names = cli::HistoryFileNames(rig.Dir() + "/class");
    for (std::size_t row = 0; row < names.size(); ++row) {
      if (cli::LearnerOf(names[row]) == learner) return row;
    }
    ADD_FAILURE() << learner << " is not in the class";
    return 0;
  }

  testing::CliRig rig;
  testing::ScratchFolder start;  // where the command is started
  testing::ScopedVariable zone_{"TZ", "UTC0"};
  testing::ScopedVariable paper_{"PAPERSIZE", "a4"};
};

TEST_F(ClassReport, NamesEveryLearnerAndListAndTheHardestPairFirst) {
  PdfFile file(Report());
  EXPECT_FALSE(rig.folder.Has("report.pdf")) << "written where the command started";
  // The heat map with the hardest pairs, the rest of them, then three
  // learners a page.
  EXPECT_EQ(file.Pages(), 12);
  EXPECT_EQ(file.Info("Page size").substr(0, 19), "595.276 x 841.89 pt");
  const std::string text = file.Text();
  for (const char* learner :
       {"Álvaro", "Ángel", "Íñigo", "Óscar", "Zoë", "Begoña", "José Luis", "María José",
        "Nuria Peña", "Ramón", "Sofía", "Lucía", "Martín", "Inés", "Raúl", "Adrián", "Belén",
        "César", "Dolores", "Elena", "Fátima", "Gonzalo", "Héctor", "Irene", "Joaquín", "Leonor",
        "Mónica", "Noelia", "Pilar", "Tomás"}) {
    EXPECT_NE(text.find(learner), std::string::npos) << learner;
  }
  for (const char* label :
       {"Progress report", "Class class: 30 learners", "learner", "answers", "no answer",
        "The class's hardest pairs", "Right answers per week", "Pairs per box", "today",
        "tomorrow", "box 5", "new", "Due", "40 pairs: 40 seen", "1 / 12", "12 / 12"}) {
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
  // The pair every learner misses most heads the table.
  const std::size_t table = text.find("The class's hardest pairs");
  ASSERT_NE(table, std::string::npos);
  const std::size_t firstRow = text.find('\n', text.find("learners", table)) + 1;
  EXPECT_EQ(text.substr(firstRow, text.find('\n', firstRow) - firstRow).find("the thought"), 0u)
      << text.substr(table, 400);
  // The list numbers head the heat map's columns.
  const std::size_t heads = text.find("\nlearner ") + 1;
  ASSERT_NE(heads, 0u) << text;
  std::string headLine = text.substr(heads, text.find('\n', heads) - heads);
  std::erase(headLine, ' ');
  EXPECT_EQ(headLine, "learneranswers1234");
  for (const std::string& font : file.Fonts()) {
    EXPECT_NE(font.find(" yes yes yes "), std::string::npos) << font;
  }
  // The rows of the two learners made to be known: their answers of the
  // last 30 days, then each list's right answers.
  const auto row = [&](const std::string& learner) {
    const std::size_t at = text.find("\n" + learner + " ") + 1;
    std::string line = text.substr(at, text.find('\n', at) - at);
    std::string words;
    for (char c : line) {
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    }
    return words;
  };
  EXPECT_EQ(row("Álvaro"), "Álvaro 28 100% 0% - 50%");
  EXPECT_EQ(row("Zoë"), "Zoë 0 - - - -");
}

TEST_F(ClassReport, TheCellsShowEachLearnersRateInItsColour) {
  PdfFile file(Report());
  // Where the layout puts the heat map of 30 learners by 4 lists.
  documents::Report shape;
  shape.heatMap.lists = {"1", "2", "3", "4"};
  shape.heatMap.learners.resize(30);
  const documents::Paper a4 = documents::A4Paper();
  const documents::ReportLayout layout(shape,
                                       documents::GeometryForPaper(a4.widthPoints, a4.heightPoints));
  const testing::PagePicture page = file.Picture(1);
  ASSERT_FALSE(page.Empty());
  const auto colourOf = [&](const std::string& learner, std::size_t list) {
    std::size_t pageIndex = 0;
    Area cell;
    EXPECT_TRUE(layout.FindHeatCell(RowOf(learner), list, pageIndex, cell));
    EXPECT_EQ(pageIndex, 0u);
    return page.At(cell.x + 2.5, cell.y + 2.5);
  };
  const auto expect = [&](const std::string& learner, std::size_t list,
                          const documents::Colour& colour) {
    const testing::Rgb got = colourOf(learner, list);
    EXPECT_NEAR(got.red, colour.red, 2) << learner << ", list " << list + 1;
    EXPECT_NEAR(got.green, colour.green, 2) << learner << ", list " << list + 1;
    EXPECT_NEAR(got.blue, colour.blue, 2) << learner << ", list " << list + 1;
  };
  // Álvaro: list 1 all right, list 2 all wrong, list 3 never, list 4 half.
  expect("Álvaro", 0, {102, 189, 99});
  expect("Álvaro", 1, {244, 109, 67});
  expect("Álvaro", 2, documents::kNoAnswerColour);
  expect("Álvaro", 3, {254, 224, 139});
  // Zoë stopped: no answer in any list over the last 30 days.
  for (std::size_t list = 0; list < 4; ++list) expect("Zoë", list, documents::kNoAnswerColour);
  // The others answered every list: no grey cell.
  for (const char* learner : {"Ángel", "Íñigo", "Begoña", "Tomás"}) {
    for (std::size_t list = 0; list < 4; ++list) {
      const testing::Rgb got = colourOf(learner, list);
      EXPECT_FALSE(got.red == 224 && got.green == 224 && got.blue == 224) << learner << list;
    }
  }
  // Every learner's charts hold ink: the pages after the heat map are not
  // blank.
  for (int number = 2; number <= file.Pages(); ++number) {
    EXPECT_GT(file.InkOnPage(number), 0.01) << "page " << number;
  }
}

TEST_F(ClassReport, AnExistingFileIsReplacedOnlyWhenAskedAndTheOptionsGoWithTo) {
  start.Put("report.pdf", "old");
  const CliResult kept = rig.RunHere({"progress", "--class", "{dir}/class", "--to=report.pdf"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.err, "lexivanta: report.pdf exists; add --replace to replace it\n");
  EXPECT_EQ(start.Get("report.pdf"), "old");
  EXPECT_EQ(Report({"--replace"}).substr(0, 5), "%PDF-");
  PdfFile letter(Report({"--replace", "--paper=letter"}));
  EXPECT_EQ(letter.Info("Page size").substr(0, 11), "612 x 792 p");
  EXPECT_EQ(rig.RunHere({"progress", "--to=r.pdf", "--pairs"}).status, 2);
  EXPECT_EQ(rig.RunHere({"progress", "--to=r.pdf", "--format=tsv"}).status, 2);
  EXPECT_EQ(rig.RunHere({"progress", "--replace"}).status, 2);
  EXPECT_EQ(rig.RunHere({"progress", "--paper=a4"}).status, 2);
  EXPECT_FALSE(start.Has("r.pdf"));
}

TEST_F(ClassReport, AHistoryThatCannotBeReadIsSaidAndItsDamagedLinesCounted) {
  std::filesystem::create_directory(rig.folder.path() / "class/Zacarías.tsv");
  {
    std::ofstream damaged(rig.folder.path() / "class/Tomás.tsv", std::ios::app);
    damaged << "not an answer\n";
  }
  const CliResult result =
      rig.RunHere({"progress", "--class", "{dir}/class", "--to=report.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("lexivanta: warning: the history of Zacarías (Zacarías.tsv) cannot "
                            "be read: Is a directory\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("lexivanta: warning: 1 damaged line of the history of Tomás was "
                            "skipped\n"),
            std::string::npos)
      << result.err;
  PdfFile file(start.Get("report.pdf"));
  const std::string text = file.Text();
  EXPECT_NE(text.find("Class class: 31 learners"), std::string::npos);
  EXPECT_NE(text.find("cannot be read: Is a directory"), std::string::npos);
}

TEST_F(ClassReport, ALearnersOwnReportGoesToStandardOutput) {
  testing::ScopedVariable history("LEXIVANTA_HISTORY", rig.Dir() + "/class/Íñigo.tsv");
  const CliResult result = rig.RunHere({"progress", "1", "4", "--to=-"});
  ASSERT_EQ(result.status, 0) << result.err;
  PdfFile file(result.out);
  EXPECT_EQ(file.Pages(), 1);
  const std::string text = file.Text();
  EXPECT_NE(text.find("40 pairs: 40 seen"), std::string::npos) << text;
  EXPECT_EQ(text.find("The class's hardest pairs"), std::string::npos);
  EXPECT_GT(file.InkOnPage(1), 0.01);
}

}  // namespace
}  // namespace lexi
