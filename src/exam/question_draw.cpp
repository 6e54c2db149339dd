#include "exam/question_draw.h"

#include <algorithm>
#include <vector>

#include "exam/exam_tables.h"
#include "exam/right_answers.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

int DrawRangeFor(const ExamState& e, const TestRecord& r) {
  if (!InReview(r)) return r.PairCount;
  return AskingEnglishToSpanish(e) ? r.ReviewEnglishToSpanishCount : r.ReviewSpanishToEnglishCount;
}

// A drawn slot may be asked when it was not asked yet in this direction (a
// test) or is still pending (a review).
bool MayBeAsked(const ExamState& e, const TestRecord& r, int slot) {
  if (InReview(r)) return CurrentPending(e, r).At(slot) != 0;
  return CurrentResults(e, r).At(slot) == 0;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The choices are complete when they are pairwise different and no wrong one
// is a right answer of the question.
bool ChoicesComplete(const ExamState& e, const std::vector<std::string>& rights) {
  for (int i = 1; i <= 4; ++i) {
    const std::string& choice = e.Choices[static_cast<std::size_t>(i)];
    if (i != e.RightChoice && Contains(rights, choice)) return false;
    for (int j = i + 1; j <= 4; ++j)
      if (choice == e.Choices[static_cast<std::size_t>(j)]) return false;
  }
  return true;
}

// The different texts of the answer side of the loaded pairs that may stand
// as wrong choices (none of the question's right answers), in load order,
// stopping as soon as three are found.
std::vector<std::string> FirstWrongAnswers(const ExamState& e, const TestRecord& r,
                                           const std::vector<std::string>& rights) {
  const WordTable& answers = TestAnswerSide(e, r);
  std::vector<std::string> found;
  for (int slot = 1; slot <= r.PairCount && found.size() < 3; ++slot) {
    const std::string& text = answers.At(slot);
    if (!Contains(rights, text) && !Contains(found, text)) found.push_back(text);
  }
  return found;
}

// Fewer than three wrong texts: each one once, the right one at a drawn
// position among them, the others in load order, the remaining rows empty.
void OfferEveryWrongAnswer(ExamState& e, RandomGenerator& random,
                           const std::vector<std::string>& texts) {
  e.ChoiceCount = static_cast<int>(texts.size()) + 1;
  e.RightChoice = random.Draw(e.ChoiceCount);
  std::size_t next = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    std::string& choice = e.Choices[static_cast<std::size_t>(slot)];
    if (slot == e.RightChoice) {
      choice = e.CorrectAnswer;
    } else if (slot <= e.ChoiceCount) {
      choice = texts[next++];
    } else {
      choice.clear();
    }
  }
}

}  // namespace

void BusyNotice(Program& p) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::LightGrey, Colour::Blue);
  WriteAt(grid, 6, 60, "trabajando...");
  LineBox(grid, 6, 58, 15);
  UsePanelTextColour(p);
}

void DrawQuestion(Program& p) {
  p.screen.SetBackground(Colour::Blue);
  p.screen.Clear();
  BusyNotice(p);
  p.Present();  // "trabajando..." is seen while the draw runs
  PickQuestion(p.exam, p.record, p.random);
}

void PickQuestion(ExamState& e, const TestRecord& r, RandomGenerator& random) {
  const bool multipleChoice = e.Type == QuestionType::MultipleChoice;
  do {
    e.DrawRange = DrawRangeFor(e, r);
    e.CurrentPair = random.Draw(e.DrawRange);
    if (multipleChoice) e.RightChoice = random.Draw(4);
  } while (!MayBeAsked(e, r, e.CurrentPair));
  e.CorrectAnswer = AnswerTable(e, r).At(e.CurrentPair);
  if (multipleChoice) BuildChoices(e, r, random);
}

void AskPair(ExamState& e, const TestRecord& r, RandomGenerator& random, int slot) {
  e.CurrentPair = slot;
  e.CorrectAnswer = AnswerTable(e, r).At(slot);
  if (e.Type != QuestionType::MultipleChoice) return;
  e.RightChoice = random.Draw(4);
  BuildChoices(e, r, random);
}

void BuildChoices(ExamState& e, const TestRecord& r, RandomGenerator& random) {
  const std::vector<std::string> rights = RightAnswers(e, r);
  const std::vector<std::string> wrong = FirstWrongAnswers(e, r, rights);
  if (wrong.size() < 3) {
    // The draw below could never find three wrong texts different from each
    // other: offer what there is.
    OfferEveryWrongAnswer(e, random, wrong);
    return;
  }
  e.ChoiceCount = 4;
  const WordTable& answers = TestAnswerSide(e, r);
  do {
    e.Choices[static_cast<std::size_t>(e.RightChoice)] = e.CorrectAnswer;
    for (int slot = 1; slot <= 4; ++slot) {
      if (slot == e.RightChoice) continue;
      int j = random.Draw(r.PairCount);
      e.Choices[static_cast<std::size_t>(slot)] = answers.At(j);
    }
  } while (!ChoicesComplete(e, rights));
}

void BuildChoices(Program& p) { BuildChoices(p.exam, p.record, p.random); }

}  // namespace lexi
