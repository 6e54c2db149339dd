#pragma once
// A worksheet's questions, drawn as the full-screen test draws them, and the
// documents they make: the student's sheet (numbered questions with a line
// to write on, options, two columns to match or a column to fold, a name and
// date line and a score box at the top) and its answer key, each a document
// of its own or the key after the sheet.

#include <cstdint>
#include <string>
#include <vector>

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

// What the sheet is made of: written answers, multiple choice (questions
// drawn with choices), matching (the answers shuffled in a second column,
// in groups of at most ten, a letter to write) or a fold-over list (the
// answers beyond a fold, a column to write in before it).
enum class SheetKind { kTyped, kChoice, kMatching, kFoldover };

// Every heading and label a sheet prints, in the sheet's language. UTF-8.
struct SheetLabels {
  std::string name;       // "Name:"
  std::string date;       // "Date:"
  std::string answerKey;  // "Answer key"
  std::string points;     // "Points:" (the score box)
  std::string pointEach;  // "Each question: 1 point."
  std::string pointsEach;  // "Each question: %d points." (%d: the points)
  std::string english;     // "English": the heads of a fold-over list
  std::string spanish;     // "Spanish"
  std::string word;        // "Word" and "Translation": its heads in mixed direction
  std::string translation;
  std::string yourAnswer;  // "Your answer": the column to write in
  // The instruction under the name line, by kind and then by direction
  // (English to Spanish, Spanish to English, mixed).
  std::string typed[3];     // "Translate into Spanish." ...
  std::string choice[3];    // "Choose the Spanish translation." ...
  std::string matching[3];  // "Write beside each word the letter of its Spanish translation." ...
  std::string foldover;     // "Write the translations, then fold ... to check them."
};

struct WorksheetTexts {
  std::string title;
  std::string date;
  std::string footerNote;  // "seed 1234"
};

struct SheetOptions {
  SheetKind kind = SheetKind::kTyped;
  QuizDirection direction = QuizDirection::kEnglishToSpanish;
  int points = 0;  // per question; 0: no score box
  documents::TypeSize size = documents::TypeSize::kRegular;
  // Matching: the answers' rows, group by group: matchOrder[k] is the
  // question whose answer stands at row k (MatchingOrder draws it). Empty:
  // drawn from the questions' own order with a fixed seed.
  std::vector<int> matchOrder;
};

// A shuffled order of the answers of `count` questions for a matching
// sheet: the questions go in groups of at most ten, as even as can be (21:
// 7, 7 and 7), each shuffled within itself so that no answer stands beside
// its question (but where a sheet has one question alone). Follows `random`.
std::vector<int> MatchingOrder(int count, RandomGenerator& random);

// The student's sheet: name and date line, the score box when points are
// given, the instruction, the questions; pages numbered "1 / N" among
// themselves. No answer anywhere but on a fold-over list's far column.
documents::Document StudentDocument(const std::vector<Question>& questions,
                                    const WorksheetTexts& texts, const SheetLabels& labels,
                                    const SheetOptions& options);

// The answer key as a document of its own: the same title, date and note,
// "Answer key" over the answers in number order (the option's letter with
// the answer in multiple choice and matching), its section opening a page
// and numbered apart, so that after a sheet it counts only its own pages.
documents::Document KeyDocument(const std::vector<Question>& questions,
                                const WorksheetTexts& texts, const SheetLabels& labels,
                                const SheetOptions& options);

// The sheet with its key after it on pages of their own that begin on an
// odd page and are numbered apart: documents::WithPartOnOddPages(student,
// key) (the key at the end of a file printed on both sides).

// The sheet and then the key on a page of its own, numbered apart (one
// file for one-sided printing).
documents::Document WorksheetDocument(const std::vector<Question>& questions,
                                      const WorksheetTexts& texts, const SheetLabels& labels,
                                      const SheetOptions& options);

// "a) casa"
std::string OptionText(int index, const std::string& text);

}  // namespace lexi::cli
