#include "cli/documents/worksheet.h"

#include "cli/app/translation.h"
#include "console/cp437.h"
#include "exam/exam_tables.h"
#include "exam/question_draw.h"
#include "exam/right_answers.h"

namespace lexi::cli {

namespace {

using documents::Block;
using documents::Line;
using documents::LineKind;

void AskIn(ExamState& e, bool englishToSpanish) {
  e.Asking = englishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish;
}

// The exam state a sheet draws with: the question type, no direction yet.
ExamState SheetExam(bool multipleChoice) {
  ExamState e;
  e.Type = multipleChoice ? QuestionType::MultipleChoice : QuestionType::TypedAnswer;
  return e;
}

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
    for (int slot = 1; slot <= e.ChoiceCount; ++slot) {
      question.choices.push_back(e.Choices[static_cast<std::size_t>(slot)]);
    }
    question.rightChoice = e.RightChoice - 1;
  }
  return question;
}

std::string Instruction(const SheetLabels& labels, QuizDirection direction, bool multipleChoice) {
  if (multipleChoice) {
    switch (direction) {
      case QuizDirection::kEnglishToSpanish: return labels.chooseSpanish;
      case QuizDirection::kSpanishToEnglish: return labels.chooseEnglish;
      case QuizDirection::kMixed: return labels.chooseEither;
    }
  }
  switch (direction) {
    case QuizDirection::kEnglishToSpanish: return labels.translateSpanish;
    case QuizDirection::kSpanishToEnglish: return labels.translateEnglish;
    case QuizDirection::kMixed: return labels.translateEither;
  }
  return {};
}

// The question's text; on a mixed sheet, with the language to answer in.
std::string AskedText(const Question& question, const SheetLabels& labels, bool mixed) {
  const std::string asked = Cp437ToUtf8(question.asked);
  if (!mixed) return asked;
  return asked + " " + (question.englishToSpanish ? labels.inSpanish : labels.inEnglish);
}

Block QuestionBlock(const Question& question, int number, const std::string& asked) {
  const std::string label = std::to_string(number) + ".";
  if (question.choices.empty()) return {{Line{LineKind::kTypedQuestion, {label, asked}}}};
  Block block{{Line{LineKind::kQuestion, {label, asked}}}};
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

std::string AnswerText(const Question& question, int number) {
  const std::string shown = question.choices.empty()
                                ? Cp437ToUtf8(EveryAnswer(question))
                                : OptionText(question.rightChoice, Cp437ToUtf8(question.answer));
  return std::to_string(number) + ". " + shown;
}

// Marks as asked, in both directions, every pair whose asked side in the
// direction of `e` is the question's text; how many were not marked yet.
int MarkAsked(const ExamState& e, TestRecord& r) {
  const std::string& question = QuestionText(e, r);
  const WordTable& questions = TestQuestionSide(e, r);
  int marked = 0;
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    if (questions.At(slot) != question || r.EnglishToSpanishResult.At(slot) != 0) continue;
    r.EnglishToSpanishResult.At(slot) = r.SpanishToEnglishResult.At(slot) = 1;
    ++marked;
  }
  return marked;
}

}  // namespace

std::string OptionText(int index, const std::string& text) {
  return std::string(1, static_cast<char>('a' + index)) + ") " + text;
}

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
  for (std::size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<std::size_t>(random.Draw(static_cast<int>(i)) - 1)]);
  }
  std::vector<Question> version;
  for (const Question& question : order) {
    ExamState e = SheetExam(!question.choices.empty());
    AskIn(e, question.englishToSpanish);
    AskPair(e, r, random, question.slot);
    version.push_back(QuestionDrawn(e, r));
  }
  return version;
}

documents::Document WorksheetDocument(const std::vector<Question>& questions,
                                      const WorksheetTexts& texts, QuizDirection direction,
                                      bool multipleChoice) {
  documents::Document document{texts.title, texts.date, texts.footerNote, {}};
  documents::Section& sheet = document.sections.emplace_back();
  sheet.gapLines = 1;
  const SheetLabels& labels = texts.labels;
  sheet.blocks.push_back({{Line{LineKind::kNameDate, {labels.name, labels.date}}}});
  sheet.blocks.push_back(
      {{Line{LineKind::kHeading, {Instruction(labels, direction, multipleChoice)}}}});
  const bool mixed = direction == QuizDirection::kMixed;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    sheet.blocks.push_back(QuestionBlock(questions[i], static_cast<int>(i) + 1,
                                         AskedText(questions[i], labels, mixed)));
  }
  documents::Section& key = document.sections.emplace_back();
  key.startsPage = true;
  key.head.push_back(Line{LineKind::kHeading, {labels.answerKey}});
  key.head.emplace_back();
  // Two answers a line, in number order.
  for (std::size_t i = 0; i < questions.size(); i += 2) {
    Line line{LineKind::kPair, {AnswerText(questions[i], static_cast<int>(i) + 1)}};
    if (i + 1 < questions.size()) {
      line.cells.push_back(AnswerText(questions[i + 1], static_cast<int>(i) + 2));
    }
    key.blocks.push_back({{std::move(line)}});
  }
  return document;
}

}  // namespace lexi::cli
