// A worksheet's questions drawn with the test's own draw, and its document.
#include "cli/documents/worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "cli/documents/sheet_labels.h"
#include "console/cp437.h"
#include "documents/page_layout.h"
#include "documents/pdf_renderer.h"
#include "results/test_menu.h"
#include "support/harness.h"
#include "support/pdf_check.h"

namespace lexi::cli {
namespace {

// The labels of an English sheet, from the sheet's own wording table.
SheetLabels EnglishLabels() { return WordingFor(SheetLanguage::kEnglish).labels; }

using testing::Rig;

// A rig whose test tables hold `pairs` pairs ("en1", "es1"...) of list 3.
class LoadedRig {
 public:
  // Writes the pairs as one comma-separated run, "en1,es1,en2,es2,", and loads it as list 3. The
  // file has to be in the folder before LoadTestList looks for it. The texts are ASCII, whose
  // bytes are the same in CP437, so the map can be compared with drawn questions directly.
  explicit LoadedRig(int pairs) {
    std::string list;
    for (int i = 1; i <= pairs; ++i) {
      list += "en" + std::to_string(i) + ",es" + std::to_string(i) + ",";
      english[Utf8ToCp437("en" + std::to_string(i))] = "es" + std::to_string(i);
    }
    rig.folder.Put("esl3.DAT", list);
    // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be used
    // in a constructor.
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

// Each question is turned back into its English and Spanish sides and looked up in the rig's map,
// which proves the pairing whichever way it was asked. The prefixes en and es then tell which side
// a wrong answer came from.
TEST_P(Draws, AskEachPairOnceWithItsTranslation) {
  const DrawCase& c = GetParam();
  LoadedRig loaded(c.pairs);
  loaded.program().random.Seed(11);
  const auto questions = DrawWorksheet(loaded.program().record, loaded.program().random,
                                       c.questions, c.direction, c.multipleChoice);
  // Asking for more than the list holds gives every pair once: 9 questions from 5 pairs make a
  // sheet of 5.
  ASSERT_EQ(static_cast<int>(questions.size()), std::min(c.questions, c.pairs));
  std::set<std::string> pairsAsked;
  int englishToSpanish = 0;
  for (const Question& q : questions) {
    const std::string english = q.englishToSpanish ? q.asked : q.answer;
    const std::string spanish = q.englishToSpanish ? q.answer : q.asked;
    // Checked before the lookup below, because operator[] would quietly add an empty entry for an
    // unknown text.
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
      // A set drops repeats, so four entries mean four different options.
      EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u);
      // Wrong answers come from the same side of the pairs as the answer.
      for (const std::string& choice : q.choices) {
        EXPECT_EQ(choice.substr(0, 2), q.englishToSpanish ? "es" : "en");
      }
    } else {
      EXPECT_TRUE(q.choices.empty());
    }
  }
  // A mixed sheet must hold both directions, so the count lies strictly between none and all. The
  // mixed cases ask 30 questions or more, and the seed is fixed, so the outcome does not vary from
  // run to run.
  if (c.direction == QuizDirection::kMixed) {
    EXPECT_GT(englishToSpanish, 0);
    EXPECT_LT(englishToSpanish, static_cast<int>(questions.size()));
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. The choiceEsEn case has just four pairs, the fewest that can fill four
// different options.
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

// Joins question and answer only; the options offered are not part of what is compared.
std::vector<std::string> Asked(const std::vector<Question>& questions) {
  std::vector<std::string> asked;
  for (const Question& q : questions) asked.push_back(q.asked + "|" + q.answer);
  return asked;
}

TEST(Draws, OneSeedGivesOneSheet) {
  std::vector<std::vector<std::string>> sheets;
  for (std::uint32_t seed : {5u, 5u, 6u}) {
    // A new rig for each seed, so that nothing left over from one draw can reach the next and the
    // seed alone decides the sheet.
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
  // Five pairs but only three different answers, uno, dos and tres, so each question can offer
  // three options and no more. The checks hold for whatever order is drawn.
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
  // Each cell is followed by a bar, so a line of one cell ends in one and an empty cell shows as
  // two bars together. A section's head lines are not included and have to be compared on their
  // own.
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
  // Questions carry CP437 texts, as the drawn ones do, while the expected lines are UTF-8, so
  // these tests also cover the conversion made on the way into the document. The dog question's
  // right choice is index 1, counted from 0, which prints as b).
  Question house{true, "house", "casa", {}, 0, {}, 0};
  Question child{true, "child", Utf8ToCp437("niño"), {}, 0, {}, 0};
  Question dog{true, "dog", "perro", {"gato", "perro", "casa", Utf8ToCp437("niño")}, 1, {}, 0};
  const SheetLabels labels = EnglishLabels();
  const documents::Document typed =
      WorksheetDocument({house, child}, {"Sheet", "2026-03-14", "seed 3"}, labels,
                        {SheetKind::kTyped, QuizDirection::kEnglishToSpanish, 0, {}, {}});
  EXPECT_EQ(typed.title, "Sheet");
  EXPECT_EQ(typed.footerNote, "seed 3");
  // Fatal, because the sections are indexed right after it.
  ASSERT_EQ(typed.sections.size(), 2u);
  const std::vector<std::string> sheet = {"7:Name:|Date:|", "1:Translate into Spanish.|",
                                          "5:1.|house|", "5:2.|child|"};
  EXPECT_EQ(Lines(typed.sections[0]), sheet);
  EXPECT_TRUE(typed.sections[1].startsPage);
  EXPECT_TRUE(typed.sections[1].numberedApart);
  EXPECT_EQ(Lines(typed.sections[1]), std::vector<std::string>{"3:1. casa|2. niño|"});

  // House and child have no options, so even on a choice sheet they are set as typed questions,
  // and the numbering runs on through both forms.
  const documents::Document choice =
      WorksheetDocument({dog, house, child}, {"Sheet", "", ""}, labels,
                        {SheetKind::kChoice, QuizDirection::kEnglishToSpanish, 0, {}, {}});
  const std::vector<std::string> options = {
      "7:Name:|Date:|",     "1:Choose the Spanish translation.|",
      "4:1.|dog|",          "6:a) gato|b) perro|",
      "6:c) casa|d) niño|", "5:2.|house|",
      "5:3.|child|"};
  EXPECT_EQ(Lines(choice.sections[0]), options);
  // The key puts the option's letter before an answer that had options and gives the others bare.
  // Two answers go on a line here, so the third stands alone.
  EXPECT_EQ(Lines(choice.sections[1]),
            (std::vector<std::string>{"3:1. b) perro|2. casa|", "3:3. niño|"}));
}

// The labels of a Spanish sheet, from the sheet's own wording table.
SheetLabels SpanishLabels() { return WordingFor(SheetLanguage::kSpanish).labels; }

// The longest texts a list holds (32 characters), in the widest letters and
// as long phrases.
const char* const kLongTexts[] = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "el museo está cerrado esta noche", "los niños están jugando adentro",
    "hemos estado esperando una hora",  "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ",
    "WOMAN WOMAN WOMAN WOMAN WOMAN WW", "¿DÓNDE ESTÁ EL MÚSICO MAÑANA?  W",
};
constexpr int kLongCount = sizeof kLongTexts / sizeof kLongTexts[0];

// Each answer lies three places after its question in the table of eight, going round at the end,
// so the two always differ. The options are four texts in a row starting at the answer: question 6
// answers with text 1 and offers 1, 2, 3 and 4, with the right one first.
std::vector<Question> LongQuestions(int count, bool multipleChoice) {
  std::vector<Question> questions;
  for (int i = 0; i < count; ++i) {
    Question q;
    q.asked = Utf8ToCp437(kLongTexts[i % kLongCount]);
    q.answer = Utf8ToCp437(kLongTexts[(i + 3) % kLongCount]);
    if (multipleChoice) {
      for (int c = 0; c < 4; ++c) q.choices.push_back(Utf8ToCp437(kLongTexts[(i + 3 + c) % kLongCount]));
      q.rightChoice = 0;
    }
    questions.push_back(q);
  }
  return questions;
}

// A wrapped text comes back from the PDF with line ends inside it. Dropping blanks, line ends and
// form feeds from both the page and the text sought lets it be found whole.
std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  return text;
}

// Every text of the document's lines, and its title and date.
std::vector<std::string> TextsOf(const documents::Document& document) {
  std::vector<std::string> texts = {document.title, document.date};
  for (const auto& section : document.sections) {
    for (const auto& line : section.head) texts.insert(texts.end(), line.cells.begin(), line.cells.end());
    for (const auto& block : section.blocks) {
      for (const auto& line : block.lines) {
        texts.insert(texts.end(), line.cells.begin(), line.cells.end());
      }
    }
  }
  return texts;
}

bool Overlap(const testing::WordBox& a, const testing::WordBox& b) {
  constexpr double kTouch = 0.3;  // boxes of two rows may touch
  // The common width and the common height must both exceed the allowance. Boxes from 10 to 20 and
  // from 19.8 to 30 share 0.2 and count as apart; boxes with a gap between them give a negative
  // number.
  return a.page == b.page && std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kTouch &&
         std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kTouch;
}

// What poppler reads back from a sheet drawn on `paper`: every text whole
// (in the order drawn, rows of a wrapped text one after the other), no
// ellipsis, no two words over each other, nothing outside the margins, the
// paper's size, the fonts embedded.
void ExpectWholeAndApart(const documents::Document& document, const documents::Paper& paper) {
  const documents::RenderedPdf pdf = documents::RenderPdf(document, paper);
  testing::PdfFile file(pdf.bytes);
  const std::string raw = WithoutBlanks(file.RawText());
  EXPECT_EQ(raw.find("…"), std::string::npos);
  for (const std::string& text : TextsOf(document)) {
    // An empty text is found in any string, so looking for it would prove nothing.
    if (text.empty()) continue;
    EXPECT_NE(raw.find(WithoutBlanks(text)), std::string::npos) << text << " in\n" << raw;
  }
  const std::vector<testing::WordBox> words = file.Words();
  // Without words the loops below would pass with nothing checked.
  ASSERT_FALSE(words.empty());
  // 15 mm in points, with half a point of tolerance: 15 * 72 / 25.4 is about 42.5, so the limit is
  // about 42.0.
  const double margin = 15 * 72 / 25.4 - 0.5;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const testing::WordBox& w = words[i];
    EXPECT_GE(w.xMin, margin) << w.text;
    EXPECT_LE(w.xMax, paper.widthPoints - margin) << w.text;
    EXPECT_GE(w.yMin, margin) << w.text;
    EXPECT_LE(w.yMax, paper.heightPoints - margin) << w.text;
    // Starting after i compares each pair of words once and never a word with itself.
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      EXPECT_FALSE(Overlap(w, words[j])) << w.text << " over " << words[j].text << " on page "
                                         << w.page;
    }
  }
  // Only the whole points of the width are compared: A4 is about 595 points wide and Letter 612.
  EXPECT_EQ(file.Info("Page size").substr(0, 3), paper.name == "a4" ? "595" : "612");
  EXPECT_EQ(file.Pages(), pdf.pages);
  const std::string fonts = testing::CommandOutput("pdffonts " + file.path());
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  // pdffonts answers yes or no in its columns for embedding, subsetting and Unicode mapping, so a
  // single no for any font fails the sheet.
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
}

class SheetPdfs : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so each test built on this fixture may use
    // the poppler tools without asking again.
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  }
};

TEST_F(SheetPdfs, TheLongestTextsComeOutWholeOnEveryKindPaperAndLanguage) {
  const SheetKind kinds[] = {SheetKind::kTyped, SheetKind::kChoice, SheetKind::kMatching,
                             SheetKind::kFoldover};
  // Two papers, two languages, four kinds and two type sizes make 32 sheets, each rendered and
  // read back; the trace names the one that failed.
  for (const documents::Paper& paper : {documents::A4Paper(), documents::LetterPaper()}) {
    for (bool spanish : {false, true}) {
      for (SheetKind kind : kinds) {
        for (auto size : {documents::TypeSize::kRegular, documents::TypeSize::kLarge}) {
          SCOPED_TRACE(paper.name + (spanish ? " es " : " en ") +
                       std::to_string(static_cast<int>(kind)) +
                       (size == documents::TypeSize::kLarge ? " large" : " regular"));
          const SheetOptions options{kind, QuizDirection::kMixed, 3, size, {}};
          // Twelve questions go past the eight long texts, so each text is asked at least once.
          // Only the choice sheet gets options.
          const auto questions = LongQuestions(12, kind == SheetKind::kChoice);
          const WorksheetTexts texts{
              "Hoja de vocabulario: las frases más largas de la lista doce", "21 de diciembre de 2026",
              "semilla 123456"};
          ExpectWholeAndApart(
              WorksheetDocument(questions, texts, spanish ? SpanishLabels() : EnglishLabels(),
                                options),
              paper);
        }
      }
    }
  }
}

// Ordinary classroom words: the texts of a sheet of `count` questions.
std::vector<Question> ClassroomQuestions(int count, bool multipleChoice) {
  const char* const words[] = {"casa",  "perro", "ventana", "libro",    "árbol",
                               "gato",  "agua",  "mesa",    "la cocina", "el jardín"};
  std::vector<Question> questions;
  for (int i = 0; i < count; ++i) {
    // The asked text "word N" is the mark QuestionsPerPage counts, so changing it means changing
    // the search there too. The right choice is 0 because the options below start with the answer
    // itself.
    Question q{true, "word " + std::to_string(i + 1), Utf8ToCp437(words[i % 10]), {}, 0, {}, 0};
    if (multipleChoice) {
      for (int c = 0; c < 4; ++c) q.choices.push_back(Utf8ToCp437(words[(i + c) % 10]));
    }
    questions.push_back(q);
  }
  return questions;
}

// The questions on each page of the PDF ("word N" texts).
std::vector<int> QuestionsPerPage(const std::string& layoutText) {
  // The count starts with the first page open, and a form feed opens the next one. The feed that
  // ends the last page therefore leaves an empty entry behind, which is dropped at the end, while
  // the first page stays even when nothing was found.
  std::vector<int> pages(1, 0);
  for (std::size_t at = 0; at < layoutText.size(); ++at) {
    if (layoutText[at] == '\f') pages.push_back(0);
    // The sheet's own wording must not contain this text. The English matching instruction does
    // ("beside each word the letter"), so matching sheets can be counted here only with the
    // Spanish labels.
    if (layoutText.compare(at, 5, "word ") == 0) ++pages.back();
  }
  while (pages.size() > 1 && pages.back() == 0) pages.pop_back();
  return pages;
}

struct ClassroomCase {
  const char* name;
  SheetKind kind;
  int questions;
  documents::TypeSize size;
  std::vector<int> perPage;
};

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside the one SheetPdfs already has.
class ClassroomSheets : public SheetPdfs, public ::testing::WithParamInterface<ClassroomCase> {};

// In regular type an A4 page holds 20 multiple-choice or 30 typed questions
// with the name line, score box and instruction; more go over pages evened
// out, never one or two alone (the pages share the height: the name line,
// score box and instruction take some of the first page's).
TEST_P(ClassroomSheets, FillTheirPagesEvenly) {
  const ClassroomCase& c = GetParam();
  const SheetOptions options{c.kind, QuizDirection::kEnglishToSpanish, 2, c.size, {}};
  const auto document =
      StudentDocument(ClassroomQuestions(c.questions, c.kind == SheetKind::kChoice),
                      {"Hoja de ejercicios: lista 9", "21 de diciembre de 2026", "semilla 1"},
                      SpanishLabels(), options);
  testing::PdfFile file(documents::RenderPdf(document, documents::A4Paper()).bytes);
  EXPECT_EQ(QuestionsPerPage(file.Text()), c.perPage) << file.Text();
}

// Each perPage list adds up to its number of questions. Forty typed questions split 18 and 22 in
// both type sizes, while forty matching or foldover rows stay on one page.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassroomSheets,
    ::testing::Values(
        ClassroomCase{"twentyChoice", SheetKind::kChoice, 20, documents::TypeSize::kRegular, {20}},
        ClassroomCase{"thirtyTyped", SheetKind::kTyped, 30, documents::TypeSize::kRegular, {30}},
        ClassroomCase{"fortyTyped", SheetKind::kTyped, 40, documents::TypeSize::kRegular, {18, 22}},
        ClassroomCase{"fortyChoice", SheetKind::kChoice, 40, documents::TypeSize::kRegular,
                      {19, 21}},
        ClassroomCase{"tenChoiceLarge", SheetKind::kChoice, 10, documents::TypeSize::kLarge, {10}},
        ClassroomCase{"fortyTypedLarge", SheetKind::kTyped, 40, documents::TypeSize::kLarge,
                      {18, 22}},
        ClassroomCase{"fortyMatching", SheetKind::kMatching, 40, documents::TypeSize::kRegular,
                      {40}},
        ClassroomCase{"fortyFoldover", SheetKind::kFoldover, 40, documents::TypeSize::kRegular,
                      {40}}),
    [](const auto& info) { return std::string(info.param.name); });

// Over many sheet lengths, with options too long to go four across, in
// both type sizes: a sheet of more than one page has at least three
// questions on each, and every question once.
TEST_F(SheetPdfs, NoQuestionIsLeftAloneOnALastPage) {
  for (auto size : {documents::TypeSize::kRegular, documents::TypeSize::kLarge}) {
    for (SheetKind kind : {SheetKind::kTyped, SheetKind::kChoice}) {
      // The lengths gather around 10, 20, 30 and 40, so that sheets just short of, at and just
      // over a round number are all tried.
      for (int count : {3, 9, 10, 11, 13, 19, 20, 21, 22, 29, 30, 31, 32, 39, 40, 41, 42}) {
        std::vector<Question> questions = ClassroomQuestions(count, kind == SheetKind::kChoice);
        for (Question& q : questions) {
          // Lengthens the options only; typed questions have none, and the counted "word N" texts
          // stay as they are.
          for (std::string& choice : q.choices) choice = "la palabra de " + choice;
        }
        const SheetOptions options{kind, QuizDirection::kEnglishToSpanish, 0, size, {}};
        const auto document = StudentDocument(questions, {"Sheet", "", ""},
                                              EnglishLabels(), options);
        testing::PdfFile file(documents::RenderPdf(document, documents::A4Paper()).bytes);
        const std::vector<int> pages = QuestionsPerPage(file.Text());
        int total = 0;
        for (int onPage : pages) {
          total += onPage;
          // A sheet of one page may hold any number of questions; the minimum of three matters
          // only once there is a second page.
          if (pages.size() > 1) {
            EXPECT_GE(onPage, 3) << count << " questions, kind " << static_cast<int>(kind)
                                 << (size == documents::TypeSize::kLarge ? " large" : "");
          }
        }
        // Catches a question lost at a page break or drawn on both sides of it.
        EXPECT_EQ(total, count);
      }
    }
  }
}

// The type is drawn at its size in points: a regular body word is as high as
// a 10.5 pt line of DejaVu Sans, a large one a third higher.
TEST_F(SheetPdfs, TypeIsDrawnAtItsSizeInPoints) {
  std::map<documents::TypeSize, double> heights;
  for (auto size : {documents::TypeSize::kRegular, documents::TypeSize::kLarge}) {
    const auto document = StudentDocument(ClassroomQuestions(3, false), {"T", "", ""},
                                          EnglishLabels(),
                                          {SheetKind::kTyped, QuizDirection::kEnglishToSpanish, 0, size, {}});
    testing::PdfFile file(documents::RenderPdf(document, documents::A4Paper()).bytes);
    for (const testing::WordBox& word : file.Words()) {
      // Words are boxed one by one, so "word 1" gives a box with just "word". If none were found
      // the height would stay 0 and the comparison below would fail.
      if (word.text == "word") heights[size] = word.yMax - word.yMin;
    }
  }
  // 10.5 * 1.164 is about 12.2 points. The second check uses the ratio of the two sizes, 14 / 10.5
  // or about 1.33, so it does not depend on the font's line height.
  EXPECT_NEAR(heights[documents::TypeSize::kRegular], 10.5 * 1.164, 0.6);
  EXPECT_NEAR(heights[documents::TypeSize::kLarge] / heights[documents::TypeSize::kRegular],
              14 / 10.5, 0.03);
}

// The student's pages hold no answer and count only themselves; the key is
// a document of its own, or comes after them from an odd page on, its pages
// numbered apart.
TEST_F(SheetPdfs, TheKeyStandsApartFromTheStudentsPages) {
  const auto questions = ClassroomQuestions(8, true);
  const SheetOptions options{SheetKind::kChoice, QuizDirection::kEnglishToSpanish, 0, {}, {}};
  const WorksheetTexts texts{"Sheet", "2026-03-14", "seed 5"};
  const SheetLabels labels = EnglishLabels();
  const auto student = StudentDocument(questions, texts, labels, options);
  const auto key = KeyDocument(questions, texts, labels, options);
  testing::PdfFile studentFile(documents::RenderPdf(student, documents::A4Paper()).bytes);
  const std::string studentText = studentFile.Text();
  EXPECT_EQ(studentText.find("Answer key"), std::string::npos);
  // The blanks are dropped first, so the page count is found however the spacing around its slash
  // is read back.
  EXPECT_NE(WithoutBlanks(studentText).find("1/1"), std::string::npos) << studentText;
  testing::PdfFile keyFile(documents::RenderPdf(key, documents::A4Paper()).bytes);
  const std::string keyText = keyFile.Text();
  EXPECT_NE(keyText.find("Answer key"), std::string::npos);
  EXPECT_NE(keyText.find("1. a) casa"), std::string::npos) << keyText;
  EXPECT_EQ(keyText.find("Name:"), std::string::npos);

  const auto both = documents::WithPartOnOddPages(student, key);
  testing::PdfFile bothFile(documents::RenderPdf(both, documents::A4Paper()).bytes);
  // The student's sheet fills page 1 and the key must begin on an odd page, so a blank page 2
  // comes between and the key is page 3.
  ASSERT_EQ(bothFile.Pages(), 3);
  EXPECT_EQ(bothFile.InkOnPage(2), 0.0);  // the back of the student's page is blank
  const std::string bothText = bothFile.Text();
  // The last form feed before the key's heading is where its page begins, which splits the text
  // into the student's part and the key's.
  const std::size_t keyPage = bothText.rfind('\f', bothText.find("Answer key"));
  ASSERT_NE(keyPage, std::string::npos);
  EXPECT_NE(WithoutBlanks(bothText.substr(0, keyPage)).find("1/1"), std::string::npos);
  EXPECT_NE(WithoutBlanks(bothText.substr(keyPage)).find("1/1"), std::string::npos);
  // Numbering across the whole file would print a total of 3; both parts must say 1/1 instead.
  EXPECT_EQ(WithoutBlanks(bothText).find("/3"), std::string::npos) << bothText;
}

// An entry of the order is the index of the question whose answer stands beside that row. The
// first part checks the shuffle for eight lengths with thirty seeds each; the second sets a known
// order and checks that sheet and key agree on it.
TEST(WorksheetDocuments, MatchingShufflesEachGroupAndTheKeyFollowsIt) {
  RandomGenerator random;
  for (int count : {2, 3, 10, 11, 21, 23, 40, 200}) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(std::to_string(count) + " questions, seed " + std::to_string(seed));
      // Seeding again makes each round independent of those before it, so a failure can be
      // repeated from the count and seed in its trace.
      random.Seed(seed);
      const std::vector<int> order = MatchingOrder(count, random);
      ASSERT_EQ(static_cast<int>(order.size()), count);
      EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
      // Each group is a run of rows whose answers go round among them: no
      // answer beside its question, at most ten a group, the groups within
      // one of each other in size.
      std::vector<int> sizes;
      // Finds the groups from the order alone: the end moves out as long as a row within it points
      // further on. For {2, 0, 1} the first row moves the end from 1 to 3, the others stay inside,
      // and the group has three rows.
      for (int start = 0; start < count;) {
        int end = start + 1;
        for (int row = start; row < end; ++row) {
          EXPECT_NE(order[static_cast<std::size_t>(row)], row);
          end = std::max(end, order[static_cast<std::size_t>(row)] + 1);
        }
        // No row may point back into an earlier group, which together with the moving end keeps
        // each group's answers among its own rows.
        for (int row = start; row < end; ++row) EXPECT_GE(order[static_cast<std::size_t>(row)], start);
        sizes.push_back(end - start);
        start = end;
      }
      // The number of groups is the count divided by ten, rounded up: 11 gives 20 / 10 = 2 groups,
      // which must then be of 5 and 6 rows, and 21 gives three of 7.
      EXPECT_EQ(static_cast<int>(sizes.size()), (count + 9) / 10);
      EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 10);
      EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()) -
                    *std::min_element(sizes.begin(), sizes.end()),
                1);
    }
  }
  const std::vector<Question> questions = ClassroomQuestions(3, false);
  // The order is given by hand, so the expected letters do not depend on the generator: row 1
  // shows the answer of question 3, ventana, and gets the letter a).
  const SheetOptions options{SheetKind::kMatching, QuizDirection::kEnglishToSpanish, 0, {}, {2, 0, 1}};
  const WorksheetTexts texts{"Sheet", "", ""};
  const auto sheet = StudentDocument(questions, texts, EnglishLabels(), options);
  const auto key = KeyDocument(questions, texts, EnglishLabels(), options);
  EXPECT_EQ(Lines(sheet.sections[0]),
            (std::vector<std::string>{"7:Name:|Date:|",
                                      "1:Write beside each word the letter of its Spanish translation.|",
                                      "8:1.|word 1||a) ventana|", "8:2.|word 2||b) casa|",
                                      "8:3.|word 3||c) perro|"}));
  // The key turns the order round. Casa, the answer of question 1, stands in the second row and so
  // is b); perro is in the third, c), and ventana in the first, a).
  EXPECT_EQ(Lines(key.sections[0]),
            (std::vector<std::string>{"3:1. b) casa|2. c) perro|", "3:3. a) ventana|"}));
}

TEST(WorksheetDocuments, FoldoverListsAndScoreBoxes) {
  const std::vector<Question> questions = ClassroomQuestions(2, false);
  const SheetOptions options{SheetKind::kFoldover, QuizDirection::kEnglishToSpanish, 5, {}, {}};
  const auto sheet = StudentDocument(questions, {"Sheet", "", ""}, SpanishLabels(), options);
  ASSERT_EQ(sheet.sections.size(), 2u);
  // The total in the score box is the points times the questions: 5 * 2 = 10.
  EXPECT_EQ(Lines(sheet.sections[0]),
            (std::vector<std::string>{
                "7:Nombre:|Fecha:|", "10:Puntos:|/ 10|",
                "1:Doble la hoja por la línea de puntos, escriba las traducciones y desdóblela "
                "para comprobarlas.|",
                "1:Cada pregunta: 5 puntos.|"}));
  // The column heads belong to the section's head and not to its blocks, so Lines does not show
  // them and they are compared here.
  EXPECT_EQ(sheet.sections[1].head,
            (std::vector<documents::Line>{
                {documents::LineKind::kColumnHeads, {"Inglés", "Su respuesta", "Español"}}}));
  EXPECT_EQ(Lines(sheet.sections[1]),
            (std::vector<std::string>{"9:1.|word 1|casa|", "9:2.|word 2|perro|"}));
  // A copy with only the points changed, to check that one point is worded in the singular. The
  // points line is the fourth of the first section.
  SheetOptions one = options;
  one.points = 1;
  EXPECT_EQ(Lines(StudentDocument(questions, {"", "", ""}, SpanishLabels(), one).sections[0])[3],
            "1:Cada pregunta: 1 punto.|");
}

}  // namespace
}  // namespace lexi::cli
