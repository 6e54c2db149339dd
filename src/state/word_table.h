#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lexi {

inline constexpr int kMaxPairs = 200;

// A table of slots 0 to 200, read and written by slot number; slots 1 to 200
// are used. Every list, test, result and review table is one.
template <typename T>
class SlotTable {
 public:
  T& At(int slot) { return slots_[static_cast<std::size_t>(slot)]; }
  const T& At(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  // Every slot, 0 included, set to `value`.
  void Fill(const T& value) { slots_.fill(value); }

  bool operator==(const SlotTable&) const = default;

 private:
  std::array<T, kMaxPairs + 1> slots_{};
};

// Texts: the two sides of list and test pairs, review questions and answers.
using WordTable = SlotTable<std::string>;
// Signed 16-bit marks: list numbers, results (0 not asked, 1 right, -1
// missed) and pending flags.
using MarkTable = SlotTable<std::int16_t>;

}  // namespace lexi
