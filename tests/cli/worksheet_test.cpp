// A worksheet's questions drawn with the test's own draw, and its document.
#include "cli/documents/worksheet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "console/cp437.h"
#include "results/test_menu.h"
#include "support/harness.h"

namespace lexi::cli {
namespace {

using testing::Rig;

// A rig whose test tables hold `pairs` pairs ("en1", "es1"...) of list 3.
class LoadedRig {
 public:
  explicit LoadedRig(int pairs) {
    std::string list;
    for (int i = 1; i <= pairs; ++i) {
      list += "en" + std::to_string(i) + ",es" + std::to_string(i) + ",";
      english[Utf8ToCp437("en" + std::to_string(i))] = "es" + std::to_string(i);
    }
    rig.folder.Put("esl3.DAT", list);
    EXPECT_TRUE(LoadTestList(*rig.program, 3));
  }
  Program& program() { return *rig.program; }
  Rig rig;
  std::map<std::string, std::string> english;  // each English text's Spanish one
};

struct DrawCase {
  const char* name;
  int pairs;
  int questions;
  QuizDirection direction;
  bool multipleChoice;
};

class Draws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draws, AskEachPairOnceWithItsTranslation) {
  const DrawCase& c = GetParam();
  LoadedRig loaded(c.pairs);
  loaded.program().random.Seed(11);
  const auto questions = DrawWorksheet(loaded.program().record, loaded.program().random,
                                       c.questions, c.direction, c.multipleChoice);
  ASSERT_EQ(static_cast<int>(questions.size()), std::min(c.questions, c.pairs));
  std::set<std::string> pairsAsked;
  int englishToSpanish = 0;
  for (const Question& q : questions) {
    const std::string english = q.englishToSpanish ? q.asked : q.answer;
    const std::string spanish = q.englishToSpanish ? q.answer : q.asked;
    ASSERT_EQ(loaded.english.count(english), 1u) << english;
    EXPECT_EQ(loaded.english[english], spanish);
    EXPECT_TRUE(pairsAsked.insert(english).second) << english << " asked twice";
    englishToSpanish += q.englishToSpanish;
    if (c.direction != QuizDirection::kMixed) {
      EXPECT_EQ(q.englishToSpanish, c.direction == QuizDirection::kEnglishToSpanish);
    }
    if (c.multipleChoice) {
      ASSERT_EQ(q.choices.size(), 4u);
      EXPECT_EQ(q.choices[static_cast<std::size_t>(q.rightChoice)], q.answer);
      EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u);
      // Wrong answers come from the same side of the pairs as the answer.
      for (const std::string& choice : q.choices) {
        EXPECT_EQ(choice.substr(0, 2), q.englishToSpanish ? "es" : "en");
      }
    } else {
      EXPECT_TRUE(q.choices.empty());
    }
  }
  if (c.direction == QuizDirection::kMixed) {
    EXPECT_GT(englishToSpanish, 0);
    EXPECT_LT(englishToSpanish, static_cast<int>(questions.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Draws,
    ::testing::Values(DrawCase{"typedEnEs", 10, 10, QuizDirection::kEnglishToSpanish, false},
                      DrawCase{"typedEsEn", 10, 6, QuizDirection::kSpanishToEnglish, false},
                      DrawCase{"choiceEnEs", 30, 20, QuizDirection::kEnglishToSpanish, true},
                      DrawCase{"choiceEsEn", 4, 4, QuizDirection::kSpanishToEnglish, true},
                      DrawCase{"mixedTyped", 40, 40, QuizDirection::kMixed, false},
                      DrawCase{"mixedChoice", 40, 30, QuizDirection::kMixed, true},
                      DrawCase{"moreAskedThanPairs", 5, 9, QuizDirection::kEnglishToSpanish, false},
                      DrawCase{"twoHundred", 200, 200, QuizDirection::kMixed, true}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Asked(const std::vector<Question>& questions) {
  std::vector<std::string> asked;
  for (const Question& q : questions) asked.push_back(q.asked + "|" + q.answer);
  return asked;
}

TEST(Draws, OneSeedGivesOneSheet) {
  std::vector<std::vector<std::string>> sheets;
  for (std::uint32_t seed : {5u, 5u, 6u}) {
    LoadedRig loaded(30);
    loaded.program().random.Seed(seed);
    sheets.push_back(Asked(DrawWorksheet(loaded.program().record, loaded.program().random, 12,
                                         QuizDirection::kMixed, true)));
  }
  EXPECT_EQ(sheets[0], sheets[1]);
  EXPECT_NE(sheets[0], sheets[2]);
}

// Fewer than four different answers: each is offered once, as the test does.
TEST(Draws, FewDifferentAnswersAreEachOfferedOnce) {
  Rig rig;
  rig.folder.Put("esl3.DAT", "a,uno,b,uno,c,dos,d,dos,e,tres,");
  ASSERT_TRUE(LoadTestList(*rig.program, 3));
  const auto questions = DrawWorksheet(rig.program->record, rig.program->random, 5,
                                       QuizDirection::kEnglishToSpanish, true);
  for (const Question& q : questions) {
    EXPECT_EQ(q.choices.size(), 3u);
    EXPECT_EQ(q.choices[static_cast<std::size_t>(q.rightChoice)], q.answer);
  }
}

// The document's lines as "kind:cell|cell" texts, section by section (the
// kind by its number: 1 heading, 3 pair, 4 question, 5 typed question,
// 6 options, 7 name and date).
std::vector<std::string> Lines(const documents::Section& section) {
  std::vector<std::string> lines;
  for (const auto& block : section.blocks) {
    for (const auto& line : block.lines) {
      std::string text = std::to_string(static_cast<int>(line.kind)) + ":";
      for (const auto& cell : line.cells) text += cell + "|";
      lines.push_back(text);
    }
  }
  return lines;
}

TEST(WorksheetDocuments, NumberTheQuestionsAndTheirAnswersAlike) {
  Question house{true, "house", "casa", {}, 0, {}, 0};
  Question child{true, "child", Utf8ToCp437("niño"), {}, 0, {}, 0};
  Question dog{true, "dog", "perro", {"gato", "perro", "casa", Utf8ToCp437("niño")}, 1, {}, 0};
  const documents::Document typed = WorksheetDocument(
      {house, child}, {"Sheet", "2026-03-14", "seed 3"}, QuizDirection::kEnglishToSpanish, false);
  EXPECT_EQ(typed.title, "Sheet");
  EXPECT_EQ(typed.footerNote, "seed 3");
  ASSERT_EQ(typed.sections.size(), 2u);
  const std::vector<std::string> sheet = {"7:Name:|Date:|", "1:Translate into Spanish.|",
                                          "5:1.|house|", "5:2.|child|"};
  EXPECT_EQ(Lines(typed.sections[0]), sheet);
  EXPECT_TRUE(typed.sections[1].startsPage);
  EXPECT_EQ(Lines(typed.sections[1]), std::vector<std::string>{"3:1. casa|2. niño|"});

  const documents::Document choice = WorksheetDocument({dog, house, child}, {"Sheet", "", ""},
                                                       QuizDirection::kEnglishToSpanish, true);
  const std::vector<std::string> options = {
      "7:Name:|Date:|",     "1:Choose the Spanish translation.|",
      "4:1.|dog|",          "6:a) gato|b) perro|",
      "6:c) casa|d) niño|", "5:2.|house|",
      "5:3.|child|"};
  EXPECT_EQ(Lines(choice.sections[0]), options);
  EXPECT_EQ(Lines(choice.sections[1]),
            (std::vector<std::string>{"3:1. b) perro|2. casa|", "3:3. niño|"}));
}

}  // namespace
}  // namespace lexi::cli
