/*
 * Draws the questions of a worksheet from a test record and lays them out as the learner's pages
 * and the answer key. The drawing functions set up an exam state, let the exam code ask a pair,
 * copy the result into a Question and, except when reordering, mark the pair as asked. The
 * document functions work from those Questions alone, turning their CP437 text into UTF-8. Sheet
 * and key are built separately and must agree on letters and rows, so both take them from the same
 * helpers.
 */
#include "cli/documents/worksheet.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "console/cp437.h"
#include "exam/exam_tables.h"
#include "exam/question_draw.h"
#include "exam/right_answers.h"

namespace lexi::cli {

namespace {

using documents::Block;
using documents::Line;
using documents::LineKind;
using documents::Section;

constexpr std::size_t kMatchingGroup = 10;  // at most, matched among themselves: letters a to j

// Where each group of a matching sheet begins: groups of at most ten, as
// even as can be (21 questions: 7, 7 and 7), so that no question is left
// to match alone.
std::vector<std::size_t> MatchingGroupStarts(std::size_t count) {
  // Rounds up, so 21 questions make 3 groups, starting at 0, 7 and 14; 25 make groups of 8, 8 and
  // 9. A count of 0 gives no groups, and the division below is never reached.
  const std::size_t groups = (count + kMatchingGroup - 1) / kMatchingGroup;
  std::vector<std::size_t> starts;
  for (std::size_t group = 0; group < groups; ++group) starts.push_back(group * count / groups);
  return starts;
}

// The first question of the group of question `index`, and the one after
// its last.
std::pair<std::size_t, std::size_t> MatchingGroupOf(std::size_t index, std::size_t count) {
  // Needs index < count: with no questions there is no start to step back to. The search finds the
  // first start beyond the index, so the group begins one before it. For index 8 of 21 that start
  // is 14, and the result is {7, 14}.
  const std::vector<std::size_t> starts = MatchingGroupStarts(count);
  const auto next = std::upper_bound(starts.begin(), starts.end(), index);
  return {*(next - 1), next == starts.end() ? count : *next};
}

void AskIn(ExamState& e, bool englishToSpanish) {
  e.Asking = englishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish;
}

// The exam state a sheet draws with: the question type, no direction yet.
ExamState SheetExam(bool multipleChoice) {
  ExamState e;
  e.Type = multipleChoice ? QuestionType::MultipleChoice : QuestionType::TypedAnswer;
  return e;
}

// Only a mixed sheet takes a number from the generator here, one for each question.
bool EnglishToSpanishFor(QuizDirection direction, RandomGenerator& random) {
  return direction == QuizDirection::kMixed ? random.Draw(2) == 1
                                            : direction == QuizDirection::kEnglishToSpanish;
}

Question QuestionDrawn(const ExamState& e, const TestRecord& r) {
  Question question;
  question.englishToSpanish = AskingEnglishToSpanish(e);
  question.asked = QuestionText(e, r);
  question.answer = e.CorrectAnswer;
  question.answers = RightAnswers(e, r);
  question.slot = e.CurrentPair;
  if (e.Type == QuestionType::MultipleChoice) {
    // The exam state counts its choices from 1, a Question from 0, hence the subtraction for the
    // right one: RightChoice 3 becomes 2, which OptionText letters as "c".
    for (int slot = 1; slot <= e.ChoiceCount; ++slot) {
      question.choices.push_back(e.Choices[static_cast<std::size_t>(slot)]);
    }
    question.rightChoice = e.RightChoice - 1;
  }
  return question;
}

// These numbers index the instruction arrays filled in sheet_labels.cpp; a change here must be
// made in both languages' tables.
std::size_t DirectionIndex(QuizDirection direction) {
  switch (direction) {
    case QuizDirection::kEnglishToSpanish: return 0;
    case QuizDirection::kSpanishToEnglish: return 1;
    case QuizDirection::kMixed: return 2;
  }
  return 0;
}

const std::string& Instruction(const SheetLabels& labels, const SheetOptions& options) {
  const std::size_t direction = DirectionIndex(options.direction);
  switch (options.kind) {
    case SheetKind::kTyped: return labels.typed[direction];
    case SheetKind::kChoice: return labels.choice[direction];
    case SheetKind::kMatching: return labels.matching[direction];
    case SheetKind::kFoldover: return labels.foldover;
  }
  return labels.typed[direction];
}

std::string Number(std::size_t index) { return std::to_string(index + 1) + "."; }

// "Each question: 2 points."
std::string PointsEach(const SheetLabels& labels, int points) {
  if (points == 1) return labels.pointEach;
  std::string text = labels.pointsEach;
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(points));
  return text;
}

// The letters' rows of a matching sheet: the order given, or one drawn
// from a fixed seed when none is.
std::vector<int> MatchRows(const std::vector<Question>& questions, const SheetOptions& options) {
  // An order of another length is ignored, as its entries would not fit the questions. The
  // fallback seed is the number of questions, so StudentDocument and KeyDocument, which each call
  // this, get the same rows and the key's letters match the sheet.
  if (options.matchOrder.size() == questions.size()) return options.matchOrder;
  RandomGenerator random;
  random.Seed(static_cast<std::uint32_t>(questions.size()));
  return MatchingOrder(static_cast<int>(questions.size()), random);
}

Block ChoiceBlock(const Question& question, std::size_t index) {
  Block block{{Line{LineKind::kQuestion, {Number(index), Cp437ToUtf8(question.asked)}}}};
  // Options go two to a line; an odd number leaves the last line with one cell.
  for (std::size_t i = 0; i < question.choices.size(); i += 2) {
    Line options{LineKind::kOptions,
                 {OptionText(static_cast<int>(i), Cp437ToUtf8(question.choices[i]))}};
    if (i + 1 < question.choices.size()) {
      options.cells.push_back(
          OptionText(static_cast<int>(i + 1), Cp437ToUtf8(question.choices[i + 1])));
    }
    block.lines.push_back(std::move(options));
  }
  return block;
}

// Every right answer of a typed question: "coche / automóvil".
std::string EveryAnswer(const Question& question) {
  if (question.answers.empty()) return question.answer;
  std::string text;
  for (const std::string& answer : question.answers) text += (text.empty() ? "" : " / ") + answer;
  return text;
}

// Each group of questions with its answers in the drawn order beside it.
void AddMatchingGroups(Section& sheet, const std::vector<Question>& questions,
                       const std::vector<int>& rows) {
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::size_t group = MatchingGroupOf(i, questions.size()).first;
    if (i == group) sheet.blocks.emplace_back();
    // rows[i] is the index of the question whose answer stands in row i, not the row of question
    // i's answer; AnswerText searches the other way.
    const Question& answered = questions[static_cast<std::size_t>(rows[i])];
    sheet.blocks.back().lines.push_back(
        Line{LineKind::kMatchRow,
             {Number(i), Cp437ToUtf8(questions[i].asked), "",
              OptionText(static_cast<int>(i - group), Cp437ToUtf8(answered.answer))}});
  }
}

Line FoldHeads(const SheetLabels& labels, QuizDirection direction) {
  switch (direction) {
    case QuizDirection::kEnglishToSpanish:
      return Line{LineKind::kColumnHeads, {labels.english, labels.yourAnswer, labels.spanish}};
    case QuizDirection::kSpanishToEnglish:
      return Line{LineKind::kColumnHeads, {labels.spanish, labels.yourAnswer, labels.english}};
    case QuizDirection::kMixed: break;
  }
  return Line{LineKind::kColumnHeads, {labels.word, labels.yourAnswer, labels.translation}};
}

void AddQuestions(documents::Document& document, const std::vector<Question>& questions,
                  const SheetLabels& labels, const SheetOptions& options) {
  Section& sheet = document.sections.front();
  switch (options.kind) {
    case SheetKind::kTyped:
      for (std::size_t i = 0; i < questions.size(); ++i) {
        sheet.blocks.push_back(
            {{Line{LineKind::kTypedQuestion, {Number(i), Cp437ToUtf8(questions[i].asked)}}}});
      }
      return;
    case SheetKind::kChoice:
      for (std::size_t i = 0; i < questions.size(); ++i) {
        // A question without choices is laid out as a typed one, and AnswerText makes the same
        // test, so the key gives no letter for it.
        sheet.blocks.push_back(questions[i].choices.empty()
                                   ? Block{{Line{LineKind::kTypedQuestion,
                                                 {Number(i), Cp437ToUtf8(questions[i].asked)}}}}
                                   : ChoiceBlock(questions[i], i));
      }
      return;
    case SheetKind::kMatching: AddMatchingGroups(sheet, questions, MatchRows(questions, options)); return;
    case SheetKind::kFoldover: {
      // The table is a section of its own, which carries the column heads. The learner's part then
      // has two sections, and SplitWorksheet still works because it takes only the last section as
      // the key.
      Section& table = document.sections.emplace_back();
      table.head.push_back(FoldHeads(labels, options.direction));
      for (std::size_t i = 0; i < questions.size(); ++i) {
        table.blocks.push_back({{Line{LineKind::kFoldRow,
                                      {Number(i), Cp437ToUtf8(questions[i].asked),
                                       Cp437ToUtf8(EveryAnswer(questions[i]))}}}});
      }
      return;
    }
  }
}

// The answer as the key gives it: with the option's letter where the sheet
// shows letters.
std::string AnswerText(const Question& question, std::size_t index, const SheetOptions& options,
                       const std::vector<int>& rows) {
  const std::string answer = Cp437ToUtf8(question.answer);
  std::string shown = Cp437ToUtf8(EveryAnswer(question));
  if (options.kind == SheetKind::kChoice && !question.choices.empty()) {
    shown = OptionText(question.rightChoice, answer);
  } else if (options.kind == SheetKind::kMatching) {
    // Looks for the row in this question's group that holds its answer. With 21 questions, if
    // rows[9] is 8, then question 9 (index 8, group from 7) has the letter of row 9 - 7 = 2, and
    // the key reads "9. c) " and the answer. Only the main answer is given, as that is what the
    // sheet prints.
    const auto [group, end] = MatchingGroupOf(index, rows.size());
    for (std::size_t row = group; row < end; ++row) {
      if (static_cast<std::size_t>(rows[row]) == index) {
        shown = OptionText(static_cast<int>(row - group), answer);
      }
    }
  }
  return Number(index) + " " + shown;
}

documents::Document Empty(const WorksheetTexts& texts, const SheetOptions& options) {
  documents::Document document{texts.title, texts.date, texts.footerNote, {}};
  document.size = options.size;
  return document;
}

// Marks as asked, in both directions, every pair whose asked side in the
// direction of `e` is the question's text; how many were not marked yet.
int MarkAsked(const ExamState& e, TestRecord& r) {
  const std::string& question = QuestionText(e, r);
  const WordTable& questions = TestQuestionSide(e, r);
  int marked = 0;
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    // Both results are always set together here, so testing one is enough. Skipping marked pairs
    // keeps a pair from being counted twice, which would make the caller's count of pairs left too
    // low.
    if (questions.At(slot) != question || r.EnglishToSpanishResult.At(slot) != 0) continue;
    r.EnglishToSpanishResult.At(slot) = r.SpanishToEnglishResult.At(slot) = 1;
    ++marked;
  }
  return marked;
}

}  // namespace

// The index counts from 0 and has to stay below 26 to give a letter.
std::string OptionText(int index, const std::string& text) {
  return std::string(1, static_cast<char>('a' + index)) + ") " + text;
}

std::vector<int> MatchingOrder(int count, RandomGenerator& random) {
  // A negative count is taken as 0 and gives an empty order.
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t start : MatchingGroupStarts(order.size())) {
    const std::size_t end = MatchingGroupOf(start, order.size()).second;
    // Sattolo's shuffle: one cycle through the group, so no answer stays
    // in its question's row.
    for (std::size_t i = end - 1; i > start; --i) {
      // Draw(n) is used as giving 1 to n, so j runs from start to i - 1 and never equals i;
      // allowing i would let an answer stay in place. For start 7 and i 9, j is 7 or 8. On a sheet
      // of one question the loop does not run, and the answer stays beside it.
      const std::size_t j = start + static_cast<std::size_t>(random.Draw(static_cast<int>(i - start)) - 1);
      std::swap(order[i], order[j]);
    }
  }
  return order;
}

// Expects a record with nothing asked yet, since it takes every pair as left to ask. Each round
// sets the direction first, because the pick, the text and the marking all go by it. The list can
// be shorter than `count`, as pairs with the same asked word are used up together: 10 pairs of
// which two share that word give at most 9 questions in one direction.
std::vector<Question> DrawWorksheet(TestRecord& r, RandomGenerator& random, int count,
                                    QuizDirection direction, bool multipleChoice) {
  ExamState e = SheetExam(multipleChoice);
  int left = r.PairCount;
  r.EnglishToSpanishLeft = r.SpanishToEnglishLeft = left;
  std::vector<Question> questions;
  while (static_cast<int>(questions.size()) < count && left > 0) {
    AskIn(e, EnglishToSpanishFor(direction, random));
    PickQuestion(e, r, random);
    questions.push_back(QuestionDrawn(e, r));
    left -= MarkAsked(e, r);
    // Pairs are marked in both directions at once, so the two counters must stay equal and match
    // the marks before the next pick.
    r.EnglishToSpanishLeft = r.SpanishToEnglishLeft = left;
  }
  return questions;
}

std::vector<Question> AskInOrder(TestRecord& r, RandomGenerator& random,
                                 const std::vector<int>& slots, int count, QuizDirection direction,
                                 bool multipleChoice) {
  ExamState e = SheetExam(multipleChoice);
  std::vector<Question> questions;
  for (int slot : slots) {
    if (static_cast<int>(questions.size()) >= count) break;
    // An earlier question with the same text has already marked this pair; asking it would repeat
    // that question. The test comes before the direction is drawn, so a skipped slot takes no
    // random number.
    if (r.EnglishToSpanishResult.At(slot) != 0) continue;
    AskIn(e, EnglishToSpanishFor(direction, random));
    AskPair(e, r, random, slot);
    questions.push_back(QuestionDrawn(e, r));
    MarkAsked(e, r);
  }
  return questions;
}

std::vector<Question> ReorderedQuestions(const TestRecord& r, RandomGenerator& random,
                                         const std::vector<Question>& questions) {
  std::vector<Question> order = questions;
  // Every position from the last down to the second is swapped with one at or before it. Draw(i) -
  // 1 can be i - 1 itself, so unlike in MatchingOrder a question may keep its place.
  for (std::size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<std::size_t>(random.Draw(static_cast<int>(i)) - 1)]);
  }
  std::vector<Question> version;
  for (const Question& question : order) {
    // Type and direction come from the question as first drawn, so a mixed sheet asks each word
    // the same way in each version. Asking the pair again from its slot is what gives a choice
    // question new options.
    ExamState e = SheetExam(!question.choices.empty());
    AskIn(e, question.englishToSpanish);
    AskPair(e, r, random, question.slot);
    version.push_back(QuestionDrawn(e, r));
  }
  return version;
}

documents::Document StudentDocument(const std::vector<Question>& questions,
                                    const WorksheetTexts& texts, const SheetLabels& labels,
                                    const SheetOptions& options) {
  documents::Document document = Empty(texts, options);
  Section& sheet = document.sections.emplace_back();
  sheet.gapLines = 1;
  sheet.blocks.push_back({{Line{LineKind::kNameDate, {labels.name, labels.date}}}});
  if (options.points > 0) {
    // Multiplied as long: 20 questions at 2 points give "/ 40". With 0 points or fewer, neither
    // this box nor the line of points is added.
    const long total = static_cast<long>(options.points) * static_cast<long>(questions.size());
    sheet.blocks.push_back({{Line{LineKind::kScoreBox, {labels.points, "/ " + std::to_string(total)}}}});
  }
  // Instruction and points share one block instead of making two, so the gap set between blocks
  // does not fall between them.
  Block instruction{{Line{LineKind::kHeading, {Instruction(labels, options)}}}};
  if (options.points > 0) {
    instruction.lines.push_back(Line{LineKind::kHeading, {PointsEach(labels, options.points)}});
  }
  sheet.blocks.push_back(std::move(instruction));
  // Comes last because the questions follow the blocks already in the first section, which
  // AddQuestions expects to exist.
  AddQuestions(document, questions, labels, options);
  return document;
}

documents::Document KeyDocument(const std::vector<Question>& questions,
                                const WorksheetTexts& texts, const SheetLabels& labels,
                                const SheetOptions& options) {
  documents::Document document = Empty(texts, options);
  // Other kinds leave the rows empty, as AnswerText reads them only for a matching sheet.
  const std::vector<int> rows =
      options.kind == SheetKind::kMatching ? MatchRows(questions, options) : std::vector<int>{};
  Section& key = document.sections.emplace_back();
  key.startsPage = true;
  // After the sheet, its pages are not counted among the student's.
  key.numberedApart = true;
  key.head.push_back(Line{LineKind::kHeading, {labels.answerKey}});
  key.head.emplace_back();
  // Two answers a line, in number order.
  for (std::size_t i = 0; i < questions.size(); i += 2) {
    Line line{LineKind::kPair, {AnswerText(questions[i], i, options, rows)}};
    if (i + 1 < questions.size()) {
      line.cells.push_back(AnswerText(questions[i + 1], i + 1, options, rows));
    }
    key.blocks.push_back({{std::move(line)}});
  }
  return document;
}

documents::Document WorksheetDocument(const std::vector<Question>& questions,
                                      const WorksheetTexts& texts, const SheetLabels& labels,
                                      const SheetOptions& options) {
  documents::Document document = StudentDocument(questions, texts, labels, options);
  documents::Document key = KeyDocument(questions, texts, labels, options);
  // Only the key's sections move over; its title, date and note equal the sheet's. They must stay
  // at the end, where SplitWorksheet looks for the key.
  for (Section& section : key.sections) document.sections.push_back(std::move(section));
  return document;
}

}  // namespace lexi::cli
