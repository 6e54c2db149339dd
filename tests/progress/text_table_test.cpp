// The one table writer of the command line's reports: widths in characters
// from the widest header or value, titles over neighbouring columns, rows
// cut short, and tables cut into parts that fit a width.
#include <gtest/gtest.h>

#include "cli/app/text_columns.h"
#include "progress/table_check.h"

namespace lexi::cli {
namespace {

using testing::ExpectUnderHeaders;

TEST(TextTable, EachColumnAsWideAsItsWidestHeaderOrValueInCharacters) {
  // The third value is the gap before a column. Where none is given, as for `caja`, two blanks
  // come out. Widths here are 5, 6, 26 and 4: the date text sets the 26, and "1234" sets the 4
  // although its header is one character long.
  TextTable table({{"lista", Align::Left, 0},
                   {"vistos", Align::Right, 1},
                   {"caja", Align::Left},
                   {"n", Align::Right}});
  table.AddRow({"1", "12", "caja 3, toca el 2026-05-18", "7"});
  table.AddRow({"12,13", "3", "nueva", "1234"});
  EXPECT_EQ(table.Text(),
            "lista vistos  caja                           n\n"
            "1         12  caja 3, toca el 2026-05-18     7\n"
            "12,13      3  nueva                       1234\n");
  // Accented letters take two bytes each in UTF-8, so a count in bytes would pad these rows
  // wrongly. In characters "árbol" is 5 and "ééé" is 3, and with the gap of two that makes the
  // width of 10 checked below. The first column names no gap either, yet starts at the line's
  // edge.
  TextTable accents({{"año"}, {"ñ", Align::Right}});
  accents.AddRow({"árbol", "é"});
  accents.AddRow({"x", "ééé"});
  EXPECT_EQ(accents.Text(), "año      ñ\nárbol    é\nx      ééé\n");
  EXPECT_EQ(accents.Width(), 10u);
}

TEST(TextTable, MinimumWidthsGapsAndTrailingBlanksDropped) {
  // The fourth value is a minimum width: `list` is padded to 5 and `file` to 12, although
  // "esl1.DAT" needs 8. The empty last cell must leave no padding behind it, so the row ends right
  // after "esl1.DAT".
  TextTable table(
      {{"list", Align::Right, 0, 5}, {"file", Align::Left, 2, 12}, {"due", Align::Left, 1}});
  table.AddRow({"1", "esl1.DAT", ""});
  EXPECT_EQ(table.Text(),
            " list  file         due\n"
            "    1  esl1.DAT\n");
}

TEST(TextTable, AShortRowEndsWithItsLastCellWhole) {
  // The message in the short row must not widen `right`, which stays 5 wide. It starts at that
  // column's left edge, after 7 + 2 characters, although the column is right-aligned.
  TextTable table({{"learner", Align::Left, 0}, {"right", Align::Right}, {"due", Align::Right}});
  table.AddRow({"ana", "100%", "1"});
  table.AddRow({"bob", "cannot be read: Is a directory"});
  EXPECT_EQ(table.Text(),
            "learner  right  due\n"
            "ana       100%    1\n"
            "bob      cannot be read: Is a directory\n");
}

TEST(TextTable, ATitleStandsOverItsColumnsAndWidensThemWhenLonger) {
  // Neighbouring columns with the same title form one group. The first pair is 5 + 1 + 3 = 9 wide,
  // so "list 1" fits and ends where `due` ends. "the twelfth list" needs 16, so 7 more blanks go
  // before the second pair's first column.
  TextTable table({{"learner", Align::Left, 0},
                   {"right", Align::Right, 2, 0, "list 1"},
                   {"due", Align::Right, 1, 0, "list 1"},
                   {"right", Align::Right, 2, 0, "the twelfth list"},
                   {"due", Align::Right, 1, 0, "the twelfth list"}});
  table.AddRow({"ana", "50%", "2", "-", "0"});
  EXPECT_EQ(table.Text(),
            "            list 1  the twelfth list\n"
            "learner  right due         right due\n"
            "ana        50%   2             -   0\n");
}

// Lists that do not fit go to further parts that name the learners again;
// a list's two columns never part, and every line fits.
TEST(TextTable, CutIntoPartsThatFitTheWidth) {
  // The numbers force two parts. The longest name has 22 characters, `answers` adds 2 + 7 and each
  // list 2 + 5 + 1 + 3 = 11, which makes 130 in one piece. Four lists fit beside both leading
  // columns (75), and the other five fit beside the learner alone (77). Repeating `answers` as
  // well would give 86 and need a third part.
  std::vector<TextColumn> columns = {{"learner", Align::Left, 0}, {"answers", Align::Right}};
  for (int list = 1; list <= 9; ++list) {
    const std::string title = "list " + std::to_string(list);
    columns.push_back({"right", Align::Right, 2, 0, title});
    columns.push_back({"due", Align::Right, 1, 0, title});
  }
  TextTable table(columns);
  for (const char* name : {"Álvaro Núñez de Balboa", "Zoë"}) {
    std::vector<std::string> row = {name, "120"};
    for (int list = 1; list <= 9; ++list) {
      row.push_back(std::to_string(list * 11) + "%");
      row.push_back(std::to_string(list));
    }
    table.AddRow(row);
  }
  ASSERT_GT(table.Width(), 80u);
  const std::string text = table.TextWithin(80, 1);
  const std::vector<std::u32string> lines = testing::CharacterLines(text);
  // A blank line separates two parts, so the line after it starts the next one. Within a part the
  // titles come first, then the headers, then the two learners, which is why Zoë stands at start +
  // 3.
  std::vector<std::size_t> partStarts = {0};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << text;
    if (lines[i].empty()) partStarts.push_back(i + 1);
  }
  ASSERT_EQ(partStarts.size(), 2u) << text;
  EXPECT_NE(text.find("list 1"), std::string::npos);
  for (std::size_t start : partStarts) {
    EXPECT_EQ(lines[start + 3].substr(0, 3), U"Zoë") << text;
    // Headers are searched from left to right, so this checks the learner column and the first
    // list of the part.
    ExpectUnderHeaders(text, start + 1, {{"learner", false}, {"right", true}, {"due", true}});
  }
  // Every list once, all of them.
  for (int list = 1; list <= 9; ++list) {
    const std::string title = "list " + std::to_string(list);
    EXPECT_EQ(text.find(title + " "), text.rfind(title + " ")) << title;
  }
  EXPECT_EQ(table.TextWithin(1000, 1), table.Text()) << "a table that fits stays whole";
}

TEST(TsvField, QuotedWhenItHoldsAQuoteATabOrALineEnd) {
  // A field with a quote, tab or line end is wrapped in quotes and its inner quotes are doubled,
  // so one quote at the end of the text becomes three. The tab or line end itself stays as it is.
  // An empty text stays empty, without a pair of quotes, and single quotes do not count.
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"Zoë", "Zoë"},
      {"", ""},
      {"Ana \"la Rubia\"", "\"Ana \"\"la Rubia\"\"\""},
      {"a\tb", "\"a\tb\""},
      {"a\nb", "\"a\nb\""},
      {"a\rb", "\"a\rb\""},
      {"'single'", "'single'"},
  };
  for (const auto& c : cases) EXPECT_EQ(TsvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace lexi::cli
