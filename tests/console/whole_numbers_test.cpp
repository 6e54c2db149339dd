// Rounding down and oddness without the maths library, against the maths
// library itself over the values where a hand-made floor goes wrong: signs,
// halves, values just beside a whole number, the edge where every value is
// whole, and what is not a number at all.
#include "console/whole_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace lexi {
namespace {

template <typename Real>
std::vector<Real> HardValues() {
  // The smallest power of two from which the type has no fractions left: 2^52 for a double with 53
  // digits. Its neighbour towards zero is 2^52 - 0.5, the largest value that still has something
  // to round down.
  const Real wholeFrom = std::ldexp(Real(1), std::numeric_limits<Real>::digits - 1);
  std::vector<Real> values = {Real(0),
                              -Real(0),
                              Real(0.5),
                              Real(-0.5),
                              Real(1),
                              Real(-1),
                              Real(2.999),
                              Real(-2.999),
                              Real(7),
                              Real(-7),
                              std::numeric_limits<Real>::denorm_min(),
                              -std::numeric_limits<Real>::denorm_min(),
                              std::numeric_limits<Real>::max(),
                              std::numeric_limits<Real>::lowest(),
                              std::numeric_limits<Real>::infinity(),
                              -std::numeric_limits<Real>::infinity(),
                              wholeFrom,
                              -wholeFrom,
                              std::nextafter(wholeFrom, Real(0)),
                              -std::nextafter(wholeFrom, Real(0)),
                              Real(86399.999999)};
  // Steps to the closest value on each side, where adding or subtracting a tolerance would show.
  // Just below 42 the floor is 41 and just above it is 42; just below -3 it is -4, where cutting
  // off the fraction would give -3.
  for (Real whole : {Real(1), Real(42), Real(1e9), Real(-3), Real(-1e12)}) {
    values.push_back(std::nextafter(whole, whole + 1));
    values.push_back(std::nextafter(whole, whole - 1));
  }
  return values;
}

template <typename Real>
void ExpectSameFloorAsTheMathsLibrary() {
  for (Real value : HardValues<Real>()) {
    const Real expected = std::floor(value);
    const Real got = FloorOf(value);
    EXPECT_EQ(got, expected) << static_cast<long double>(value);
    // Zero and minus zero compare equal, so the line above cannot tell them apart. The floor of
    // -0.0 is -0.0, and only the sign bit shows whether it was kept.
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << static_cast<long double>(value);
  }
  // NaN is unequal even to itself, so it cannot go through the loop's EXPECT_EQ and is checked
  // apart.
  EXPECT_TRUE(std::isnan(FloorOf(std::numeric_limits<Real>::quiet_NaN())));
}

TEST(WholeNumbers, FloorOfADoubleIsTheMathsLibrarys) { ExpectSameFloorAsTheMathsLibrary<double>(); }

TEST(WholeNumbers, FloorOfALongDoubleIsTheMathsLibrarys) {
  ExpectSameFloorAsTheMathsLibrary<long double>();
}

TEST(WholeNumbers, OddnessOfAWholeDoubleIsTheRemainderOfTwo) {
  // 9007199254740991 is 2^53 - 1, the largest odd number a double holds; from 2^53 on every double
  // is even. 1e15 + 1 lies below that edge, so it is exact and odd.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                2.0,
                                -3.0,
                                1e15 + 1,
                                -(1e15 + 1),
                                9007199254740991.0,
                                -9007199254740991.0,
                                9007199254740992.0,
                                1e300,
                                -1e300,
                                DBL_MAX};
  for (double value : values) {
    // fmod keeps the sign of its first argument, so -3.0 leaves -1.0. Comparing with zero instead
    // of 1.0 makes negative odd numbers count as odd.
    EXPECT_EQ(IsOddWhole(value), std::fmod(value, 2.0) != 0.0) << value;
  }
}

}  // namespace
}  // namespace lexi
