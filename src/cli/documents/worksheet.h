#pragma once
// A worksheet's questions, drawn as the full-screen test draws them, and the
// document they make: numbered questions with a line to write on or four
// options, a name and date line at the top, the answer key on a page of its
// own with the same numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/documents/sheet_labels.h"
#include "console/random.h"
#include "documents/document.h"
#include "state/test_record.h"

namespace lexi::cli {

enum class QuizDirection { kEnglishToSpanish, kSpanishToEnglish, kMixed };

struct Question {
  bool englishToSpanish = true;
  std::string asked;  // CP437, as in the list
  std::string answer;
  std::vector<std::string> choices;  // multiple choice: 1 to 4, the answer among them
  int rightChoice = 0;               // its index in choices
  // Every right answer: `answer` first, then the other translations the
  // asked text has in the range (empty: `answer` alone).
  std::vector<std::string> answers;
  int slot = 0;  // the pair asked, in the test tables
};

// Draws `count` questions (at most the loaded pairs) from the test tables
// of `r` (loaded with LoadTestList) with the test's own draw: PickQuestion
// picks a pair not yet asked and, in multiple choice, the position of the
// answer and three different wrong answers, none of them a right answer. A
// text is asked once: the pairs whose asked side is the same text are asked
// with it, their answers all right. In mixed direction each question's
// direction is drawn first. The draws follow `random`, so one seed gives
// one sheet. Marks the pairs asked in `r`.
std::vector<Question> DrawWorksheet(TestRecord& r, RandomGenerator& random, int count,
                                    QuizDirection direction, bool multipleChoice);

// As DrawWorksheet, but the pairs are asked in the order of `slots` (test
// table slots), a slot whose text was asked already skipped; the options
// and, in mixed direction, each question's direction follow `random`.
std::vector<Question> AskInOrder(TestRecord& r, RandomGenerator& random,
                                 const std::vector<int>& slots, int count, QuizDirection direction,
                                 bool multipleChoice);

// The same questions in another order drawn from `random`, each with its
// options and the right one's place drawn anew (a version of the sheet).
std::vector<Question> ReorderedQuestions(const TestRecord& r, RandomGenerator& random,
                                         const std::vector<Question>& questions);

struct WorksheetTexts {
  std::string title;
  std::string date;
  std::string footerNote;  // "seed 1234"
  // The headings and labels, in the sheet's language.
  SheetLabels labels = LabelsFor(SheetLanguage::kEnglish);
};

// The worksheet as a document: questions on the first pages, the answer key
// on its own.
documents::Document WorksheetDocument(const std::vector<Question>& questions,
                                      const WorksheetTexts& texts, QuizDirection direction,
                                      bool multipleChoice);

// "a) casa"
std::string OptionText(int index, const std::string& text);

}  // namespace lexi::cli
