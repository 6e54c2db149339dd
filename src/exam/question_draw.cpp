#include "exam/question_draw.h"

#include <algorithm>
#include <vector>

#include "exam/exam_tables.h"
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

bool PairwiseDifferent(const std::array<std::string, 5>& choices) {
  for (int i = 1; i <= 4; ++i)
    for (int j = i + 1; j <= 4; ++j)
      if (choices[static_cast<std::size_t>(i)] == choices[static_cast<std::size_t>(j)])
        return false;
  return true;
}

// The different texts of the answer side of the loaded pairs, in load order,
// stopping as soon as four are found.
std::vector<std::string> FirstDifferentAnswers(const ExamState& e, const TestRecord& r) {
  const WordTable& answers = TestAnswerSide(e, r);
  std::vector<std::string> found;
  for (int slot = 1; slot <= r.PairCount && found.size() < 4; ++slot) {
    const std::string& text = answers.At(slot);
    if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
  }
  return found;
}

// Fewer than four different texts: each one once, the right one at a drawn
// position among them, the others in load order, the remaining rows empty.
void OfferEveryDifferentAnswer(ExamState& e, RandomGenerator& random,
                               std::vector<std::string> texts) {
  texts.erase(std::remove(texts.begin(), texts.end(), e.CorrectAnswer), texts.end());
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

void BuildChoices(ExamState& e, const TestRecord& r, RandomGenerator& random) {
  std::vector<std::string> different = FirstDifferentAnswers(e, r);
  if (different.size() < 4) {
    // The draw below could never find three texts different from the right
    // one and from each other: offer what there is.
    OfferEveryDifferentAnswer(e, random, std::move(different));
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
  } while (!PairwiseDifferent(e.Choices));
}

void BuildChoices(Program& p) { BuildChoices(p.exam, p.record, p.random); }

}  // namespace lexi
