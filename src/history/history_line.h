#pragma once
// One line of the answer history: a tab-separated record of one answer, in
// UTF-8, ending in a line feed. The file begins with a line naming the
// columns:
//
//   time  direction  result  english  spanish  list  folder
//
// time is UTC as 2026-12-21T08:15:02Z, direction en-es or es-en, result right
// or wrong. A backslash, tab, line feed or carriage return inside a text is
// written as \\, \t, \n or \r. Columns added later go after these seven;
// readers ignore them. An eighth column holding "drill" marks an answer of
// a drill of the day's misses (`review --again`): the schedule, the figures
// and the class tables leave such answers out, so a drill never moves a
// pair; a line without it is an ordinary answer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::history {

inline constexpr std::string_view kHeaderLine =
    "time\tdirection\tresult\tenglish\tspanish\tlist\tfolder\n";
inline constexpr std::size_t kColumnCount = 7;

// Seconds since 1970-01-01 UTC.
using UnixTime = std::int64_t;

// One answer as it is written: texts in UTF-8.
struct AnswerLine {
  UnixTime time = 0;
  bool englishToSpanish = true;
  bool right = false;
  std::string_view english;
  std::string_view spanish;
  std::string_view list;    // the list file's name, esl7.DAT
  std::string_view folder;  // the lists' folder, absolute
  bool drill = false;       // written as the eighth column
};

// "2026-12-21T08:15:02Z".
std::string UtcTimeText(UnixTime time);
// The time of such a text; nothing for anything else (other forms, a day
// or an hour out of range).
std::optional<UnixTime> ParseUtcTime(std::string_view text);

// Appends `text` with its backslashes, tabs and line ends escaped.
void AppendEscaped(std::string& out, std::string_view text);
// The line of one answer, line feed included.
std::string FormatAnswerLine(const AnswerLine& answer);

// An answer read back: texts unescaped, in buffers of the reader's that the
// next line reuses.
struct ReadAnswer {
  UnixTime time = 0;
  bool englishToSpanish = true;
  bool right = false;
  std::string_view english;
  std::string_view spanish;
  bool drill = false;
};

// Where a line's texts are unescaped into (kept between lines, so reading
// allocates only while the longest text grows).
struct LineBuffers {
  std::string english;
  std::string spanish;
};

enum class LineKind { Answer, Header, Damaged };

// Reads one line without its line feed: an answer, the header line (which
// may stand anywhere: two sessions can each begin an empty file), or a
// damaged line (too few columns, a bad time, direction or result, a bad
// escape).
LineKind ParseLine(std::string_view line, LineBuffers& buffers, ReadAnswer& answer);

// Days since 1970-01-01 of a calendar date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace lexi::history
