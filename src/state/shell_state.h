#pragma once
// Flags and texts of the program shell, shared by every screen.

#include <array>
#include <string>

#include "state/list_task.h"

namespace lexi {

struct ShellState {
  // The six accented lower-case letters spliced into Spanish screen texts:
  // á é í ó ú ñ as CP437 bytes.
  std::array<std::string, 6> AccentSet{};
  bool ColourFlag = false;                     // a colour display, not a monochrome one
  int PrinterType = 1;                         // printer code 1-4 (a file may hold any value)
  std::string BlankLine;                       // 80 blanks
  bool TestBranch = false;                     // the user came through the tests
  bool FileBranch = false;                     // the user works under the file menu
  ListTask ListOperation = ListTask::NewList;  // never View: viewing leaves it
  std::string MenuChoice;                      // the key last pressed on the file menu
  std::string CurrentEnglish;                  // the pair being typed or confirmed
  std::string CurrentSpanish;
  int CursorRow = 1;  // where the next typed character is echoed
  int CursorColumn = 1;

  // How the program ended: exit status, and the one line written to standard
  // error after the terminal is restored (empty for a normal end).
  int ExitStatus = 0;
  std::string FatalMessage;
};

}  // namespace lexi
