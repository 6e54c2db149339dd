#include "exam/question_cycle.h"

#include "console/cp437.h"
#include "exam/answer_log.h"
#include "exam/exam_tables.h"
#include "exam/feedback.h"
#include "exam/question_draw.h"
#include "exam/question_screen.h"
#include "exam/right_answers.h"
#include "lists/entry_characters.h"
#include "results/score.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

void SetDirection(Program& p, bool englishToSpanish) {
  p.exam.Asking = englishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish;
}

// A direction is refused in the menu once its counter of the mode in force
// is used up.
bool DirectionUsedUp(const Program& p, bool englishToSpanish) {
  const TestRecord& r = p.record;
  if (r.TestMode && (englishToSpanish ? r.EnglishToSpanishLeft : r.SpanishToEnglishLeft) == 0)
    return true;
  return r.ReviewMode &&
         (englishToSpanish ? r.ReviewEnglishToSpanishLeft : r.ReviewSpanishToEnglishLeft) == 0;
}

// Reads the answer in the question type in force; false on Esc.
bool ReadAnswer(Program& p) {
  if (p.exam.Type == QuestionType::MultipleChoice) {
    ShowChoices(p);
    return ReadChoice(p);
  }
  if (AskingEnglishToSpanish(p)) AccentKeyLegend(p);
  return AnswerEditor(p);
}

void ShowFeedback(Program& p, bool right) {
  if (right) {
    CorrectScreen(p);
  } else {
    IncorrectScreen(p);
  }
}

// A test answer is scored and recorded in the result table; a review answer
// only takes its entry off the review.
void RecordAnswer(Program& p, bool right) {
  TestRecord& r = p.record;
  const int slot = p.exam.CurrentPair;
  if (r.TestMode || r.ReviewMode) history::RecordAnswerInHistory(p, right);
  if (r.TestMode) {
    r.AnsweredCount += 1;
    ShowFeedback(p, right);
    r.ScorePercent = ScorePercentOf(r.CorrectCount, r.AnsweredCount);
    CurrentResults(p).At(slot) = right ? 1 : -1;
    CurrentLeft(p) -= 1;
  } else if (r.ReviewMode) {
    CurrentPending(p).At(slot) = 0;
    CurrentLeft(p) -= 1;
    ShowFeedback(p, right);
  } else {
    ShowFeedback(p, right);
  }
  RemainingCountLine(p);
}

}  // namespace

Screen TestTypeMenu(Program& p) {
  DrawMenu(p, Colour::White, {5, 18, 10, 68},
           {{8, 18, "Quiere", false},
            {10, 25, "<1>  un examin múltiplo escogido?"_cp, false},
            {12, 25, "<2>  escribir las respuestas?", false},
            {14, 25, "<Esc>  regrasar al menú mejor?"_cp, false}});
  for (;;) {
    Key k = p.WaitKey();
    if (k == "1" || k == "2") {
      p.exam.Type = k == "1" ? QuestionType::MultipleChoice : QuestionType::TypedAnswer;
      return DirectionMenu;
    }
    if (k == kEscKey) return TestMenu;
  }
}

Screen DirectionMenu(Program& p) {
  // The screen is cleared with a cyan background, the foreground left as it was.
  DrawMenu(p, p.screen.Foreground(), {5, 18, 10, 67},
           {{8, 18, "Quiere", false},
            {10, 22, "<1> traducir de español a englés?"_cp, false},
            {12, 22, "<2> traducir de englés a español?"_cp, false},
            {14, 22, " <3> cambiar el typo de examin?", false},
            {16, 22, "<Esc>  regrasar al menú mejor?"_cp, false}});
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEscKey) return TestMenu;
    if (k == "3") return TestTypeMenu;
    if (k == "1" || k == "2") {
      const bool englishToSpanish = k == "2";
      if (DirectionUsedUp(p, englishToSpanish)) continue;
      SetDirection(p, englishToSpanish);
      return ExhaustionCheck(p, CheckPoint::FromDirectionMenu);
    }
  }
}

// The draw hands over to the question itself, which shows it and reads the
// answer.
Screen NextQuestion(Program& p) {
  DrawQuestion(p);
  return AnswerQuestion;
}

Screen AnswerQuestion(Program& p) {
  QuestionScreen(p);
  if (!ReadAnswer(p)) return DirectionMenu;
  // Exact comparison (same length, same characters, case and accents count)
  // with the right answer, or with another translation the question's text
  // has in the loaded pairs.
  const bool right = IsRightAnswer(p.exam, p.record, p.exam.GivenAnswer);
  RecordAnswer(p, right);
  return ExhaustionCheck(p, CheckPoint::AfterAnswer);
}

Screen ExhaustionCheck(Program& p, CheckPoint when) {
  const int spanishToEnglishLeft = SpanishToEnglishLeftOf(p);
  const int englishToSpanishLeft = EnglishToSpanishLeftOf(p);
  if (spanishToEnglishLeft == 0 && englishToSpanishLeft == 0) return AllDonePrompt;
  if (englishToSpanishLeft == 0 && p.exam.Asking == Direction::EnglishToSpanish)
    return EnglishToSpanishDonePrompt;
  if (spanishToEnglishLeft == 0 && p.exam.Asking == Direction::SpanishToEnglish)
    return SpanishToEnglishDonePrompt;
  return when == CheckPoint::FromDirectionMenu ? Screen(NextQuestion) : Screen(NextQuestionPrompt);
}

}  // namespace lexi
