#pragma once
// Rounding down to a whole number, and whether a whole number is odd, without
// the maths library: the programs need nothing else from it, and a shared
// library less is one less to load and relocate at every start.

namespace lexi {

// The largest whole number not above `value`, as std::floor gives it: NaN,
// infinities and zeros (with their sign) come back unchanged.
double FloorOf(double value);
long double FloorOf(long double value);

// Whether the whole number `value` is odd (every double from 2^53 on is even).
bool IsOddWhole(double value);

}  // namespace lexi
