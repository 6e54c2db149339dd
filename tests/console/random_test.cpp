// The random generator and the one draw the program makes from it.
#include "console/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace lexi {
namespace {

// Each call builds its own generator, so two calls with the same arguments share no state and can
// be compared to show that a seed repeats.
std::vector<float> Values(std::uint32_t seed, int count) {
  RandomGenerator random;
  random.Seed(seed);
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Next());
  return values;
}

TEST(RandomGenerator, ValuesLieInZeroToOne) {
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    for (float r : Values(seed, 2000)) {
      ASSERT_GE(r, 0.0f) << "seed " << seed;
      ASSERT_LT(r, 1.0f) << "seed " << seed;
    }
  }
}

TEST(RandomGenerator, ASeedGivesOneSequenceAndTheSixtySeedsDiffer) {
  std::set<std::vector<float>> sequences;
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    EXPECT_EQ(Values(seed, 50), Values(seed, 50)) << seed;
    sequences.insert(Values(seed, 5));
  }
  // A set drops equal vectors, so a size of 60 means no two seeds agree on all of their first five
  // values.
  EXPECT_EQ(sequences.size(), 60u);
}

TEST(RandomGenerator, ReseedingStartsTheSequenceAgain) {
  RandomGenerator random;
  random.Seed(7);
  const float first = random.Next();
  // Moves the generator on, so a Seed that did nothing would leave the next value further along
  // the sequence.
  random.Next();
  random.Seed(7);
  EXPECT_EQ(random.Next(), first);
}

TEST(RandomGenerator, DrawStaysWithinOneToNAndReachesEveryValue) {
  for (int n : {1, 2, 3, 4, 7, 10, 200, 999}) {
    for (std::uint32_t seed : {0u, 1u, 59u}) {
      RandomGenerator random;
      random.Seed(seed);
      std::set<int> seen;
      // Scales with n so that a missing value means a fault in Draw, not bad luck: n = 999 gives
      // 20080 draws, which miss a given value with a chance of about e^-20.
      for (int i = 0; i < 20 * n + 100; ++i) {
        const int value = random.Draw(n);
        ASSERT_GE(value, 1) << "n " << n;
        ASSERT_LE(value, n) << "n " << n;
        seen.insert(value);
      }
      EXPECT_EQ(static_cast<int>(seen.size()), n) << "n " << n << ", seed " << seed;
    }
  }
}

TEST(RandomGenerator, DrawIsTheFloorOfRTimesNPlusOne) {
  RandomGenerator values;
  RandomGenerator draws;
  values.Seed(23);
  draws.Seed(23);
  for (int i = 0; i < 1000; ++i) {
    const float r = values.Next();
    // The product is taken in double because the largest float below 1, times 6, rounds to 6.0f
    // and would give 7. The two generators stay in step only if Draw uses up exactly one value.
    EXPECT_EQ(draws.Draw(6), static_cast<int>(std::floor(static_cast<double>(r) * 6)) + 1) << r;
  }
}

TEST(RandomGenerator, DrawsSpreadEvenly) {
  RandomGenerator random;
  random.Seed(31);
  constexpr int kDraws = 100000;
  std::vector<int> counts(10, 0);
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.Draw(10) - 1)];
  for (int count : counts) {
    // The bounds are 9000 and 11000 around an expected 10000, about ten standard deviations each
    // way.
    EXPECT_GT(count, kDraws / 10 * 9 / 10);
    EXPECT_LT(count, kDraws / 10 * 11 / 10);
  }
}

}  // namespace
}  // namespace lexi
