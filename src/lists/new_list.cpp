/*
 * Takes a list from its chosen number to the entry screen, either as a new file or as an existing
 * one to extend. Both paths end with the list open as kListFile and return EntryDispatch; the file
 * stays open while pairs are typed, and FileMenu closes it. ListFileName must be set before
 * CreateListFile runs.
 */
#include "lists/new_list.h"

#include "console/cp437.h"
#include "files/files.h"
#include "lists/entry_editor.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "lists/list_number_prompt.h"
#include "shell/error_trap.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

static constexpr const char* kScratchName = "dummy";

Screen NewListConfirm(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 6, 15, 12, 68);
  UsePanelTextColour(p);
  grid.Locate(9, 25, false);
  grid.Write("El fichero llamará  "_cp + p.lists.ListFileName);
  WriteLineAt(grid, 12, 35, "Es eso O.K.?");
  grid.SetColour(Colour::Black, Colour::Cyan);
  WriteAt(grid, 24, 24, "Empuje <Enter> para si o <N> para no. ");
  grid.SetForeground(Colour::White);
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEnterKey) return CreateListFile;
    if (k == "N" || k == "n") return NewListPrompt;
    if (k == kEscKey) return FileMenu;
  }
}

Screen CreateListFile(Program& p) {
  WorkingFolder& files = p.files;
  const std::string& name = p.lists.ListFileName;
  // Never written through a link: only a file of this folder is emptied.
  files.Open(kListFile, kScratchName, FileMode::OutputHere);
  // Frees the file number, which is opened again below for the list itself.
  files.CloseAll();
  // The rename refuses an existing name, which tells whether the list exists.
  try {
    files.Rename(kScratchName, name);
  } catch (const ErrorRaised& failure) {
    // Other failures of the rename are passed on; just an existing name is put to the user.
    if (failure.number() != error::kFileExists) throw;
    TrapOutcome outcome = ShowErrorPanel(p, error::kFileExists);
    // If the user chooses to continue, control falls through to the Output open, which starts the
    // existing list afresh.
    if (!outcome.continueAfter) return outcome.resume;
  }
  files.Open(kListFile, name, FileMode::Output);
  p.screen.Clear();
  return EntryDispatch;
}

Screen AddChosenList(Program& p) {
  WorkingFolder& files = p.files;
  Grid& grid = p.screen;
  ListsState& lists = p.lists;
  lists.ListFileName = ListFileNameFromText(lists.ListNumberText);
  // Opening for reading first makes a missing list fail here, before the Append open is reached.
  files.Open(kListFile, lists.ListFileName, FileMode::Input);
  files.CloseAll();
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 9, 11, 30, 49);
  UsePanelTextColour(p);
  grid.Locate(10, 34, false);
  grid.WriteLine("cargando...");
  files.Open(kListFile, lists.ListFileName, FileMode::Append);
  WriteLineAt(grid, 10, 1, p.shell.BlankLine);
  grid.Clear();
  return EntryDispatch;
}

}  // namespace lexi
