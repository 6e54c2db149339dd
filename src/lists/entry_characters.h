#pragma once
// The characters a vocabulary text may hold, and the accented letters typed
// with F1 to F8. Shared by the word entry editor and the typed answers.

#include <cstdint>
#include <optional>

#include "console/keys.h"

namespace lexi {

class Program;

// Blank, ' . ; ? - ( ), A-Z, a-z.
bool IsEnglishCharacter(std::uint8_t ch);
// Blank, . ; ? - ( ), A-Z, a-z (the accented letters come from F1-F8).
bool IsSpanishCharacter(std::uint8_t ch);
// The letter of F1-F8: á é í ó ú ü ñ ¿ (CP437 160 130 161 162 163 129 164 168).
std::optional<std::uint8_t> FunctionKeyLetter(const Key& k);

// The bottom line listing F1-F8 and their letters; leaves PanelTextColour in
// force.
void AccentKeyLegend(Program& p);

}  // namespace lexi
