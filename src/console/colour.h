#pragma once
// The 16 text-mode colours, in the display adapter's order: the eight dark
// ones, then their bright versions. Backgrounds use the first eight.

#include <cstdint>

namespace lexi {

enum class Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

// The colour's number in that order, as a grid cell stores it (0 to 15).
constexpr std::uint8_t ColourCode(Colour colour) { return static_cast<std::uint8_t>(colour); }

}  // namespace lexi
