// quiz --copies, --versions and --class: several sheets in one PDF, read
// back with poppler's tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "history/history_line.h"
#include "support/cli_rig.h"
#include "support/pdf_check.h"

namespace lexi {
namespace {

using testing::CliRig;
using testing::PdfFile;

class SheetSets : public ::testing::Test {
 protected:
  // The environment is made the same for every run: no paper size from outside, which could change
  // how the pages fall, and a fixed date. Twelve numbered pairs let a question be recognised by
  // its word alone.
  void SetUp() override {
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    unsetenv("PAPERSIZE");
    setenv("SOURCE_DATE_EPOCH", "1773446400", 1);  // 2026-03-14
    std::string list;
    for (int i = 1; i <= 12; ++i)
      list += "word" + std::to_string(i) + ",palabra" + std::to_string(i) + ",";
    rig.Put("esl3.DAT", list);
  }
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
  CliRig rig;
};

// The questions of the pages before a key ("word7" ...), in order.
std::vector<std::string> QuestionsOf(const std::string& pageText) {
  // Only questions asked from English are found, as the pattern wants "word" and a number after
  // the question's own number; "palabra7" does not match. What is kept is the word without its
  // place, so two sheets can be compared by order or, once sorted, by content.
  std::vector<std::string> questions;
  static const std::regex question(R"((\d+)\.\s+(word\d+))");
  for (std::sregex_iterator it(pageText.begin(), pageText.end(), question), end; it != end; ++it) {
    questions.push_back((*it)[2]);
  }
  return questions;
}

// Each sheet of a set: its pages joined, blank back pages left out. A sheet
// begins with the page of its name line (`name`, "Name:" in English).
std::vector<std::string> Sheets(const std::string& text, const std::string& name = "Name:") {
  std::vector<std::string> sheets;
  for (const std::string& page : testing::TextPages(text)) {
    // The blank backs that make the next part begin on an odd page belong to no sheet.
    if (page.find_first_not_of(" \n") == std::string::npos) continue;
    // A page with the name line opens a new sheet, and the pages after it, the key's among them,
    // join that sheet until the next name line. Pages before the first one are dropped. Callers
    // with a Spanish sheet must pass "Nombre:", or no sheet is found at all.
    if (page.find(name) != std::string::npos) sheets.emplace_back();
    if (!sheets.empty()) sheets.back() += page + "\f";
  }
  return sheets;
}

TEST_F(SheetSets, CopiesEachHaveTheirSeedAndKeyAndMakeThemselvesAgainAlone) {
  const auto result =
      rig.RunHere({"quiz", "--language=en", "3", "--copies=3", "--seed=10", "--to=set.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  PdfFile pdf(rig.Get("set.pdf"));
  const std::string text = pdf.Text();
  const std::vector<std::string> sheets = Sheets(text);
  ASSERT_EQ(sheets.size(), 3u) << text;
  std::vector<std::vector<std::string>> asked;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // The copies count up from the seed given: 10, 11 and 12.
    EXPECT_NE(sheets[i].find("seed " + std::to_string(10 + i)), std::string::npos) << sheets[i];
    EXPECT_NE(sheets[i].find("Answer key"), std::string::npos) << sheets[i];
    // Only the part before the key is searched for questions.
    asked.push_back(QuestionsOf(sheets[i].substr(0, sheets[i].find("Answer key"))));
    EXPECT_EQ(asked.back().size(), 12u);
  }
  // With all 12 pairs on each sheet the words are the same, so what differs between copies is
  // their order.
  EXPECT_NE(asked[0], asked[1]);
  EXPECT_NE(asked[1], asked[2]);
  // Every sheet begins on an odd page: pages of a sheet and a blank back
  // when its count is odd.
  const std::vector<std::string> pages = testing::TextPages(text);
  // The index counts from 0, so an even one is an odd page: index 2 is page 3, the front of the
  // second leaf.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].find("Name:") != std::string::npos) {
      EXPECT_EQ(i % 2, 0u) << "page " << i + 1;
    }
  }
  // Seed 11 is the second copy's, so the sheet made alone must ask what asked[1] holds, in the
  // same order. A teacher can thus print one learner's copy again from the seed on it.
  const auto alone = rig.RunHere({"quiz", "--language=en", "3", "--seed=11", "--to=-"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  const std::string aloneText = PdfFile(alone.out).Text();
  EXPECT_EQ(QuestionsOf(aloneText.substr(0, aloneText.find("Answer key"))), asked[1]);
}

TEST_F(SheetSets, VersionsAskTheSameQuestionsInAnotherOrderEachWithItsLetter) {
  // Eight pairs out of twelve: versions that each drew their own pairs would usually differ in
  // content, not just in order. The lower-case b is accepted and printed as B.
  const auto result = rig.RunHere({"quiz", "--language=en", "3", "--pairs=8", "--type=choice",
                                   "--versions=A,b,C", "--seed=4", "--to=-"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> sheets = Sheets(PdfFile(result.out).Text());
  ASSERT_EQ(sheets.size(), 3u);
  std::vector<std::vector<std::string>> asked;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    EXPECT_NE(sheets[i].find("(version " + letter + ")"), std::string::npos) << sheets[i];
    asked.push_back(QuestionsOf(sheets[i].substr(0, sheets[i].find("Answer key"))));
    ASSERT_EQ(asked.back().size(), 8u);
  }
  // The order is compared first, because the sorting below destroys it.
  EXPECT_NE(asked[0], asked[1]);
  EXPECT_NE(asked[0], asked[2]);
  // Once sorted, equal lists mean the same eight questions.
  for (auto& questions : asked) std::sort(questions.begin(), questions.end());
  EXPECT_EQ(asked[0], asked[1]);
  EXPECT_EQ(asked[0], asked[2]);
}

// What a set adds to each sheet (the seed, a version's letter) follows
// --language like the rest of the sheet, whatever the messages' language.
TEST_F(SheetSets, WhatTheSetAddsIsInTheSheetsLanguage) {
  struct Case {
    const char* language;
    const char* name;
    const char* version;
    const char* seed;
    const char* key;
  };
  // The version text ends before the letter, which is added for each sheet: "(versión " becomes
  // "(versión A)".
  for (const Case& c : {Case{"es", "Nombre:", "(versión ", "semilla 4", "Respuestas"},
                        Case{"en", "Name:", "(version ", "seed 4", "Answer key"}}) {
    SCOPED_TRACE(c.language);
    const auto result = rig.RunHere({"quiz", std::string("--language=") + c.language, "3",
                                     "--pairs=6", "--versions=A,B", "--seed=4", "--key=end",
                                     "--to=-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> sheets = Sheets(PdfFile(result.out).Text(), c.name);
    ASSERT_EQ(sheets.size(), 2u);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const std::string letter(1, static_cast<char>('A' + i));
      EXPECT_NE(sheets[i].find(c.version + letter + ")"), std::string::npos) << sheets[i];
      // Both versions carry the one seed given, unlike copies, which count up from it.
      EXPECT_NE(sheets[i].find(c.seed), std::string::npos) << sheets[i];
      EXPECT_NE(sheets[i].find(c.key), std::string::npos) << sheets[i];
    }
    const auto copies = rig.RunHere({"quiz", std::string("--language=") + c.language, "3",
                                     "--copies=2", "--seed=4", "--to=-"});
    ASSERT_EQ(copies.status, 0) << copies.err;
    const std::vector<std::string> copySheets = Sheets(PdfFile(copies.out).Text(), c.name);
    ASSERT_EQ(copySheets.size(), 2u);
    // Only the first copy has seed 4; the second has the next one.
    EXPECT_NE(copySheets[0].find(c.seed), std::string::npos) << copySheets[0];
  }
}

TEST_F(SheetSets, RefusedSets) {
  // Refused are 0 and 101 copies, a single version, a letter given twice, a digit, an empty entry,
  // two letters together, any two kinds of set at once, and an empty folder name.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--copies=0"},
                                             {"--copies=101"},
                                             {"--versions=A"},
                                             {"--versions=A,A"},
                                             {"--versions=A,1"},
                                             {"--versions=A,,B"},
                                             {"--versions=AB,C"},
                                             {"--copies=2", "--versions=A,B"},
                                             {"--class=x", "--copies=2"},
                                             {"--class=x", "--versions=A,B"},
                                             {"--class="}}) {
    std::vector<std::string> command = {"quiz", "--language=en", "3", "--to=-"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto result = rig.RunHere(command);
    // Status 2 is for a wrong command. The rig has no folder x, and a missing folder alone gives
    // status 1, so the clash of options is found before the folder is looked at. Standard output
    // stays empty, with no part of a PDF on it.
    EXPECT_EQ(result.status, 2) << arguments.front() << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// A history line of an answer given `days` ago.
std::string Answer(int days, bool right, const std::string& english, const std::string& spanish) {
  // The time is counted back from the real clock, not from SOURCE_DATE_EPOCH, at 86400 seconds a
  // day; 0 days is now. The callers join these lines with nothing between them, so each must bring
  // its own line end.
  const auto now = static_cast<history::UnixTime>(std::time(nullptr));
  return history::FormatAnswerLine(
      {now - days * 86400, true, right, english, spanish, "esl3.DAT", "/lists"});
}

TEST_F(SheetSets, EachLearnerIsAskedTheirWeakPairsFirst) {
  const std::filesystem::path classFolder = rig.folder.path() / "class";
  std::filesystem::create_directory(classFolder);
  // Ana missed word9 three times and word4 once; Luis answered word2 right
  // long ago (it is overdue); Eva has no answer yet.
  rig.Put("class/ana.tsv",
          std::string(history::kHeaderLine) + Answer(1, false, "word9", "palabra9") +
              Answer(1, false, "word9", "palabra9") + Answer(0, false, "word9", "palabra9") +
              Answer(0, false, "word4", "palabra4"));
  // A right answer can still put a pair first: after 40 days it is due again.
  rig.Put("class/luis.tsv",
          std::string(history::kHeaderLine) + Answer(40, true, "word2", "palabra2"));
  // A header alone is a valid history with no answers, and its learner still gets a full sheet.
  rig.Put("class/eva.tsv", std::string(history::kHeaderLine));
  // Files that do not end in .tsv are not learners: this one must add neither a fourth sheet nor a
  // warning.
  rig.Put("class/notes.txt", "no history");
  const auto result = rig.RunHere({"quiz", "--language=en", "3", "--pairs=5", "--class",
                                   classFolder.string(), "--seed=3", "--to=class.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> sheets = Sheets(PdfFile(rig.Get("class.pdf")).Text());
  ASSERT_EQ(sheets.size(), 3u);
  // The learners come in the order of their names, not in the order the files were written above:
  // eva before luis.
  const std::vector<std::string> learners = {"ana", "eva", "luis"};
  std::vector<std::vector<std::string>> asked;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(sheets[i].find(learners[i] + ": Worksheet: list 3"), std::string::npos) << sheets[i];
    asked.push_back(QuestionsOf(sheets[i].substr(0, sheets[i].find("Answer key"))));
    // Each sheet is filled up to the 5 pairs asked for, though Luis's history names one pair and
    // Eva's none.
    ASSERT_EQ(asked.back().size(), 5u) << sheets[i];
  }
  // word9, missed three times, goes before word4, missed once, though the last miss of both is
  // from today.
  EXPECT_EQ(asked[0][0], "word9");
  EXPECT_EQ(asked[0][1], "word4");
  EXPECT_EQ(asked[2][0], "word2");
}

TEST_F(SheetSets, AClassWithoutHistoriesOrOneThatCannotBeReadIsSaid) {
  const std::filesystem::path classFolder = rig.folder.path() / "class";
  std::filesystem::create_directory(classFolder);
  auto result =
      rig.RunHere({"quiz", "--language=en", "3", "--class", classFolder.string(), "--to=-"});
  // The folder exists but is still empty, which is an error and not a PDF without pages.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("no learner's history (NAME.tsv) in"), std::string::npos) << result.err;
  // A folder with a history's name cannot be read as a file, whoever runs the test; taking away
  // read permission would not stop root.
  std::filesystem::create_directory(classFolder / "bob.tsv");
  rig.Put("class/ana.tsv", std::string(history::kHeaderLine));
  result = rig.RunHere({"quiz", "--language=en", "3", "--class", classFolder.string(), "--to=-"});
  // One history that cannot be read is a warning, and the rest of the class is still printed.
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("the history of bob (bob.tsv) cannot be read"), std::string::npos)
      << result.err;
  EXPECT_EQ(Sheets(PdfFile(result.out).Text()).size(), 2u) << "bob still gets a sheet";
  // A folder that does not exist fails with the same status as one without histories.
  result = rig.RunHere(
      {"quiz", "--language=en", "3", "--class", (classFolder / "none").string(), "--to=-"});
  EXPECT_EQ(result.status, 1);
}

TEST_F(SheetSets, ATextWithTwoTranslationsIsAskedOnceWithBothInTheKey) {
  struct Case {
    const char* list;
    const char* asked;  // the warning's count
    const char* key;    // the question's answers in the key
  };
  // From Spanish, the first list has three texts for four pairs, and the second has one for four,
  // which also tries the singular "1 question". The key names the answers in the list's order.
  for (const Case& c : {Case{"car,coche,automobile,coche,dog,perro,cat,gato,",
                             "the sheet asks 3 questions", "car / automobile"},
                        Case{"car,coche,auto,coche,motor car,coche,automobile,coche,",
                             "the sheet asks 1 question", "car / auto / motor car / automobile"}}) {
    SCOPED_TRACE(c.list);
    rig.Put("esl5.DAT", c.list);
    const auto result =
        rig.RunHere({"quiz", "--language=en", "5", "--direction=es-en", "--seed=2", "--to=-"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The whole of standard error is compared, so the warning comes once and with no other
    // message.
    EXPECT_EQ(result.err,
              "lexivanta: warning: a text that stands more than once in the range is asked once: " +
                  std::string(c.asked) + "\n");
    const std::string text = PdfFile(result.out).Text();
    const std::string key = text.substr(text.find("Answer key"));
    EXPECT_NE(key.find(c.key), std::string::npos) << key;
    // Four pairs must not give a fourth question, nor a fourth line in the key.
    EXPECT_EQ(text.find("4."), std::string::npos) << text;
  }
}

// DIR is found from where the command was started, not in -C's folder.
TEST_F(SheetSets, TheClassFolderIsFoundFromWhereTheCommandStarted) {
  std::filesystem::create_directories(rig.folder.path() / "lists");
  std::filesystem::create_directories(rig.folder.path() / "class");
  // The list is needed in -C's folder, where lists are looked for, while the class folder stands
  // beside it. Looked for under lists, "class" would not be found and the run would fail.
  rig.Put("lists/esl3.DAT", rig.Get("esl3.DAT"));
  rig.Put("class/ana.tsv", std::string(history::kHeaderLine));
  const auto result = rig.Run({"-C", "{dir}/lists", "quiz", "--language=en", "3", "--class",
                               "class", "--seed=1", "--to=-"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Sheets(PdfFile(result.out).Text()).size(), 1u);
}

}  // namespace
}  // namespace lexi
