// `progress --class` on a class of 30 learners with accented names (the
// fixture of tests/progress), in the C locale: the order of the names, the
// table within 80 columns with every value under its header, the class
// average, the learners who stopped or barely started, the hardest pairs,
// and the histories read by several threads alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <map>
#include <sstream>

#include "files/files.h"
#include "history/history_support.h"
#include "progress/class_histories.h"
#include "progress/class_progress.h"
#include "progress/learner_order.h"
#include "progress/table_check.h"
#include "support/cli_rig.h"

namespace lexi {
namespace {

using testing::CliResult;
using testing::CliRig;
using testing::ScopedVariable;

// Taken from the real clock and in the zone TZ names, so the tests call it while the fixture's
// zone is in force.
history::LocalDay Today() { return history::LocalDayOf(std::time(nullptr)); }

// Gives each test its own folder with the class in it, under a fixed zone and locale, so that days
// and name order do not depend on the machine.
class ClassFixture : public ::testing::Test {
 protected:
  // LC_ALL overrides the other locale variables, so it gets no value here and LC_COLLATE decides
  // the order. The members are set before the body runs, so `Today()` below already counts in UTC.
  ClassFixture()
      : zone_("TZ", "UTC0"),
        all_("LC_ALL", std::nullopt),
        collate_("LC_COLLATE", "C"),
        lang_("LANG", "C") {
    // The histories are dated back from today, which keeps them inside or outside the 30-day
    // window whenever the tests run.
    testing::PutClassFixture(rig.folder.path(), Today());
  }
  CliRig rig;

 private:
  ScopedVariable zone_;
  ScopedVariable all_;
  ScopedVariable collate_;
  ScopedVariable lang_;
};

// The learners' names in the order of a table's rows.
std::vector<std::string> NamesOf(const std::string& text, std::size_t firstRow) {
  std::vector<std::string> names;
  std::istringstream in(text);
  // Counts lines from 0, titles and headers included, so `firstRow` is the zero-based line of the
  // first learner.
  std::size_t number = 0;
  for (std::string line; std::getline(in, line); ++number) {
    // An empty line ends the table, so a second part after it is not read.
    if (line.empty()) break;
    if (number < firstRow) continue;
    // Two spaces end a name, so a name with single spaces inside, such as "class average", stays
    // whole.
    const std::size_t end = line.find("  ");
    names.push_back(line.substr(0, end));
  }
  return names;
}

// Ñ gets the key "n~", and ~ sorts after the letters in ASCII, so "n~un~o" follows "nuria". Alvaro
// and Álvaro share the key "alvaro"; the plain spelling must come first although it stands later
// in the input.
TEST(LearnerOrder, WithoutALanguageAccentsAndCaseAreSetAsideAndNFollowsN) {
  ScopedVariable all("LC_ALL", "C");
  const std::vector<std::string> names = {"Zoë", "Óscar", "Íñigo", "Ángel", "Álvaro",
                                          "ana", "Ñuño",  "Nuria", "Bea",   "Alvaro"};
  std::vector<std::string> sorted;
  // `NameOrder` returns places in `names`, not the names themselves.
  for (std::size_t place : cli::NameOrder(names)) sorted.push_back(names[place]);
  EXPECT_EQ(sorted, (std::vector<std::string>{"Alvaro", "Álvaro", "ana", "Ángel", "Bea", "Íñigo",
                                              "Nuria", "Ñuño", "Óscar", "Zoë"}));
  // The key folds capitals, accents and ü to plain small letters; a character that is no letter,
  // like ×, passes unchanged.
  EXPECT_EQ(cli::PlainSortKey("ÁÉÍÓÚÜÑ áéíóúüñ ×"), "aeiouun~ aeiouun~ ×");
}

TEST_F(ClassFixture, EveryLearnerInOrderWithinEightyColumnsUnderTheHeaders) {
  const CliResult result = rig.RunHere({"progress", "--class", "class"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string& text = result.out;
  // Widths are counted in characters, because an accented letter takes two bytes in UTF-8 and
  // would make a line look too long.
  for (const std::u32string& line : testing::CharacterLines(text)) {
    EXPECT_LE(line.size(), 80u) << text;
  }
  // Five lists do not fit beside the learners' columns: two parts.
  const std::size_t gap = text.find("\n\n");
  ASSERT_NE(gap, std::string::npos) << text;
  // The first part keeps the newline of its last row; the second starts after the empty line.
  const std::string first = text.substr(0, gap + 1);
  const std::string second = text.substr(gap + 2);
  EXPECT_NE(first.find("list 1"), std::string::npos);
  EXPECT_NE(first.find("list 4"), std::string::npos);
  EXPECT_EQ(first.find("list 5"), std::string::npos);
  EXPECT_NE(second.find("list 5"), std::string::npos);
  const CliResult four = rig.RunHere({"progress", "--class", "class", "1", "4"});
  EXPECT_EQ(four.out.find("\n\n"), std::string::npos) << "four lists fit whole:\n" << four.out;
  testing::ExpectUnderHeaders(first, 3,
                              {{"learner", false},
                               {"last active", false},
                               {"answers", true},
                               {"right", true},
                               {"due", true}});
  testing::ExpectUnderHeaders(second, 1, {{"learner", false}, {"right", true}, {"due", true}});
  const std::vector<std::string> names = NamesOf(first, 4);
  // 30 learners and the average row, so place 29 is the last learner and place 30 the average.
  ASSERT_EQ(names.size(), 31u) << first;
  EXPECT_EQ(names.front(), "Álvaro");
  EXPECT_EQ(names[1], "ana");
  EXPECT_EQ(names[2], "Ana \"la Rubia\"");
  EXPECT_EQ(names[3], "Ángel");
  EXPECT_EQ(names[29], "Zoë");
  EXPECT_EQ(names.back(), "class average");
  EXPECT_EQ(NamesOf(second, 2), names) << "the second part names the same learners";
}

// 33 % from 3 answers and from 90 do not look alike, and a learner who
// stopped shows the day they did.
TEST_F(ClassFixture, AnswersAndLastActiveTellLearnersApart) {
  const CliResult result = rig.RunHere({"progress", "--class", "class", "--format=tsv"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream in(result.out);
  std::string line;
  // The header line is taken off first, so the loop below sees learners and nothing else.
  std::getline(in, line);
  EXPECT_EQ(line,
            "learner\tlast_active\tanswers_30_days\t1_right_percent\t1_due\t2_right_percent\t2_"
            "due\t3_right_percent\t3_due\t4_right_percent\t4_due\t5_right_percent\t5_due\tproblem");
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    // Empty cells in the middle of a row are kept, so the column numbers hold. An empty last cell
    // is not, so a row without a problem has one cell fewer than the header.
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    rows[cells.at(0)] = cells;
  }
  // Rows are keyed by name, so 30 entries also means that no two learners share one.
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows["Mateo"][2], "3");
  EXPECT_EQ(rows["Pilar"][2], "90");
  EXPECT_EQ(rows["Mateo"][1], history::DayText(Today() - 2));
  // Olga's last answer is 40 days old, outside the 30 days counted: her day still shows, the count
  // is 0, and list 1's right percentage is empty, not 0.
  EXPECT_EQ(rows["Olga"][1], history::DayText(Today() - 40));
  EXPECT_EQ(rows["Olga"][2], "0") << "nothing in the last 30 days";
  EXPECT_EQ(rows["Olga"][3], "");
  EXPECT_EQ(rows.count("\"Ana \"\"la Rubia\"\"\""), 1u) << "the quoted name, quotes doubled";
}

TEST_F(ClassFixture, TheClassAverageOfEachList) {
  const CliResult result = rig.RunHere({"progress", "--class", "class", "1", "2"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::size_t at = result.out.find("class average");
  ASSERT_NE(at, std::string::npos) << result.out;
  // Cuts out the average's own line, so a percent sign or a decimal point in a learner's row
  // cannot satisfy the checks.
  const std::string average = result.out.substr(at, result.out.find('\n', at) - at);
  EXPECT_NE(average.find('%'), std::string::npos) << average;
  EXPECT_NE(average.find('.'), std::string::npos) << "the average due has a decimal: " << average;
}

TEST_F(ClassFixture, TheHardestPairsOfTheClass) {
  const CliResult result = rig.RunHere({"progress", "--class", "class", "--hardest"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::u32string> lines = testing::CharacterLines(result.out);
  ASSERT_GE(lines.size(), 3u) << result.out;
  EXPECT_LE(lines.size(), 2 + cli::kHardestPairs);
  EXPECT_EQ(lines[2].substr(0, 12), U"2      why  ") << result.out;
  testing::ExpectUnderHeaders(result.out, 1,
                              {{"lists", false},
                               {"English", false},
                               {"Spanish", false},
                               {"wrong", true},
                               {"learners", true}});
  const CliResult tsv = rig.RunHere({"progress", "--class", "class", "--hardest", "--format=tsv"});
  EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')),
            "lists\tenglish\tspanish\twrong_30_days\tlearners\twrong");
  // The row's leading newline must be the first newline of the output, which places this pair
  // directly under the header.
  EXPECT_EQ(tsv.out.find("\n2\twhy\t¿por qué?\t"), tsv.out.find('\n')) << tsv.out;
  EXPECT_EQ(rig.RunHere({"progress", "--hardest"}).status, 1) << "a class is needed";
}

// The same figures whatever the number of threads, many times over.
TEST_F(ClassFixture, ReadByManyThreadsAsByOne) {
  testing::CliRig scratch;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path() / "class")) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order; sorting gives both readings the same known list
  // of names.
  std::sort(names.begin(), names.end());
  WorkingFolder files(rig.Dir());
  std::ostringstream out, err;
  cli::CommandContext context{files, rig.Dir(), std::cin, out, err, {}};
  // Gathered once and then passed to each reading below, so the lists and the start of the recent
  // days are the same for all of them.
  const cli::Study study = cli::GatherLists(context, {}, {.recentSince = cli::RecentSince(Today())});
  const std::string folder = rig.Dir() + "/class";
  // The reading with one thread is the yardstick for those with eight.
  const std::vector<cli::LearnerFigures> alone =
      cli::ReadClassHistories(study, folder, names, Today(), 1);
  ASSERT_EQ(alone.size(), names.size());
  long answers = 0;
  for (const cli::LearnerFigures& learner : alone) answers += learner.counts.answers;
  // Guards against a hollow pass: with empty histories the comparisons below would agree on zeros.
  EXPECT_GT(answers, 1000);
  // A clash between threads may show up in some runs and not in others, so the reading with eight
  // threads is repeated 20 times.
  for (int round = 0; round < 20; ++round) {
    const std::vector<cli::LearnerFigures> shared =
        cli::ReadClassHistories(study, folder, names, Today(), 8);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Results must stand in the order of `names`, whichever thread finishes first.
      EXPECT_EQ(shared[i].fileName, names[i]);
      EXPECT_EQ(shared[i].counts.answers, alone[i].counts.answers);
      EXPECT_EQ(shared[i].total.recentAnswers, alone[i].total.recentAnswers);
      EXPECT_EQ(shared[i].recentWrong, alone[i].recentWrong);
    }
  }
}

}  // namespace
}  // namespace lexi
