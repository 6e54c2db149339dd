#pragma once
// The program's one random generator: seedable, single-precision values
// uniform in [0, 1).

#include <cstdint>

namespace lexi {

class RandomGenerator {
 public:
  void Seed(std::uint32_t seed);
  // Next value r with 0 <= r < 1 (24 random bits).
  float Next();
  // floor(r * n) + 1, always within 1..n for n >= 1.
  int Draw(int n);

 private:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace lexi
