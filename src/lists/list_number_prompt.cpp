/*
 * Asks for a list number and leads to the step that belongs to the task. ListNumberPrompt picks a
 * layout, draws the panel and reads keys; an empty result from the key loop means draw again, a
 * filled one is the next screen. The typed text and the cursor position live in the program state,
 * so drawing, echoing and erasing must keep them in step. Under F1 the list directory takes over
 * the screen, after which the prompt starts again with an empty entry.
 */
#include "lists/list_number_prompt.h"

#include <optional>
#include <string>

#include "console/cp437.h"
#include "files/files.h"
#include "lists/change_list.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "lists/new_list.h"
#include "print_screens/list_printout.h"
#include "print_screens/printer_output.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

struct PromptLayout {
  bool setsListOperation;  // false: ListOperation left as it was
  const char* question;
  int questionColumn;
  // Not worked out from the question, so a changed text may need a new column: the new-list
  // question has 39 characters from column 19, which puts the input at 58.
  int inputColumn;
  int panelLeft;
  Screen onValidNumber;
};

// The layouts are static, so the returned reference stays valid through all restarts of the
// prompt.
const PromptLayout& LayoutOf(ListTask task) {
  static const PromptLayout newList{
      true, "Que numero quiere llamar este fichero? ", 19, 58, 10, NewListConfirm};
  static const PromptLayout change{
      true, "Que fichero quiere cambiar?  ", 24, 55, 12, ChangeChosenList};
  static const PromptLayout add{true,         "Que fichero quiere acrecentar?  ", 23, 57, 12,
                                AddChosenList};
  static const PromptLayout print{true,           "Que fichero quiere imprimir?  ", 23, 56, 12,
                                  PrintChosenList};
  static const PromptLayout view{false, "Que fichero quiero mirar?  ", 25, 56, 12, ViewChosenList};
  switch (task) {
    case ListTask::NewList: return newList;
    case ListTask::Change: return change;
    case ListTask::Add: return add;
    case ListTask::Print: return print;
    default: return view;
  }
}

void DrawPrompt(Program& p, ListTask task, const PromptLayout& layout) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  // Sent at each drawing of the print prompt, before a number is known. Leaving the prompt goes to
  // FileMenu, which ends the job.
  if (task == ListTask::Print) PrintJobOpening(p);
  if (layout.setsListOperation) p.shell.ListOperation = task;
  DirectoryHint(p);
  DrawFrame(grid, 9, 13, layout.panelLeft, 67);
  // Has to follow DirectoryHint, which changes the colours for its own two lines.
  UsePanelTextColour(p);
  WriteAt(grid, 11, layout.questionColumn, layout.question);
  p.lists.ListNumberText.clear();
  p.shell.CursorRow = 11;
  p.shell.CursorColumn = layout.inputColumn;
  grid.Locate(11, layout.inputColumn, true);
}

// Reads the position back from the grid after writing instead of adding one, so the stored cursor
// is where the grid really stopped.
void EchoKey(Program& p, const Key& k) {
  Grid& grid = p.screen;
  grid.Locate(p.shell.CursorRow, p.shell.CursorColumn);
  grid.Write(k);
  p.lists.ListNumberText += k;
  p.shell.CursorRow = grid.CursorRow();
  p.shell.CursorColumn = grid.CursorColumn();
}

// Needs at least one typed character, since pop_back on an empty string is undefined;
// TakeListNumber tests for that first.
void EraseLastCharacter(Program& p) {
  Grid& grid = p.screen;
  grid.Locate(p.shell.CursorRow, p.shell.CursorColumn - 1);
  grid.WriteChar(' ');
  grid.Locate(p.shell.CursorRow, p.shell.CursorColumn - 1);
  --p.shell.CursorColumn;
  p.lists.ListNumberText.pop_back();
}

// Tests the value, while the file name is built from the text as typed: 007 counts as 7 but names
// esl007.DAT.
bool InListNumberRange(const std::string& text) {
  double value = TextToNumber(text);
  return value >= 1 && value <= 999;
}

// Reads keys until the prompt is left (the next screen) or must start again
// (nothing).
std::optional<Screen> TakeListNumber(Program& p, ListTask task, const PromptLayout& layout) {
  std::string& text = p.lists.ListNumberText;
  // Three characters still wait for Enter. After 1, 2, 3 the size is 3 and the loop goes on; a
  // further 4 is echoed, makes the size 4 and ends it.
  while (text.size() <= 3) {
    Key k = p.WaitKey();
    if (k == FunctionKey(1)) {
      ListDirectory(p);
      return std::nullopt;
    }
    if (k == kEscKey) return FileMenu;
    if (k == kBackspaceKey) {
      // Backspace with nothing left to erase leaves the prompt, as Esc does.
      if (text.empty()) return FileMenu;
      EraseLastCharacter(p);
    } else if (k == kEnterKey) {
      if (!InListNumberRange(text)) return std::nullopt;
      p.lists.ListFileName = ListFileNameFromText(text);
      return layout.onValidNumber;
    } else if (FirstCode(k) < 32 && task != ListTask::Print) {
      return FileMenu;
    } else {
      EchoKey(p, k);
    }
  }
  return std::nullopt;  // a fourth character wipes the entry
}

}  // namespace

Screen ListNumberPrompt(Program& p, ListTask task) {
  const PromptLayout& layout = LayoutOf(task);
  for (;;) {
    DrawPrompt(p, task, layout);
    if (std::optional<Screen> next = TakeListNumber(p, task, layout)) return *next;
  }
}

Screen NewListPrompt(Program& p) { return ListNumberPrompt(p, ListTask::NewList); }
Screen ChangeListPrompt(Program& p) { return ListNumberPrompt(p, ListTask::Change); }
Screen AddListPrompt(Program& p) { return ListNumberPrompt(p, ListTask::Add); }

// Outside the file branch only the foreground is set, so the hint keeps the background the caller
// chose. The colours set at the end stay in force for whatever is drawn next, and FileBranch is
// tested before TestBranch.
void DirectoryHint(Program& p) {
  Grid& grid = p.screen;
  const ShellState& shell = p.shell;
  if (shell.FileBranch) {
    grid.SetColour(Colour::Black, Colour::Cyan);
  } else {
    grid.SetForeground(Colour::Black);
  }
  WriteAt(grid, 23, 24, "Empuje <F1> para ver los nombres");
  WriteAt(grid, 24, 25, "del ficheros en la computadora");
  if (shell.FileBranch) {
    grid.SetColour(Colour::White, Colour::Cyan);
  } else if (shell.TestBranch && !shell.ColourFlag) {
    grid.SetColour(Colour::Black, Colour::Blue);
  } else {
    grid.SetColour(Colour::White, Colour::Blue);
  }
}

void ListDirectory(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::Black, Colour::Cyan);
  grid.Locate(3, 1);
  FolderListing listing = p.files.List(kListNamePattern);
  SortInNumberOrder(listing.names);  // esl2 before esl10
  ShowListing(grid, listing);
  // The free-space line is the one above the cursor.
  grid.Locate(grid.CursorRow() - 1, 1);
  // Relies on the cursor position ShowListing left, so nothing may move the cursor between the
  // two.
  grid.WriteBlanks(50);
  grid.LineEnd();
  WriteAt(grid, 24, 26, "Empuje <Esc> para continuar.");
  // Rows 2 and 3 are blanked after the listing is shown, so the heading replaces whatever it wrote
  // there.
  grid.Locate(2, 1);
  grid.WriteBlanks(80);
  grid.Locate(3, 1);
  grid.WriteBlanks(80);
  grid.Locate(2, 3, false);
  grid.WriteLine("Ficheros de vocabulario español in este guía de computadora son:"_cp);
  while (p.WaitKey() != kEscKey) {
  }
}

}  // namespace lexi
