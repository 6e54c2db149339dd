#pragma once
// Numbers typed or stored as text: list numbers at the prompts, the printer
// code in PRINTER.DTA.

#include <string_view>

namespace lexi {

// The leading decimal value of a text (blanks before it skipped), 0 if none.
double TextToNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour.
long RoundHalfEven(double value);

}  // namespace lexi
