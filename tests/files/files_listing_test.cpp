// The wildcard listing, its screen layout and the number conversions.
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/files_rig.h"
#include "support/harness.h"
#include "support/spanish_locale.h"

namespace lexi {
namespace {

using namespace file_tests;

// --- Wildcards -------------------------------------------------------------

struct WildcardCase {
  // Name and pattern are handed to MatchesWildcard in this order, name first; swapping them would
  // make the star an ordinary part of the name.
  const char* name;
  const char* pattern;
  bool matches;
};

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchWithoutRegardToCase) {
  EXPECT_EQ(MatchesWildcard(GetParam().name, GetParam().pattern), GetParam().matches)
      << GetParam().name << " against " << GetParam().pattern;
}

// The pattern must cover the whole name, so "esl1.dat.bak" and "xesl1.dat" fail against
// "esl*.dat", while the star may stand for nothing, as in "esl.dat". A question mark takes exactly
// one character. "abcbc" against "a*bc" needs a second try: the first "bc" after the a leaves "bc"
// over, so the star has to grow to swallow it.
INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    ::testing::Values(
        WildcardCase{"esl1.DAT", "esl*.dat", true}, WildcardCase{"ESL12.DAT", "esl*.dat", true},
        WildcardCase{"esl.dat", "esl*.dat", true}, WildcardCase{"esl5a.DAT", "esl*.dat", true},
        WildcardCase{"esl1.dat.bak", "esl*.dat", false},
        WildcardCase{"xesl1.dat", "esl*.dat", false}, WildcardCase{"esl1.da", "esl*.dat", false},
        WildcardCase{"a.b", "?.?", true}, WildcardCase{"ab.b", "?.?", false},
        WildcardCase{"anything", "*", true}, WildcardCase{"aXbYc", "a*b*c", true},
        WildcardCase{"acb", "a*b*c", false}, WildcardCase{"abcbc", "a*bc", true}));

// --- Listing the folder ----------------------------------------------------

TEST(List, GivesMatchingRegularFilesInTheFoldersOrder) {
  ScratchFolder folder;
  for (const char* name : {"ESL1.DAT", "esl2.dat", "esl10.DAT", "eslx.txt", "notes.dat"}) {
    folder.Put(name, "a,b,");
  }
  // The directory's name fits the pattern, so only its kind keeps it out of the listing.
  fs::create_directory(folder.path() / "esl9.dat");
  // A link to a regular file is listed under its own name, esl5.dat. The dangling esl6.dat has no
  // file behind it and is left out.
  fs::create_symlink("ESL1.DAT", folder.path() / "esl5.dat");
  fs::create_symlink("missing", folder.path() / "esl6.dat");
  WorkingFolder files(folder.path().string());
  FolderListing listing = files.List("esl*.dat");

  Names inFolderOrder;
  // A folder hands out its entries in no specified order, so the expected names are a set. The
  // loop walks the folder itself and keeps those names, which gives the order that List has to
  // reproduce.
  const std::set<std::string> expected = {"ESL1.DAT", "esl2.dat", "esl10.DAT", "esl5.dat"};
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    std::string name = entry.path().filename().string();
    if (expected.count(name) != 0) inFolderOrder.push_back(name);
  }
  EXPECT_EQ(listing.names, inFolderOrder);
  // The scratch path may itself run through a link, so it is resolved before the comparison; the
  // listing reports the resolved folder.
  EXPECT_EQ(listing.folder, fs::canonical(folder.path()).string());
  EXPECT_GT(listing.freeBytes, 0u);
}

TEST(List, NoMatchRaises53) {
  ScratchFolder folder;
  folder.Put("notes.txt", "");
  // The one name that fits belongs to a directory. After the check for regular files nothing
  // remains, which must raise the error and not give an empty listing.
  fs::create_directory(folder.path() / "esl1.dat");
  WorkingFolder files(folder.path().string());
  EXPECT_EQ(RaisedNumber([&] { files.List("esl*.dat"); }), error::kFileNotFound);
}

TEST(List, LeavesOutHiddenFilesUnlessAskedFor) {
  ScratchFolder folder;
  folder.Put(".hidden.dat", "");
  folder.Put("shown.dat", "");
  WorkingFolder files(folder.path().string());
  // A star at the start of the pattern does not reach names that begin with a point; the pattern
  // has to begin with a point itself, as ".*" does below.
  EXPECT_EQ(files.List("*.dat").names, Names{"shown.dat"});
  EXPECT_EQ(files.List(".*").names, Names{".hidden.dat"});
}

// --- The listing on screen -------------------------------------------------

struct LayoutCase {
  const char* name;
  Names names;
  // Where the cursor is put before the listing is written. Near the bottom the screen scrolls, so
  // the first line can end up higher than this.
  int startRow;
  std::vector<std::string> rows;  // from startRow on, trailing blanks removed
  // The row just below the free space line, where the cursor is left; the test counts back from it
  // to find the first line.
  int cursorRow;
};

// For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
// erased. For "ab  " it gives 1, and erasing starts at 2.
std::string RowTrimmed(const Grid& grid, int row) {
  std::string text = grid.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WritesFolderCellsAndFreeSpace) {
  const LayoutCase& c = GetParam();
  Grid grid;
  grid.Locate(c.startRow, 1);
  ShowListing(grid, FolderListing{"/home/ana/listas", c.names, 12345});
  // Counting back from the end copes with scrolling. From row 3, four lines end with the cursor on
  // 7, and 7 - 4 = 3. From row 24, four lines scroll the screen by three, the cursor stops on 25,
  // and the first line is on 25 - 4 = 21.
  const int firstRow = c.cursorRow - static_cast<int>(c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(RowTrimmed(grid, firstRow + static_cast<int>(i)), c.rows[i]) << "row " << i;
  }
  EXPECT_EQ(grid.CursorRow(), c.cursorRow);
  EXPECT_EQ(grid.CursorColumn(), 1);
}

// A short name takes 8 columns for its stem, then its extension with the point, in a cell of 18. A
// fifth cell would start at column 73, and "esl3    .DAT" would end at 84, past the 80 columns, so
// it moves down. Longer names keep a gap of six: the 20 letters of "esl-vocabulario1.dat" put the
// next name at column 27, and a fourth would start at 79. The 94 letters of the widest name fill
// one row and 14 columns of the next, and its neighbours start on rows of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{
            "FiveNames",
            {"esl1.DAT", "esl22.DAT", "NOTES", "a.b", "esl3.DAT"},
            3,
            {"/home/ana/listas", "esl1    .DAT      esl22   .DAT      NOTES             a       .b",
             "esl3    .DAT", " 12345 Bytes free"},
            7},
        LayoutCase{"FourNamesFillOneLine",
                   {"esl1.DAT", "esl2.DAT", "esl3.DAT", "esl4.DAT"},
                   1,
                   {"/home/ana/listas",
                    "esl1    .DAT      esl2    .DAT      esl3    .DAT      esl4    .DAT",
                    " 12345 Bytes free"},
                   4},
        LayoutCase{
            "LongNameWidensItsCell",
            {"averylongname.text", "esl1.DAT"},
            1,
            {"/home/ana/listas", "averylongname.text      esl1    .DAT", " 12345 Bytes free"},
            4},
        LayoutCase{"LongNamesAsManyAsFit",
                   {"esl-vocabulario1.dat", "esl-vocabulario2.dat", "esl-vocabulario3.dat",
                    "esl-vocabulario4.dat", "esl1.DAT"},
                   1,
                   {"/home/ana/listas",
                    "esl-vocabulario1.dat      esl-vocabulario2.dat      esl-vocabulario3.dat",
                    "esl-vocabulario4.dat      esl1    .DAT", " 12345 Bytes free"},
                   5},
        LayoutCase{"NameWiderThanTheScreenGetsItsOwnRows",
                   {"a.b", std::string(90, 'n') + ".dat", "c.d"},
                   1,
                   {"/home/ana/listas", "a       .b", std::string(80, 'n'),
                    std::string(10, 'n') + ".dat", "c       .d", " 12345 Bytes free"},
                   7},
        LayoutCase{"ScrollsPastTheLastRow",
                   {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"},
                   24,
                   {"/home/ana/listas",
                    "a       .dat      b       .dat      c       .dat      d       .dat",
                    "e       .dat", " 12345 Bytes free"},
                   25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, CellsStartAtColumns1_19_37_55) {
  Grid grid;
  // There is no Locate here, so the folder goes to row 1, where a new Grid has its cursor, and the
  // names begin on row 2.
  ShowListing(grid, FolderListing{"/f", {"w.x", "w.x", "w.x", "w.x", "w.x"}, 7});
  for (int column : {1, 19, 37, 55}) EXPECT_EQ(grid.TextAt(2, column, 3), "w  ") << column;
  // The extension begins eight columns after its cell: 1 + 8 = 9, 19 + 8 = 27, and so on.
  for (int column : {9, 27, 45, 63}) EXPECT_EQ(grid.TextAt(2, column, 2), ".x") << column;
  EXPECT_EQ(grid.TextAt(3, 1, 3), "w  ");
  // Only the fifth name is on this row, so the whole second cell must be blank.
  EXPECT_EQ(grid.TextAt(3, 19, 18), std::string(18, ' '));
  EXPECT_EQ(RowTrimmed(grid, 4), " 7 Bytes free");
}

// --- Numbers ---------------------------------------------------------------

struct TextNumberCase {
  const char* text;
  double value;
};

class TextToNumberCases : public ::testing::TestWithParam<TextNumberCase> {};

TEST_P(TextToNumberCases, TakesTheLeadingDecimalValue) {
  // This comparison allows a few units in the last place; the bit for bit check is made on the
  // digit strings further down.
  EXPECT_DOUBLE_EQ(TextToNumber(GetParam().text), GetParam().value)
      << '"' << GetParam().text << '"';
}

// Reading skips leading blanks and tabs, takes one sign, digits and one point, and stops at the
// first character that does not fit. So "1e5" gives 1 because exponents are not read, "3.5.1"
// gives 3.5, and "- 3" gives 0 because the sign must touch its digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumberCases,
    ::testing::Values(TextNumberCase{"12a", 12}, TextNumberCase{".5", 0.5},
                      TextNumberCase{" 12", 12}, TextNumberCase{"abc", 0}, TextNumberCase{"", 0},
                      TextNumberCase{"1.5", 1.5}, TextNumberCase{"-3", -3}, TextNumberCase{"+4", 4},
                      TextNumberCase{"\t7", 7}, TextNumberCase{"  -0.25x", -0.25},
                      TextNumberCase{"2,anything", 2}, TextNumberCase{"12.", 12},
                      TextNumberCase{"1e5", 1}, TextNumberCase{"- 3", 0}, TextNumberCase{".", 0},
                      TextNumberCase{"007", 7}, TextNumberCase{"3.5.1", 3.5}));

TEST(TextToNumber, HugeAndTinyValuesStayUsable) {
  EXPECT_GT(TextToNumber(std::string(400, '9')), 1e300);
  // The value is 10 to the power -401, far below the smallest double above zero, so it must come
  // out as exactly 0.
  EXPECT_EQ(TextToNumber("0." + std::string(400, '0') + "1"), 0.0);
  // Converting a double outside the range of long is undefined in C++, so RoundHalfEven has to
  // stop at the limit before it converts.
  EXPECT_EQ(RoundHalfEven(TextToNumber(std::string(400, '9'))), LONG_MAX);
}

// Digits with and without a fraction, of every length up to well beyond a
// double's precision, read exactly as the standard library's correctly
// rounding reader reads them.
TEST(TextToNumber, ReadsEveryDigitStringAsTheStandardReaderDoes) {
  // The seed is fixed, and the standard defines this generator's output, so a failing string turns
  // up again on the next run.
  std::mt19937 draw(20261221);
  // These are the edges that random strings miss: a value below the normal range, one just inside
  // it, one just under the largest double, and 9007199254740993, which is 2^53 + 1 and lies
  // halfway between two doubles, so it must go to the even one, 9007199254740992.
  std::vector<std::string> texts = {"0." + std::string(320, '0') + "1",
                                    "0." + std::string(305, '0') + "1", std::string(308, '9'),
                                    "9007199254740993", "0.1000000000000000055511151231257827"};
  for (int i = 0; i < 20000; ++i) {
    std::string text(draw() % 40, '0');
    for (char& digit : text) digit = static_cast<char>('0' + draw() % 10);
    // About half the strings get a point, at any place including the very front and the very end.
    if (draw() % 2 != 0) text.insert(draw() % (text.size() + 1), ".");
    // An empty string or a lone point has no digits, and from_chars would report no number to
    // compare with.
    if (!text.empty() && text != ".") texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double expected = 0.0;
    const auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed);
    // On this status from_chars leaves the value untouched, whether it was too large or too small.
    // Only zeros before the point, or nothing at all, mean too small, hence 0; otherwise the
    // result is infinity.
    if (status == std::errc::result_out_of_range) {
      const std::string whole = text.substr(0, text.find('.'));
      expected = whole.find_first_not_of('0') == std::string::npos ? 0.0 : HUGE_VAL;
    }
    const double got = TextToNumber(text);
    // Comparing the bytes also tells 0.0 from -0.0, which == would treat as equal.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got;
  }
}

// The user's locale may write 3,5: a list number is still read with a point.
TEST(TextToNumber, ThePointIsTheDecimalPointWhateverTheLocale) {
  ScratchFolder locales;
  if (!testing::MakeSpanishLocaleUsable(locales.path())) GTEST_SKIP() << "no es_ES.UTF-8";
  // setlocale returns a pointer into storage that the next call may overwrite, so the name is
  // copied before the locale changes.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "es_ES.UTF-8"), nullptr);
  // strtod follows the locale and stops at the point, giving 3. This proves the comma locale is
  // really in force; without it the test would pass for nothing.
  const double localeRead = std::strtod("3.5", nullptr);
  const double pointRead = TextToNumber("3.5");
  const double commaRead = TextToNumber("3,5");
  // The locale goes back before the checks below, because a failed ASSERT leaves the function at
  // once and later tests would run with the comma.
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_EQ(localeRead, 3.0) << "the locale's decimal point is not a comma";
  EXPECT_EQ(pointRead, 3.5);
  EXPECT_EQ(commaRead, 3.0);
}

struct RoundingCase {
  double value;
  long rounded;
};

class RoundHalfEvenCases : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfEvenCases, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().rounded) << GetParam().value;
}

// 2.5 goes down to 2 and 3.5 up to 4, since both lie halfway and the even neighbour wins; 2.4 and
// 2.6 simply go to the nearer one. Values beyond the range of long stop at its limits.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundHalfEvenCases,
    ::testing::Values(RoundingCase{2.5, 2}, RoundingCase{3.5, 4}, RoundingCase{1.5, 2},
                      RoundingCase{0.5, 0}, RoundingCase{-0.5, 0}, RoundingCase{-1.5, -2},
                      RoundingCase{-2.5, -2}, RoundingCase{2.4, 2}, RoundingCase{2.6, 3},
                      RoundingCase{-2.6, -3}, RoundingCase{0, 0}, RoundingCase{7, 7},
                      RoundingCase{1e30, LONG_MAX}, RoundingCase{-1e30, LONG_MIN}));

// --- Number order and long folders ----------------------------------------------

TEST(NumberOrder, ListNamesComeInTheOrderOfTheirNumbers) {
  Names names = {"esl10.DAT",  "esl2.DAT",  "ESL1.DAT", "esl007.DAT", "esl7.DAT",
                 "esl999.DAT", "esl5a.DAT", "esl5.DAT", "esl.DAT",    "esl100.DAT"};
  // The plain "esl.DAT" has no number and comes first. With equal values, "esl7" precedes
  // "esl007", and "esl5" precedes "esl5a".
  SortInNumberOrder(names);
  EXPECT_EQ(names, (Names{"esl.DAT", "ESL1.DAT", "esl2.DAT", "esl5.DAT", "esl5a.DAT", "esl7.DAT",
                          "esl007.DAT", "esl10.DAT", "esl100.DAT", "esl999.DAT"}));
}

struct OrderCase {
  const char* a;
  const char* b;
  bool aFirst;
};

class NumberOrderPairs : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NumberOrderPairs, CompareByValueThenByLetters) {
  EXPECT_EQ(ComesBeforeInNumberOrder(GetParam().a, GetParam().b), GetParam().aFirst);
  // No name may come before itself; sorting algorithms rely on this and may misbehave without it.
  EXPECT_FALSE(ComesBeforeInNumberOrder(GetParam().a, GetParam().a));
}

// The two long numbers are 2^64 and 2^64 + 1, so they do not fit a 64-bit integer and still have
// to be told apart. Names that differ only in case or leading zeros get a fixed order too, so the
// result does not depend on how the folder gave them.
INSTANTIATE_TEST_SUITE_P(Pairs, NumberOrderPairs,
                         ::testing::Values(OrderCase{"esl2.DAT", "esl10.DAT", true},
                                           OrderCase{"esl10.DAT", "esl2.DAT", false},
                                           OrderCase{"ESL3.DAT", "esl4.dat", true},
                                           OrderCase{"esl9.DAT", "esl09.DAT", true},
                                           OrderCase{"esl18446744073709551616.DAT",
                                                     "esl18446744073709551617.DAT", true},
                                           OrderCase{"ESL1.DAT", "esl1.DAT", true},
                                           OrderCase{"esl1.DAT", "esl1.DATX", true}));

TEST(FolderLine, ALongFolderIsCutToTheRowKeepingItsEnd) {
  const std::string end = "/the/folder/that/matters/esl";
  const std::string folder = "/home" + std::string(120, 'x') + end;
  Grid grid;
  grid.Locate(3, 1);
  ShowListing(grid, FolderListing{folder, {"esl1.DAT"}, 7});
  const std::string row3 = grid.RowText(3);
  EXPECT_EQ(row3.substr(0, 3), "...");
  EXPECT_EQ(row3.substr(80 - end.size()), end);
  // The folder is 5 + 120 + 28 = 153 characters long. Three points leave room for 77 of the row's
  // 80 columns, so the text resumes at position 76.
  EXPECT_EQ(row3.substr(3), folder.substr(folder.size() - 77));
  EXPECT_EQ(RowTrimmed(grid, 4), "esl1    .DAT");
}

TEST(FolderLine, AFolderThatFitsIsWrittenWhole) {
  // 80 is the edge: the folder fills the row to its last column, and the names must still come on
  // the very next row, with no blank one between.
  for (std::size_t length : {1u, 79u, 80u}) {
    const std::string folder = "/" + std::string(length - 1, 'f');
    Grid grid;
    grid.Locate(3, 1);
    ShowListing(grid, FolderListing{folder, {"esl1.DAT"}, 7});
    EXPECT_EQ(RowTrimmed(grid, 3), folder) << length;
    EXPECT_EQ(RowTrimmed(grid, 4), "esl1    .DAT") << length;
  }
}

}  // namespace
}  // namespace lexi
