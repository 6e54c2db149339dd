// The history's line format: written, read back, and every kind of damage.
#include <gtest/gtest.h>

#include "history/history_line.h"

namespace lexi::history {
namespace {

TEST(HistoryLine, AnAnswerIsSevenTabSeparatedColumnsEndingInALineFeed) {
  const AnswerLine answer{1797847200, true, false, "house", "casa", "esl7.DAT", "/home/ana/inglés"};
  EXPECT_EQ(FormatAnswerLine(answer),
            "2026-12-21T10:00:00Z\ten-es\twrong\thouse\tcasa\tesl7.DAT\t/home/ana/inglés\n");
  const AnswerLine other{1797847200 + 59, false, true, "tree", "árbol", "esl4.DAT", "/x"};
  EXPECT_EQ(FormatAnswerLine(other),
            "2026-12-21T10:00:59Z\tes-en\tright\ttree\tárbol\tesl4.DAT\t/x\n");
  EXPECT_EQ(kHeaderLine, "time\tdirection\tresult\tenglish\tspanish\tlist\tfolder\n");
}

TEST(HistoryLine, TabsLineEndsAndBackslashesInTextsAreEscapedAndComeBack) {
  const std::string english = "a\tb\\c\nd\re\\t";
  const AnswerLine answer{0, true, true, english, "x", "esl1.DAT", "/a\tb"};
  const std::string line = FormatAnswerLine(answer);
  EXPECT_EQ(line,
            "1970-01-01T00:00:00Z\ten-es\tright\ta\\tb\\\\c\\nd\\re\\\\t\tx\tesl1.DAT\t/a\\tb\n");
  LineBuffers buffers;
  ReadAnswer read;
  ASSERT_EQ(ParseLine(std::string_view(line).substr(0, line.size() - 1), buffers, read),
            LineKind::Answer);
  EXPECT_EQ(read.english, english);
  EXPECT_EQ(read.spanish, "x");
  EXPECT_EQ(read.time, 0);
  EXPECT_TRUE(read.englishToSpanish);
  EXPECT_TRUE(read.right);
}

TEST(HistoryLine, UtcTimesRoundTripAndOnlyValidOnesParse) {
  for (UnixTime time : {UnixTime{0}, UnixTime{951782400} /* 2000-02-29 */, UnixTime{1797847200},
                        UnixTime{4102444799} /* 2099-12-31T23:59:59Z */}) {
    EXPECT_EQ(ParseUtcTime(UtcTimeText(time)), time) << UtcTimeText(time);
  }
  EXPECT_EQ(UtcTimeText(951782400), "2000-02-29T00:00:00Z");
  for (const char* bad :
       {"", "2026-12-21", "2026-12-21T10:00:00", "2026-12-21 10:00:00Z", "2026-13-01T00:00:00Z",
        "2026-00-01T00:00:00Z", "2026-02-29T00:00:00Z", "2026-04-31T00:00:00Z",
        "2026-12-21T24:00:00Z", "2026-12-21T10:60:00Z", "2026-12-21T10:00:61Z",
        "2026-12-2xT10:00:00Z", "+026-12-21T10:00:00Z", "2026-12-21T10:00:00Z "}) {
    EXPECT_EQ(ParseUtcTime(bad), std::nullopt) << '"' << bad << '"';
  }
  EXPECT_TRUE(ParseUtcTime("2024-02-29T23:59:59Z"));
}

TEST(HistoryLine, CivilDaysAgreeBothWays) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
  EXPECT_EQ(DaysFromCivil(2026, 12, 21), 20808);
  for (std::int64_t day = -800; day < 80000; day += 37) {
    int year = 0, month = 0, dayOfMonth = 0;
    CivilFromDays(day, year, month, dayOfMonth);
    ASSERT_EQ(DaysFromCivil(year, month, dayOfMonth), day);
  }
}

struct LineCase {
  const char* name;
  std::string line;
  LineKind kind;
};

TEST(HistoryLine, EveryKindOfLine) {
  const std::vector<LineCase> cases = {
      {"answer", "2026-12-21T10:00:00Z\tes-en\twrong\tdog\tperro\tesl1.DAT\t/l", LineKind::Answer},
      {"later_columns_ignored",
       "2026-12-21T10:00:00Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/l\tx\ty", LineKind::Answer},
      {"carriage_return_at_end", "2026-12-21T10:00:00Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/l\r",
       LineKind::Answer},
      {"empty_texts", "2026-12-21T10:00:00Z\ten-es\tright\t\t\t\t", LineKind::Answer},
      {"header", "time\tdirection\tresult\tenglish\tspanish\tlist\tfolder", LineKind::Header},
      {"empty", "", LineKind::Damaged},
      {"cut", "2026-12-21T10:00:00Z\ten-es\tright\tdo", LineKind::Damaged},
      {"six_columns", "2026-12-21T10:00:00Z\ten-es\tright\tdog\tperro\tesl1.DAT",
       LineKind::Damaged},
      {"bad_time", "2026-12-32T10:00:00Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/l",
       LineKind::Damaged},
      {"bad_direction", "2026-12-21T10:00:00Z\ten-fr\tright\tdog\tperro\tesl1.DAT\t/l",
       LineKind::Damaged},
      {"bad_result", "2026-12-21T10:00:00Z\ten-es\tRight\tdog\tperro\tesl1.DAT\t/l",
       LineKind::Damaged},
      {"bad_escape", "2026-12-21T10:00:00Z\ten-es\tright\tdo\\g\tperro\tesl1.DAT\t/l",
       LineKind::Damaged},
      {"escape_at_end", "2026-12-21T10:00:00Z\ten-es\tright\tdog\tperro\\\tesl1.DAT\t/l",
       LineKind::Damaged},
      {"binary", std::string("\0\xff\xfe\t\x01\t\x02\t\t\t\t", 12), LineKind::Damaged},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineBuffers buffers;
    ReadAnswer answer;
    EXPECT_EQ(ParseLine(c.line, buffers, answer), c.kind);
    if (c.kind == LineKind::Answer && std::string_view(c.name) != "empty_texts") {
      EXPECT_EQ(answer.english, "dog");
      EXPECT_EQ(answer.spanish, "perro");
    }
  }
}

}  // namespace
}  // namespace lexi::history
