#pragma once
// Printing a list and viewing it on screen.

#include "print_service/printer.h"
#include "shell/screen.h"
#include "state/lists_state.h"

namespace lexi {

class Program;

// File menu choice 4: the print prompt, then the printout.
Screen PrintListScreen(Program& p);
// File menu choice 5: the view prompt, then the list 16 pairs to a page.
Screen ViewListScreen(Program& p);

// The steps after a valid number at the print and view prompts: the list is
// loaded, printed or shown, and the file menu comes next.
Screen PrintChosenList(Program& p);

// The lines of the list printout of `lists` (ListFileName, the pairs of
// ListEnglish and ListSpanish): its heading and one pair line per pair, the
// Spanish texts in plain letters for printer type 3. Between the set-up and
// the ending sequences; the command line prints a list with it too.
void PrintListLines(PrinterPort& printer, int printerType, const ListsState& lists);
Screen ViewChosenList(Program& p);

}  // namespace lexi
