#pragma once
// Flags and per-question state of an examination.

#include <array>
#include <string>

namespace lexi {

// The kind of question a test asks, set by the test type menu (None before).
enum class QuestionType { None, MultipleChoice, TypedAnswer };
// Which way a question translates, set by the direction menu (None before).
enum class Direction { None, EnglishToSpanish, SpanishToEnglish };

struct ExamState {
  QuestionType Type = QuestionType::None;
  Direction Asking = Direction::None;

  int CurrentPair = 0;  // slot of the pair asked
  std::string CorrectAnswer;
  std::string ShownQuestion;
  std::string GivenAnswer;

  int DrawRange = 0;
  int RightChoice = 1;                   // 1 to ChoiceCount
  std::array<std::string, 5> Choices{};  // slots 1 to 4
  // How many choices the question offers: 4, or fewer when the answer side
  // of the loaded pairs holds fewer than four different texts (each is then
  // offered once, on the first rows).
  int ChoiceCount = 4;
};

}  // namespace lexi
