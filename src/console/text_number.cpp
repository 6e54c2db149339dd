// Leading decimal values of texts, and rounding them to whole numbers.
#include "console/text_number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "console/ascii.h"

namespace lexi {

namespace {

std::string_view LeadingDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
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
  // Parsed without the locale, which may use a comma as its decimal point.
  std::string plain = whole.empty() ? "0" : std::string(whole);
  if (!fraction.empty()) plain += "." + std::string(fraction);
  double value = 0.0;
  const auto [end, status] =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  (void)end;
  if (status == std::errc::result_out_of_range) {
    value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double rounded = std::floor(value);
  const double excess = value - rounded;
  if (excess > 0.5 || (excess == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (rounded >= kLimit) return LONG_MAX;
  if (rounded < -kLimit) return LONG_MIN;
  return static_cast<long>(rounded);
}

}  // namespace lexi
