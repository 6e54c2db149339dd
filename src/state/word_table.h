#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lexi {

// 201 text slots, 0 to 200; slots 1 to 200 are used. Every list and test
// table is one.
using WordTable = std::array<std::string, 201>;
// 201 signed 16-bit slots, 0 to 200 (result and pending tables).
using MarkTable = std::array<std::int16_t, 201>;

inline constexpr int kMaxPairs = 200;

}  // namespace lexi
