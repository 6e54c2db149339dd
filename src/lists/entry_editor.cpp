/*
 * Runs the screens on which a pair is typed, checked for length and confirmed. EntryFields fills
 * CurrentEnglish and CurrentSpanish through RunField, and SaveConfirm then appends the pair to the
 * open list file or, while a list is being changed, hands it to ReplacementStep. Each screen
 * function returns the next screen instead of calling it, so the texts and the cursor position
 * live in the shell state between steps.
 */
#include "lists/entry_editor.h"

#include <optional>
#include <string>

#include "console/cp437.h"
#include "files/files.h"
#include "lists/change_list.h"
#include "lists/entry_characters.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

enum class FieldEnd { Complete, TooLong, Escape };

enum class FieldKind { English, Spanish };

// Function keys are tried first and for Spanish alone, so in the English field they are ignored.
// After that a key counts only if it is a single byte in the field's character set.
std::optional<std::uint8_t> AcceptedLetter(const Key& k, FieldKind kind) {
  if (kind == FieldKind::Spanish) {
    if (std::optional<std::uint8_t> letter = FunctionKeyLetter(k)) return letter;
  }
  if (k.size() != 1) return std::nullopt;
  auto ch = static_cast<std::uint8_t>(k[0]);
  bool accepted = kind == FieldKind::English ? IsEnglishCharacter(ch) : IsSpanishCharacter(ch);
  return accepted ? std::optional<std::uint8_t>(ch) : std::nullopt;
}

// The field's keys, the echo at (CursorRow, CursorColumn) included. The
// length test comes before each key, so a 33rd character is still shown
// before the field ends.
FieldEnd RunField(Program& p, std::string& text, FieldKind kind) {
  Grid& grid = p.screen;
  ShellState& shell = p.shell;
  for (;;) {
    if (text.size() > kMaxTextLength) return FieldEnd::TooLong;
    Key k = p.WaitKey();
    if (k == kEnterKey) {
      // Enter on an empty text does nothing, so a completed field holds at least one character.
      if (!text.empty()) return FieldEnd::Complete;
    } else if (k == kBackspaceKey) {
      // Keeps pop_back off an empty string and the cursor from moving left of the field's start.
      if (text.empty()) continue;
      grid.Locate(shell.CursorRow, shell.CursorColumn - 1);
      grid.WriteLine(" ");
      --shell.CursorColumn;
      grid.Locate(shell.CursorRow, shell.CursorColumn);
      // One byte is one character and one column here, so removing a byte matches the single cell
      // blanked above.
      text.pop_back();
    } else if (k == kEscKey) {
      return FieldEnd::Escape;
    } else if (std::optional<std::uint8_t> letter = AcceptedLetter(k, kind)) {
      grid.Locate(shell.CursorRow, shell.CursorColumn, true);
      grid.WriteChar(*letter);
      text.push_back(static_cast<char>(*letter));
      // The position is read back from the grid after the write, so that the next echo or
      // Backspace starts from where the cursor really is.
      shell.CursorRow = grid.CursorRow();
      shell.CursorColumn = grid.CursorColumn();
    }
  }
}

// The question, its underline and an empty text with the cursor at its start.
void OpenField(Program& p, int questionRow, const std::string& question, std::string& text) {
  Grid& grid = p.screen;
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WriteAt(grid, questionRow, 6, question);
  RepeatAt(grid, questionRow + 3, 40, glyph::kLineHorizontal, 33);
  UsePanelTextColour(p);
  text.clear();
  p.shell.CursorRow = questionRow + 2;
  p.shell.CursorColumn = 40;
  grid.Locate(questionRow + 2, 40, true);
}

void TaskTitle(Program& p) {
  Grid& grid = p.screen;
  const std::string& name = p.lists.ListFileName;
  const std::string& choice = p.shell.MenuChoice;
  grid.SetColour(Colour::Black, Colour::Cyan);
  if (choice == "1") {
    WriteLineAt(grid, 2, 29, "Está creando "_cp + name);
  } else if (choice == "2") {
    ChangingTitle(p);
  } else if (choice == "3") {
    WriteAt(grid, 2, 22, "  Está acrecentando  "_cp + name);
  }
}

}  // namespace

void ChangingTitle(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::Black, Colour::Cyan);
  WriteLineAt(grid, 2, 26, "  Está cambiando   "_cp + p.lists.ListFileName);
}

Screen EntryScreen(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::Black, Colour::Cyan);
  WriteAt(grid, 24, 1, p.shell.BlankLine);
  // Comes before the hint on row 24, because for choice "2" the title clears the whole screen and
  // would wipe it.
  TaskTitle(p);
  grid.SetColour(Colour::Black, Colour::Cyan);
  WriteAt(grid, 24, 19, "  <Esc> = guardar fijero y ir al menú major"_cp);
  grid.SetForeground(Colour::White);
  return EntryFields(p);
}

// Shared by EntryScreen and ReplacementEntry. It leaves row 24 alone until the English text is
// complete, so the line its caller wrote there stays up for the first field.
Screen EntryFields(Program& p) {
  Grid& grid = p.screen;
  for (int row = 5; row <= 22; ++row) {
    grid.Locate(row, 2);
    grid.WriteBlanks(77);
  }
  DrawFrame(grid, 3, 19, 3, 76);
  OpenField(p, 6, "Escriba la palabra o expresión inglésa:"_cp, p.shell.CurrentEnglish);
  switch (RunField(p, p.shell.CurrentEnglish, FieldKind::English)) {
    case FieldEnd::TooLong: return TooLongPanel;
    case FieldEnd::Escape: return FileMenu;
    case FieldEnd::Complete: break;
  }
  // Replaces the caller's bottom line now, as the function keys start to work with the Spanish
  // field.
  AccentKeyLegend(p);
  OpenField(p, 12, "Escriba la palabra o expresión español:"_cp, p.shell.CurrentSpanish);
  switch (RunField(p, p.shell.CurrentSpanish, FieldKind::Spanish)) {
    case FieldEnd::TooLong: return TooLongPanel;
    // Esc in the second field starts the pair over, since OpenField empties each text; in the
    // first field it leaves for the menu.
    case FieldEnd::Escape: return EntryScreen;
    case FieldEnd::Complete: break;
  }
  return SaveConfirm;
}

// Goes back to the screen that fits the task, so a text that was too long while changing a list
// returns to the replacement entry. Both texts are typed again.
Screen EntryDispatch(Program& p) {
  return p.shell.ListOperation == ListTask::Change ? Screen(ReplacementEntry) : Screen(EntryScreen);
}

Screen TooLongPanel(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::Black, Colour::Cyan);
  DrawFrame(grid, 9, 13, 9, 70);
  grid.SetColour(Colour::White, Colour::Blue);
  WriteAt(grid, 11, 17, "Una expresión no puede ser más de 32 carácter."_cp);
  grid.SetColour(Colour::Black, Colour::Cyan);
  WriteAt(grid, 24, 26, "Empuje <Enter> para continuar.");
  grid.SetForeground(Colour::White);
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEnterKey) {
      grid.Clear();
      return EntryDispatch;
    }
    if (k == kEscKey) return FileMenu;
  }
}

Screen SaveConfirm(Program& p) {
  Grid& grid = p.screen;
  PairBoxes(p);
  grid.Locate(14, 32);
  grid.WriteChar(168);  // ¿
  grid.WriteLine("O.K. para guardar?   ");
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  LineBox(grid, 14, 30, 21);
  grid.SetColour(Colour::Black, Colour::Cyan);
  grid.Locate(24, 1);
  grid.WriteBlanks(79);
  WriteAt(grid, 24, 22, "Empuje <Enter> para si o <N> para no.");
  grid.SetForeground(Colour::White);
  grid.ShowCursor(false);
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEnterKey) {
      // Must come before the append: while changing, the pair is kept in memory, and
      // WriteEditedList writes it later with the rest of the list.
      if (p.shell.ListOperation == ListTask::Change) return ReplacementStep;
      AppendRecord(p.files, kListFile, p.shell.CurrentEnglish, p.shell.CurrentSpanish);
      // A confirmed pair is kept even if the terminal is closed right after.
      p.files.Sync(kListFile);
      // Back to an empty entry, so pairs can be added one after another until Esc.
      return EntryScreen;
    }
    if (k == "N" || k == "n") return EntryScreen;
    if (k == kEscKey) return FileMenu;
  }
}

}  // namespace lexi
