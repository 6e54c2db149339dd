/*
 * Paints one question's panel and takes in its answer, as a digit or as typed text. QuestionScreen
 * has to come first because it clears the screen; ShowChoices and ReadChoice then work from the
 * same ChoiceCount, while AnswerEditor works without a list. Both readers hand over through
 * GivenAnswer. Typing and erasing share the position kept in the shell's CursorRow and
 * CursorColumn.
 */
#include "exam/question_screen.h"

#include "console/cp437.h"
#include "exam/exam_tables.h"
#include "lists/entry_characters.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

void QuestionScreen(Program& p) {
  Grid& grid = p.screen;
  const bool multipleChoice = p.exam.Type == QuestionType::MultipleChoice;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 5, multipleChoice ? 22 : 18, 3, 76);
  if (multipleChoice) {
    grid.SetColour(Colour::White, Colour::Blue);
    // The divider has to meet the frame's sides at columns 3 and 76: one tee, 72 bars over columns
    // 4 to 75, then the other tee.
    grid.Locate(20, 3);
    grid.WriteChar(glyph::kDoubleTeeRight);
    for (int column = 4; column <= 75; ++column) grid.WriteChar(glyph::kDoubleHorizontal);
    grid.WriteChar(glyph::kDoubleTeeLeft);
  }
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WriteAt(grid, 8, 6, "Traduzca: ");
  const std::string& question = QuestionTable(p).At(p.exam.CurrentPair);
  UsePanelTextColour(p);
  WriteWithinRow(grid, 8, 23, question);
  grid.SetForeground(Colour::LightGreen);
  TopWordBox(grid, static_cast<int>(question.size()));
  UsePanelTextColour(p);
  p.exam.ShownQuestion = question;
}

void ShowChoices(Program& p) {
  // Stops at ChoiceCount, as the rows beyond it may be empty. A fourth choice lands on row 9 + 2 *
  // 4 = 17, above the divider on row 20.
  for (int n = 1; n <= p.exam.ChoiceCount; ++n) {
    WriteWithinRow(p.screen, 9 + 2 * n, 35,
                   "<" + std::to_string(n) + "> " + p.exam.Choices[static_cast<std::size_t>(n)]);
  }
}

bool ReadChoice(Program& p) {
  Grid& grid = p.screen;
  grid.SetForeground(Colour::LightCyan);
  WriteAt(grid, 21, 28, "¿Qué respuesta escoge?"_cp);
  UsePanelTextColour(p);
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEscKey) return false;
    // The bound follows ChoiceCount: with 3 choices '1' + 3 is '4', so a 4 is ignored and the
    // index into Choices, counted from 1, stays within what was listed.
    if (k.size() == 1 && k[0] >= '1' && k[0] < '1' + p.exam.ChoiceCount) {
      WriteAt(grid, 21, 50, k);
      p.Present();  // the chosen digit is seen while the answer is judged
      p.exam.GivenAnswer = p.exam.Choices[static_cast<std::size_t>(k[0] - '0')];
      return true;
    }
  }
}

namespace {

constexpr int kAnswerCells = 32;

// Filters by the language of the answer, not of the question. The cast to an unsigned byte keeps
// codes above 127 from turning negative.
bool AcceptedAnswerCharacter(const Program& p, const Key& k) {
  if (k.size() != 1) return false;
  auto ch = static_cast<std::uint8_t>(k[0]);
  return AskingEnglishToSpanish(p) ? IsSpanishCharacter(ch) : IsEnglishCharacter(ch);
}

// Writes a typed character at the answer's cursor and appends it.
void TypeAnswerCharacter(Program& p, std::uint8_t ch) {
  ShellState& s = p.shell;
  p.screen.Locate(s.CursorRow, s.CursorColumn, true);
  p.screen.WriteChar(ch);
  p.exam.GivenAnswer.push_back(static_cast<char>(ch));
  s.CursorRow = p.screen.CursorRow();
  s.CursorColumn = p.screen.CursorColumn();
}

// An empty answer is left alone, which keeps the cursor from moving left of column 36. Otherwise
// the cell, the cursor and GivenAnswer step back together.
void EraseLastAnswerCharacter(Program& p) {
  ShellState& s = p.shell;
  if (p.exam.GivenAnswer.empty()) return;
  WriteAt(p.screen, s.CursorRow, s.CursorColumn - 1, " ");
  s.CursorColumn -= 1;
  p.screen.Locate(s.CursorRow, s.CursorColumn);
  p.exam.GivenAnswer.pop_back();
}

}  // namespace

bool AnswerEditor(Program& p) {
  Grid& grid = p.screen;
  ShellState& s = p.shell;
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WriteLineAt(grid, 13, 12, "Escriba su respuesta:");
  RepeatAt(grid, 14, 36, glyph::kLineHorizontal, kAnswerCells);
  UsePanelTextColour(p);
  s.CursorRow = 13;
  s.CursorColumn = 36;
  grid.Locate(s.CursorRow, s.CursorColumn, true);
  p.exam.GivenAnswer.clear();
  // The length test comes before each key, so a 33rd character completes
  // the answer at once.
  while (static_cast<int>(p.exam.GivenAnswer.size()) <= kAnswerCells) {
    Key k = p.WaitKey();
    if (k == kEscKey) return false;
    if (k == kEnterKey) return true;
    if (k == kBackspaceKey) {
      EraseLastAnswerCharacter(p);
    } else if (AcceptedAnswerCharacter(p, k)) {
      TypeAnswerCharacter(p, static_cast<std::uint8_t>(k[0]));
    } else if (auto letter = FunctionKeyLetter(k); letter && AskingEnglishToSpanish(p)) {
      // These letters skip AcceptedAnswerCharacter, and are taken only while the answer is to be
      // Spanish.
      TypeAnswerCharacter(p, *letter);
    } else {
      s.CursorRow = grid.CursorRow();
      s.CursorColumn = grid.CursorColumn();
    }
  }
  // At 32 characters the loop still waits for a key, so a full line can be corrected or confirmed
  // with Enter.
  return true;
}

}  // namespace lexi
