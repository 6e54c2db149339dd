#include "console/whole_numbers.h"

namespace lexi {

namespace {

// Below `wholeFrom` (2^52 for double, 2^63 for the x87 long double) a value
// fits a long long and may have a fraction; from there on every value is
// whole. Truncating toward zero and stepping down once gives the floor.
template <typename Real>
Real FloorBelow(Real value, Real wholeFrom) {
  if (!(value > -wholeFrom && value < wholeFrom) || value == 0) return value;
  const Real truncated = static_cast<Real>(static_cast<long long>(value));
  return truncated > value ? truncated - 1 : truncated;
}

}  // namespace

double FloorOf(double value) { return FloorBelow(value, 4503599627370496.0); }

long double FloorOf(long double value) { return FloorBelow(value, 9223372036854775808.0L); }

bool IsOddWhole(double value) {
  constexpr double kAllEvenFrom = 9007199254740992.0;  // 2^53
  return value > -kAllEvenFrom && value < kAllEvenFrom && static_cast<long long>(value) % 2 != 0;
}

}  // namespace lexi
