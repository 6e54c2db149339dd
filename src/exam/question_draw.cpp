#include "exam/question_draw.h"

#include <algorithm>
#include <vector>

#include "exam/exam_tables.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

int DrawRangeFor(const Program& p) {
  if (!InReview(p)) return p.record.PairCount;
  return AskingEnglishToSpanish(p) ? p.record.ReviewEnglishToSpanishCount
                                   : p.record.ReviewSpanishToEnglishCount;
}

// A drawn slot may be asked when it was not asked yet in this direction (a
// test) or is still pending (a review).
bool MayBeAsked(Program& p, int slot) {
  if (InReview(p)) return CurrentPending(p)[static_cast<std::size_t>(slot)] != 0;
  return CurrentResults(p)[static_cast<std::size_t>(slot)] == 0;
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
std::vector<std::string> FirstDifferentAnswers(const Program& p) {
  const WordTable& answers = TestAnswerSide(p);
  std::vector<std::string> found;
  for (int slot = 1; slot <= p.record.PairCount && found.size() < 4; ++slot) {
    const std::string& text = answers[static_cast<std::size_t>(slot)];
    if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
  }
  return found;
}

// Fewer than four different texts: each one once, the right one at a drawn
// position among them, the others in load order, the remaining rows empty.
void OfferEveryDifferentAnswer(Program& p, std::vector<std::string> texts) {
  ExamState& e = p.exam;
  texts.erase(std::remove(texts.begin(), texts.end(), e.CorrectAnswer), texts.end());
  e.ChoiceCount = static_cast<int>(texts.size()) + 1;
  e.RightChoice = p.random.Draw(e.ChoiceCount);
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
  grid.SetColour(7, 1);
  WriteAt(grid, 6, 60, "trabajando...");
  LineBox(grid, 6, 58, 15);
  UsePanelTextColour(p);
}

void DrawQuestion(Program& p) {
  ExamState& e = p.exam;
  p.screen.SetBackground(1);
  p.screen.Clear();
  const bool multipleChoice = e.MultipleChoiceMode == 1;
  for (bool first = true;; first = false) {
    e.DrawRange = DrawRangeFor(p);
    e.CurrentPair = p.random.Draw(e.DrawRange);
    if (multipleChoice) e.RightChoice = p.random.Draw(4);
    BusyNotice(p);
    if (first) p.Present();  // "trabajando..." is seen while the draw runs
    if (MayBeAsked(p, e.CurrentPair)) break;
  }
  e.CorrectAnswer = AnswerTable(p)[static_cast<std::size_t>(e.CurrentPair)];
  if (multipleChoice) BuildChoices(p);
}

void BuildChoices(Program& p) {
  ExamState& e = p.exam;
  std::vector<std::string> different = FirstDifferentAnswers(p);
  if (different.size() < 4) {
    // The draw below could never find three texts different from the right
    // one and from each other: offer what there is.
    OfferEveryDifferentAnswer(p, std::move(different));
    return;
  }
  e.ChoiceCount = 4;
  const WordTable& answers = TestAnswerSide(p);
  do {
    e.Choices[static_cast<std::size_t>(e.RightChoice)] = e.CorrectAnswer;
    for (int slot = 1; slot <= 4; ++slot) {
      if (slot == e.RightChoice) continue;
      int j = p.random.Draw(p.record.PairCount);
      e.Choices[static_cast<std::size_t>(slot)] = answers[static_cast<std::size_t>(j)];
    }
  } while (!PairwiseDifferent(e.Choices));
}

}  // namespace lexi
