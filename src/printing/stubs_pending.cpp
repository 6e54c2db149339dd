// Placeholders until the printing screens are built.
#include "printing/list_printout.h"
#include "printing/printer_menu.h"
#include "printing/printer_output.h"
#include "results/missed_words_report.h"
#include "shell/program.h"
#include "shell/start_up.h"

namespace lexi {
// The screens here leave the Program untouched and give MainMenu as the Screen that follows.
Screen PrinterMenu(Program&) { return MainMenu; }
void PrintJobOpening(Program&) {}
// The result owns its characters, so it outlives the buffer behind `text`, and its length is the
// same.
std::string PlainLetters(std::string_view text) { return std::string(text); }
void PrintJobEnding(Program&) {}
Screen PrintListScreen(Program&) { return MainMenu; }
Screen ViewListScreen(Program&) { return MainMenu; }
Screen PrintChosenList(Program&) { return MainMenu; }
Screen ViewChosenList(Program&) { return MainMenu; }
Screen MissedWordsReport(Program&) { return MainMenu; }
}  // namespace lexi
