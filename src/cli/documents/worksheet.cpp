#include "cli/documents/worksheet.h"

#include "cli/app/translation.h"
#include "console/cp437.h"
#include "exam/exam_tables.h"
#include "exam/question_draw.h"

namespace lexi::cli {

namespace {

using documents::Block;
using documents::Line;
using documents::LineKind;

void AskIn(ExamState& e, bool englishToSpanish) {
  e.Asking = englishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish;
}

Question QuestionDrawn(const ExamState& e, const TestRecord& r) {
  Question question;
  question.englishToSpanish = AskingEnglishToSpanish(e);
  question.asked = QuestionTable(e, r).At(e.CurrentPair);
  question.answer = e.CorrectAnswer;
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

std::string AnswerText(const Question& question, int number) {
  const std::string answer = Cp437ToUtf8(question.answer);
  const std::string shown =
      question.choices.empty() ? answer : OptionText(question.rightChoice, answer);
  return std::to_string(number) + ". " + shown;
}

}  // namespace

std::string OptionText(int index, const std::string& text) {
  return std::string(1, static_cast<char>('a' + index)) + ") " + text;
}

std::vector<Question> DrawWorksheet(TestRecord& r, RandomGenerator& random, int count,
                                    QuizDirection direction, bool multipleChoice) {
  ExamState e;
  e.Type = multipleChoice ? QuestionType::MultipleChoice : QuestionType::TypedAnswer;
  r.EnglishToSpanishLeft = r.SpanishToEnglishLeft = r.PairCount;
  std::vector<Question> questions;
  for (int i = 0; i < count && i < r.PairCount; ++i) {
    const bool englishToSpanish = direction == QuizDirection::kMixed
                                      ? random.Draw(2) == 1
                                      : direction == QuizDirection::kEnglishToSpanish;
    AskIn(e, englishToSpanish);
    PickQuestion(e, r, random);
    questions.push_back(QuestionDrawn(e, r));
    // Asked: neither direction may draw this pair again.
    const int slot = e.CurrentPair;
    r.EnglishToSpanishResult.At(slot) = r.SpanishToEnglishResult.At(slot) = 1;
  }
  return questions;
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
