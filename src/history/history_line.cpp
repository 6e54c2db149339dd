/*
 * Converts answers to and from the history's tab-separated lines, one answer a line, with times in
 * UTC. FormatAnswerLine writes the columns and escapes the texts, so that a tab or line feed
 * inside a word cannot split a column or a line. ParseLine goes the other way: it splits, checks
 * each column it uses, undoes the escapes and sorts the line into header, answer or damaged. The
 * calendar functions below rest on std::chrono's day count from 1970-01-01.
 */
#include "history/history_line.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace lexi::history {

namespace {

constexpr std::string_view kEnglishToSpanish = "en-es";
constexpr std::string_view kSpanishToEnglish = "es-en";
constexpr std::string_view kRight = "right";
constexpr std::string_view kWrong = "wrong";
constexpr std::string_view kDrill = "drill";

// The column after the seventh, whose text starts right after `seventh`
// within `line`; empty when there is none.
std::string_view EighthColumn(std::string_view line, std::string_view seventh) {
  // The offset comes from subtracting pointers, so `seventh` must be a view into `line` itself,
  // never into a copy.
  const std::size_t end = static_cast<std::size_t>(seventh.data() - line.data()) + seventh.size();
  // Without a tab after the seventh column, its end is the line's end, and `end + 1` would lie
  // past it.
  if (end >= line.size()) return {};
  std::string_view rest = line.substr(end + 1);
  return rest.substr(0, rest.find('\t'));
}

// The digits of text[at, at + count) as a number; nothing when any is not a digit.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  // There is no bounds check here: the caller makes sure that at + count lies within the text, as
  // ParseUtcTime does by testing the length first.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Undoes AppendEscaped; false on a backslash followed by anything else.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Stepping past the backslash here makes each pair count once: two backslashes and an n give a
    // backslash and an n, not a line feed. A lone backslash at the end is refused.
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
  // The common case copies nothing. The result points into the line or into `buffer`, so both must
  // outlive it.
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
      // Only the last wanted column may end without a tab. When a tab does follow it, the loop
      // ends normally and what comes after is left for EighthColumn.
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

// 1970-01-01 is day 0 and 1969-12-31 is day -1. A day past the month's end runs on into the next
// one: 30 February 2023 counts as 2 March.
std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  year = static_cast<int>(date.year());
  month = static_cast<int>(static_cast<unsigned>(date.month()));
  day = static_cast<int>(static_cast<unsigned>(date.day()));
}

std::string UtcTimeText(UnixTime time) {
  const std::chrono::sys_seconds instant{std::chrono::seconds{time}};
  // Rounds down, not towards zero, so times before 1970 keep a clock that is not negative: -1
  // gives midnight of 1969-12-31 and 23:59:59.
  const std::chrono::sys_days midnight = std::chrono::floor<std::chrono::days>(instant);
  const std::chrono::year_month_day date{midnight};
  const std::chrono::hh_mm_ss clock{instant - midnight};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<UnixTime> ParseUtcTime(std::string_view text) {
  // The length is tested first, which keeps every index used here and in DigitsAt within the text.
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
  const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2),
             second = DigitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // date.ok() refuses days such as 30 February, which the conversion below would carry into March.
  // Second 60 is let through for leap seconds: 23:59:60 becomes 00:00:00 of the next day.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  const std::chrono::sys_seconds instant = std::chrono::sys_days{date} + std::chrono::hours{*hour} +
                                           std::chrono::minutes{*minute} +
                                           std::chrono::seconds{*second};
  return instant.time_since_epoch().count();
}

// The backslash is escaped as well, or a text holding a real backslash and t would come back from
// Unescape as a tab.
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
  // The eighth column is written only for a drill; ParseLine reads its absence as false.
  if (answer.drill) {
    line += '\t';
    line += kDrill;
  }
  line += '\n';
  return line;
}

// Expects the line without its line feed, which would otherwise stay in the last column and keep
// "drill" from matching. A carriage return at the end is dropped.
LineKind ParseLine(std::string_view line, LineBuffers& buffers, ReadAnswer& answer) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::array<std::string_view, kColumnCount> fields;
  if (!SplitColumns(line, fields)) return LineKind::Damaged;
  // Tested before the time is parsed, since the word "time" is no timestamp and the header would
  // count as damaged.
  if (fields[0] == "time" && fields[1] == "direction") return LineKind::Header;
  const std::optional<UnixTime> time = ParseUtcTime(fields[0]);
  if (!time) return LineKind::Damaged;
  if (fields[1] != kEnglishToSpanish && fields[1] != kSpanishToEnglish) return LineKind::Damaged;
  if (fields[2] != kRight && fields[2] != kWrong) return LineKind::Damaged;
  // Each text has its own buffer because both views are in use together. The list and folder
  // columns are not unescaped, so a bad escape there does not make the line damaged.
  const std::optional<std::string_view> english = TextOf(fields[3], buffers.english);
  const std::optional<std::string_view> spanish = TextOf(fields[4], buffers.spanish);
  if (!english || !spanish) return LineKind::Damaged;
  // From here on nothing can fail, so `answer` is left untouched for a header or a damaged line.
  answer.time = *time;
  answer.englishToSpanish = fields[1] == kEnglishToSpanish;
  answer.right = fields[2] == kRight;
  answer.english = *english;
  answer.spanish = *spanish;
  answer.drill = EighthColumn(line, fields[kColumnCount - 1]) == kDrill;
  return LineKind::Answer;
}

}  // namespace lexi::history
