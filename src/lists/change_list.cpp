#include "lists/change_list.h"

#include <algorithm>
#include <string>

#include "console/cp437.h"
#include "files/files.h"
#include "lists/entry_editor.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

Screen NextPair(Program& p) {
  ListsState& lists = p.lists;
  ++lists.ChangeIndex;
  return lists.ChangeIndex > lists.ListCount ? Screen(WriteEditedList) : Screen(PairReview);
}

void KeepPair(ListsState& lists, const std::string& english, const std::string& spanish) {
  ++lists.KeptCount;
  lists.EditedEnglish.At(lists.KeptCount) = english;
  lists.EditedSpanish.At(lists.KeptCount) = spanish;
}

// A text read from a file may be longer than the editor allows; it is shown
// as it is, cut at the screen's right edge.
void WriteLoadedText(Grid& grid, int row, int column, const std::string& text) {
  grid.Locate(row, column);
  grid.WriteLineWithinRow(text);
}

void DrawPairReview(Program& p) {
  Grid& grid = p.screen;
  ListsState& lists = p.lists;
  ChangingTitle(p);
  DrawFrame(grid, 4, 19, 5, 73);
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WriteAt(grid, 8, 15, "englés:   "_cp);
  UsePanelTextColour(p);
  WriteLoadedText(grid, 8, 25, lists.ListEnglish.At(lists.ChangeIndex));
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WriteAt(grid, 12, 15, "español:   "_cp);
  UsePanelTextColour(p);
  WriteLoadedText(grid, 12, 26, lists.ListSpanish.At(lists.ChangeIndex));
  grid.SetColour(Colour::Black, Colour::Cyan);
  WriteLineAt(grid, 23, 20, "<G> = guardar  <S> = suprimer  <C> = cambiar");
  WriteAt(grid, 24, 25, "<A> = acabado   <Esc> = menú major"_cp);
}

}  // namespace

Screen ChangeChosenList(Program& p) {
  LoadList(p, ListUse::Change);
  ClearScreen(p.screen, Colour::White, Colour::Cyan);
  p.lists.ChangeIndex = 0;
  p.lists.KeptCount = 0;
  return NextPair(p);
}

Screen PairReview(Program& p) {
  ListsState& lists = p.lists;
  DrawPairReview(p);
  for (;;) {
    Key k = p.WaitKey();
    if (k == "G" || k == "g") {
      KeepPair(lists, lists.ListEnglish.At(lists.ChangeIndex),
               lists.ListSpanish.At(lists.ChangeIndex));
      p.screen.Clear();
      return NextPair(p);
    }
    if (k == "S" || k == "s") {
      p.screen.Clear();
      return NextPair(p);
    }
    if (k == "C" || k == "c") {
      p.screen.Clear();
      p.shell.ListOperation = ListTask::Change;
      return ReplacementEntry;
    }
    if (k == "A" || k == "a") return WriteEditedList;
    if (k == kEscKey) return FileMenu;
  }
}

Screen ReplacementEntry(Program& p) {
  Grid& grid = p.screen;
  ChangingTitle(p);
  grid.SetForeground(Colour::Black);
  WriteAt(grid, 24, 20, "Type in the replacement word or phrase.");
  grid.SetForeground(Colour::White);
  return EntryFields(p);
}

Screen ReplacementStep(Program& p) {
  KeepPair(p.lists, p.shell.CurrentEnglish, p.shell.CurrentSpanish);
  p.screen.Clear();
  return NextPair(p);
}

Screen WriteEditedList(Program& p) {
  Grid& grid = p.screen;
  ListsState& lists = p.lists;
  WorkingFolder& files = p.files;
  grid.SetBackground(Colour::Cyan);
  grid.Clear();
  DrawFrame(grid, 8, 17, 8, 72);
  UsePanelTextColour(p);
  WriteLineAt(grid, 11, 15, "An edited file called " + lists.ListFileName + " is being created.");
  // The new list goes to a scratch file that replaces the old one only when
  // complete, so a failed write leaves the old list as it was. The list has
  // been locked since it was loaded, so no pair another program adds is
  // lost under the replacement.
  files.Open(kListFile, lists.ListFileName, FileMode::Replace);
  for (int i = 1; i <= lists.KeptCount; ++i)
    AppendRecord(files, kListFile, lists.EditedEnglish.At(i), lists.EditedSpanish.At(i));
  for (int i = lists.ChangeIndex; i <= lists.ListCount; ++i)
    AppendRecord(files, kListFile, lists.ListEnglish.At(i), lists.ListSpanish.At(i));
  files.CloseAll();
  WriteLineAt(grid, 14, 20, "Press <Enter> to return to the main menu.");
  while (p.WaitKey() != kEnterKey) {
  }
  return FileMenu;
}

}  // namespace lexi
