#pragma once
// What every printout sends for the printer type: the set-up sequence, the
// accent translation for plain printers, and the ending sequence.

#include <string>
#include <string_view>

namespace lexi {

class Program;

void PrintJobOpening(Program& p);
// á é í ó ú ñ ü ¿ become a e i o u n u ?; same length.
std::string PlainLetters(std::string_view text);
// Sends the ending sequence and ends the print job.
void PrintJobEnding(Program& p);

}  // namespace lexi
