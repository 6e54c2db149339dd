#include "history/history_line.h"

#include <array>
#include <cstdio>

namespace lexi::history {

namespace {

constexpr std::string_view kEnglishToSpanish = "en-es";
constexpr std::string_view kSpanishToEnglish = "es-en";
constexpr std::string_view kRight = "right";
constexpr std::string_view kWrong = "wrong";
constexpr std::int64_t kSecondsPerDay = 86400;

// The digits of text[at, at + count) as a number; nothing when any is not a digit.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Undoes AppendEscaped; false on a backslash followed by anything else.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

// The text itself when it holds no escape, else its unescaped copy in `buffer`.
std::optional<std::string_view> TextOf(std::string_view field, std::string& buffer) {
  if (field.find('\\') == std::string_view::npos) return field;
  if (!Unescape(field, buffer)) return std::nullopt;
  return std::string_view(buffer);
}

// Splits `line` at tabs into the first kColumnCount fields; false when it
// has fewer.
bool SplitColumns(std::string_view line, std::array<std::string_view, kColumnCount>& fields) {
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      if (column + 1 < kColumnCount) return false;
      fields[column] = line;
      return true;
    }
    fields[column] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  return true;
}

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::string UtcTimeText(UnixTime time) {
  std::int64_t days = time / kSecondsPerDay;
  std::int64_t seconds = time % kSecondsPerDay;
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    days -= 1;
  }
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", year, month, day,
                static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

std::optional<UnixTime> ParseUtcTime(std::string_view text) {
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
  const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2),
             second = DigitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  return DaysFromCivil(*year, *month, *day) * kSecondsPerDay + *hour * 3600 + *minute * 60 +
         *second;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

std::string FormatAnswerLine(const AnswerLine& answer) {
  std::string line = UtcTimeText(answer.time);
  line += '\t';
  line += answer.englishToSpanish ? kEnglishToSpanish : kSpanishToEnglish;
  line += '\t';
  line += answer.right ? kRight : kWrong;
  for (std::string_view text : {answer.english, answer.spanish, answer.list, answer.folder}) {
    line += '\t';
    AppendEscaped(line, text);
  }
  line += '\n';
  return line;
}

LineKind ParseLine(std::string_view line, LineBuffers& buffers, ReadAnswer& answer) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::array<std::string_view, kColumnCount> fields;
  if (!SplitColumns(line, fields)) return LineKind::Damaged;
  if (fields[0] == "time" && fields[1] == "direction") return LineKind::Header;
  const std::optional<UnixTime> time = ParseUtcTime(fields[0]);
  if (!time) return LineKind::Damaged;
  if (fields[1] != kEnglishToSpanish && fields[1] != kSpanishToEnglish) return LineKind::Damaged;
  if (fields[2] != kRight && fields[2] != kWrong) return LineKind::Damaged;
  const std::optional<std::string_view> english = TextOf(fields[3], buffers.english);
  const std::optional<std::string_view> spanish = TextOf(fields[4], buffers.spanish);
  if (!english || !spanish) return LineKind::Damaged;
  answer.time = *time;
  answer.englishToSpanish = fields[1] == kEnglishToSpanish;
  answer.right = fields[2] == kRight;
  answer.english = *english;
  answer.spanish = *spanish;
  return LineKind::Answer;
}

}  // namespace lexi::history
