/*
 * Runs the file menu: it cleans up after the previous task, draws the choices and turns one key
 * into the next screen. Any task can return here with files, a lock or a print job still open,
 * because the entry code closes them before it draws.
 */
#include "lists/file_menu.h"

#include "lists/list_number_prompt.h"
#include "print_screens/list_printout.h"
#include "shell/program.h"
#include "shell/screen_kit.h"
#include "start/start_up.h"

namespace lexi {

static void DrawFileMenu(Program& p) {
  DrawMenu(p, Colour::White, {5, 21, 12, 68},
           {{7, 18, "Quiere"},
            {9, 23, "<1> hacer una lista de palabras nuevas?"},
            {11, 23, "<2> cambiar una lista de palabras?"},
            {13, 23, "<3> acrecentar una lista de palabras?"},
            {15, 23, "<4> imprimir una list de palabras?"},
            {17, 23, "<5> mirar una lista de palabras?"},
            {19, 23, "<Esc> parar?"}});
  p.screen.ShowCursor(false);
}

Screen FileMenu(Program& p) {
  // Closing the files completes a list being created or extended; a list
  // locked for changing is free again for other programs.
  p.files.CloseAll();
  p.files.Unlock();
  p.printer.EndJob();
  p.shell.TestBranch = false;
  // Set before ReadPrinterSettings, so that call starts from type 1 and not from the type of an
  // earlier visit.
  p.shell.PrinterType = 1;
  ReadPrinterSettings(p);
  DrawFileMenu(p);
  for (;;) {
    Key k = p.WaitKey();
    // Stored before the key is tested; the entry screen later takes its title from it.
    p.shell.MenuChoice = k;
    if (k == "1") return NewListPrompt;
    if (k == "2") return ChangeListPrompt;
    if (k == "3") return AddListPrompt;
    if (k == "4") return PrintListScreen;
    if (k == "5") return ViewListScreen;
    if (k == kEscKey) {
      p.screen.Clear();
      return MainMenu;
    }
  }
}

}  // namespace lexi
