#pragma once
// Attribute controls sent together in their shortest form: the terminal's
// strings for the reset, bold, reverse and the colours are mostly Select
// Graphic Rendition sequences (ESC [ ... m), and several of them in a row
// say the same as one sequence with all their parameters
// (ESC [ 0 ; 38;5;231 ; 48;5;19 m for three). Pure.

#include <string>
#include <string_view>
#include <vector>

namespace lexi {

// The controls of `pieces`, in their order, as one string. When every piece
// is made only of SGR sequences and character-set selections (ESC ( x,
// ESC ) x, SO, SI), the selections come first and the SGR sequences become
// one; anything else is sent as it stands.
std::string JoinAttributeControls(const std::vector<std::string_view>& pieces);

}  // namespace lexi
