/*
 * A 64-bit state is stepped and scrambled into floats and whole-number draws, so equal seeds
 * followed by equal calls repeat the same sequence.
 */
#include "console/random.h"

#include "console/whole_numbers.h"

namespace lexi {

// splitmix64: small, fast and statistically sound for this use.
static std::uint64_t NextState(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

void RandomGenerator::Seed(std::uint32_t seed) { state_ = 0x6a09e667f3bcc909ULL ^ seed; }

float RandomGenerator::Next() {
  // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
  std::uint32_t bits = static_cast<std::uint32_t>(NextState(state_) >> 40);  // 24 bits
  return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

int RandomGenerator::Draw(int n) {
  // No state is consumed here.
  if (n < 1) return 1;
  // With r = 0.5 and n = 6 this gives 3 + 1 = 4.
  int value = static_cast<int>(FloorOf(static_cast<double>(Next()) * n)) + 1;
  return value > n ? n : value;
}

}  // namespace lexi
