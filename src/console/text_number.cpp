// Leading decimal values of texts, and rounding them to whole numbers.
#include "console/text_number.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>

#include "console/ascii.h"
#include "console/whole_numbers.h"

namespace lexi {

namespace {

std::string_view LeadingDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

locale_t CNumbers() {
  static const locale_t numbers = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return numbers;
}

}  // namespace

double TextToNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view whole = LeadingDigits(text, at);
  std::string_view fraction;
  if (at < text.size() && text[at] == '.') fraction = LeadingDigits(text, ++at);
  if (whole.empty() && fraction.empty()) return 0.0;
  // Parsed in the C locale, not the user's, which may use a comma as its
  // decimal point.
  std::string plain = whole.empty() ? "0" : std::string(whole);
  if (!fraction.empty()) plain += "." + std::string(fraction);
  // strtod_l rounds as std::from_chars does, overflows to HUGE_VAL and
  // underflows to 0 or the nearest subnormal, and needs nothing of the maths
  // library (std::from_chars pulls it in for the rounding mode).
  const double value = strtod_l(plain.c_str(), nullptr, CNumbers());
  return negative ? -value : value;
}

long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double rounded = FloorOf(value);
  const double excess = value - rounded;
  if (excess > 0.5 || (excess == 0.5 && IsOddWhole(rounded))) rounded += 1.0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (rounded >= kLimit) return LONG_MAX;
  if (rounded < -kLimit) return LONG_MIN;
  return static_cast<long>(rounded);
}

}  // namespace lexi
