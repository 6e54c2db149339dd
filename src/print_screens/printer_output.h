#pragma once
// What every printout sends for the printer type: the set-up sequence, the
// accent translation for plain printers, and the ending sequence.

#include <string>
#include <string_view>

#include "print_service/printer.h"

namespace lexi {

class Program;

// Each routine works on a printer port and a printer type alone (the command
// line prints through them too); the Program forms use the program's port
// and PrinterType.

// The set-up sequence of the printer type: ESC 6 for the IBM-symbol printers
// (and any type below 4), ESC ( 1 0 U for the laser printer, nothing above 4.
void PrintJobOpening(PrinterPort& printer, int printerType);
void PrintJobOpening(Program& p);
// á é í ó ú ñ ü ¿ become a e i o u n u ?; same length. Capitals and ¡ stay.
std::string PlainLetters(std::string_view text);
// Sends the ending sequence and ends the print job.
void PrintJobEnding(PrinterPort& printer, int printerType);
void PrintJobEnding(Program& p);

// A Spanish text as it goes to the printer: plain letters for type 3 (a
// printer without the IBM symbols), unchanged for every other type.
std::string PrintedSpanish(int printerType, std::string_view spanish);
std::string PrintedSpanish(const Program& p, std::string_view spanish);
// The first text, dots up to `width` characters, the second text: the pair
// line of the list printout, the list view and the results report.
std::string PairLine(std::string_view first, std::string_view second, int width);

}  // namespace lexi
