/*
 * Runs the list view on a simulated screen and keyboard and checks the text, colours and cursor of
 * the pages it draws. Most tests call ViewList, which puts esl12.DAT in the rig's folder and runs
 * the view screen alone; the paging test does the same by hand, and the last test goes in through
 * the file menu. The rig keeps a picture of the screen for each wait for a key, so frames[0] is
 * the first page as it stood when the user could answer it. PairRow and HasText turn those
 * pictures into UTF-8 for comparison.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "lists/file_menu.h"
#include "print_screens/list_printout.h"
#include "print_screens/printer_bytes.h"
#include "support/harness.h"
#include "support/list_rig.h"

namespace lexi {
namespace {

using testing::Dots;
using testing::GridText;
using testing::NumberedPairs;
using testing::Rig;

// The two prompts differ in length by one cell, 42 against 43, and start in different columns:
// this one in 19, the closing one in 18.
const char* const kMorePrompt = "Empuje <Enter> para mirar más vocabulario.";
const char* const kClosingPrompt = "Empuje <Enter> para regresar al menú mayor.";

// The row from column 6 to the right edge of the text, as UTF-8.
std::string PairRow(const Grid& grid, int row) {
  // Seventy cells from column 6 end at column 75, just before the frame's right border in column
  // 76. Trailing blanks are then dropped, so a row without a pair gives an empty string.
  std::string text = GridText(grid, row, 6, 70);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The width to read is the CP437 length, where a letter takes one byte and one cell. The UTF-8
// length would be too long: "más" is four bytes but three cells, and the read would take in a cell
// beyond the text.
bool HasText(const Grid& grid, int row, int column, const std::string& utf8) {
  return GridText(grid, row, column, static_cast<int>(Utf8ToCp437(utf8).size())) == utf8;
}

// Views list 12 holding `bytes` with the keys given after the number.
Screen ViewList(Rig& rig, const std::string& bytes, std::initializer_list<Key> keys) {
  rig.folder.Put("esl12.DAT", bytes);
  // Setting the number directly stands in for the file menu's prompt, so the first key given is
  // already answered by the first page.
  rig.program->lists.ListNumberText = "12";
  rig.Keys(keys);
  return rig.RunOne(ViewChosenList);
}

TEST(ListView, TextsLongerThanTheRowAreCutAtTheScreensEdge) {
  Rig rig;
  std::string longEnglish(50, 'e');
  std::string longSpanish(50, 's');
  EXPECT_EQ(ViewList(rig, longEnglish + "," + longSpanish + ",dog,perro,", {kEnterKey}),
            Screen(FileMenu));
  const Grid& page = rig.terminal.frames[0];
  // The 50 English letters fill columns 6 to 55 and leave no room for dots, so the Spanish text
  // follows directly. Only 25 of its 50 letters fit up to column 80, and the rest must not wrap,
  // which the intact pair on row 6 confirms.
  EXPECT_EQ(GridText(page, 5, 6, 75), longEnglish + std::string(25, 's'));
  EXPECT_EQ(PairRow(page, 6), "dog" + Dots(31) + "perro");
  EXPECT_TRUE(HasText(page, 24, 18, kClosingPrompt));
}

TEST(ListView, PageFrameTitleAndPairs) {
  Rig rig;
  rig.folder.Put("PRINTER.DTA", "3\r\n");  // the screen shows accents whatever the printer
  rig.program->shell.PrinterType = 3;
  // The third English text has 32 characters, so just two dots remain before column 40.
  std::string list = Utf8ToCp437(
      "house,casa,the child,el niño,abcdefghijklmnopqrstuvwxyzabcdef,"
      "treinta y dos,");
  EXPECT_EQ(ViewList(rig, list, {kEnterKey}), Screen(FileMenu));
  ASSERT_EQ(rig.terminal.waits, 1);
  const Grid& page = rig.terminal.frames[0];
  EXPECT_TRUE(HasText(page, 2, 27, "Está mirando esl12.DAT"));
  EXPECT_EQ(page.At(2, 27).Foreground(), Colour::Black);
  EXPECT_EQ(page.At(2, 27).Background(), Colour::Cyan);
  EXPECT_EQ(page.At(2, 26).ch, ' ');
  EXPECT_EQ(page.At(3, 3).ch, 201);
  EXPECT_EQ(page.At(22, 76).ch, 188);
  EXPECT_EQ(page.At(23, 78).Background(), Colour::Black);
  EXPECT_EQ(PairRow(page, 5), "house" + Dots(29) + "casa");
  EXPECT_EQ(PairRow(page, 6), "the child" + Dots(25) + "el niño");
  EXPECT_EQ(PairRow(page, 7), "abcdefghijklmnopqrstuvwxyzabcdef..treinta y dos");
  EXPECT_EQ(page.At(5, 5).ch, ' ');
  EXPECT_EQ(page.At(5, 40).ch, 'c');  // the Spanish texts start in column 40
  EXPECT_EQ(page.At(5, 6).Foreground(), Colour::White);
  EXPECT_EQ(page.At(5, 6).Background(), Colour::Blue);
  EXPECT_EQ(PairRow(page, 8), "");
  EXPECT_TRUE(HasText(page, 24, 18, kClosingPrompt));
  EXPECT_EQ(page.At(24, 18).Foreground(), Colour::Black);
  EXPECT_EQ(page.At(24, 18).Background(), Colour::Cyan);
  EXPECT_FALSE(page.CursorVisible());
  // Viewing prints nothing.
  EXPECT_FALSE(rig.printer.jobOpen);
  EXPECT_TRUE(rig.printer.jobs.empty());
}

TEST(ListView, MonochromePairsAreBlackOnBlue) {
  Rig rig;
  rig.program->shell.ColourFlag = 0;
  ViewList(rig, "dog,perro,", {kEscKey});
  EXPECT_EQ(rig.terminal.frames[0].At(5, 6).Foreground(), Colour::Black);
  EXPECT_EQ(rig.terminal.frames[0].At(5, 6).Background(), Colour::Blue);
}

// A page is closed as soon as it holds 16 pairs, before it is known whether more follow. The page
// count is therefore pairs / 16 + 1: 16 pairs give a full page and then an empty one, and 40 give
// 16, 16 and 8.
struct PagingCase {
  int pairs;
  int pages;  // page frames shown (the last one with the closing prompt)
  int pairsOnLastPage;
};

class ListViewPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ListViewPaging, SixteenPairsToAPage) {
  const PagingCase& c = GetParam();
  Rig rig;
  rig.folder.Put("esl12.DAT", NumberedPairs(1, c.pairs));
  rig.program->lists.ListNumberText = "12";
  // Each page gets two keys it must ignore and then Enter, which makes three waits a page.
  for (int i = 0; i < c.pages; ++i) rig.Keys({CharKey('x'), FunctionKey(1), kEnterKey});
  EXPECT_EQ(rig.RunOne(ViewChosenList), Screen(FileMenu));
  ASSERT_EQ(rig.terminal.waits, 3 * c.pages);
  int pair = 1;
  for (int page = 0; page < c.pages; ++page) {
    // Picture 3 * page is the page at its first wait; the one two further on was taken after both
    // ignored keys.
    const Grid& shown = rig.terminal.frames[static_cast<std::size_t>(3 * page)];
    const bool last = page == c.pages - 1;
    const int count = last ? c.pairsOnLastPage : 16;
    // The pair number runs on across pages, so a pair skipped or repeated at a page break shows up
    // as a wrong number.
    for (int row = 5; row < 5 + count; ++row, ++pair) {
      std::string english = "english" + std::to_string(pair);
      EXPECT_EQ(PairRow(shown, row), english + Dots(34 - static_cast<int>(english.size())) +
                                         "spanish" + std::to_string(pair))
          << "page " << page + 1 << " row " << row;
    }
    // The row below the last pair must be blank. On a full page that is row 21, the last one
    // inside the frame.
    EXPECT_EQ(PairRow(shown, 5 + count), "") << "page " << page + 1;
    EXPECT_TRUE(HasText(shown, 24, last ? 18 : 19, last ? kClosingPrompt : kMorePrompt))
        << "page " << page + 1;
    EXPECT_TRUE(HasText(shown, 2, 27, "Está mirando esl12.DAT"));
    // Ignored keys leave the page as it was.
    EXPECT_EQ(rig.terminal.frames[static_cast<std::size_t>(3 * page + 2)], shown);
  }
  // Checks the table itself: the rows compared must add up to the number of pairs in the list.
  EXPECT_EQ(pair, c.pairs + 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ListViewPaging,
                         ::testing::Values(PagingCase{0, 1, 0}, PagingCase{1, 1, 1},
                                           PagingCase{15, 1, 15}, PagingCase{16, 2, 0},
                                           PagingCase{17, 2, 1}, PagingCase{32, 3, 0},
                                           PagingCase{40, 3, 8}),
                         [](const auto& info) {
                           return std::to_string(info.param.pairs) + "pairs";
                         });

TEST(ListView, EscAtTheMorePromptLeavesAtOnce) {
  Rig rig;
  // Twenty pairs leave four for a second page, so a single wait shows that Esc skipped it.
  EXPECT_EQ(ViewList(rig, NumberedPairs(1, 20), {kEscKey}), Screen(FileMenu));
  EXPECT_FALSE(rig.ended);
  EXPECT_EQ(rig.terminal.waits, 1);
  EXPECT_TRUE(HasText(rig.terminal.frames[0], 24, 19, kMorePrompt));
}

TEST(ListView, EscAtTheClosingPromptLeavesToo) {
  Rig rig;
  EXPECT_EQ(ViewList(rig, NumberedPairs(1, 3), {kEscKey}), Screen(FileMenu));
  EXPECT_FALSE(rig.ended);
  EXPECT_EQ(rig.terminal.waits, 1);
}

TEST(ListView, FromTheFileMenuAndBack) {
  Rig rig;
  rig.folder.Put("esl4.DAT", "dog,perro,");
  rig.program->shell.ListOperation = ListTask::Add;
  // The first Enter ends the list number and the second answers the closing prompt, so the last
  // picture is the page itself.
  rig.Keys({CharKey('5')}).Type("4").Enter().Enter();
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  EXPECT_TRUE(HasText(rig.LastFrame(), 2, 27, "Está mirando esl4.DAT"));
  EXPECT_EQ(PairRow(rig.LastFrame(), 5), "dog" + Dots(31) + "perro");
  EXPECT_EQ(rig.program->shell.ListOperation, ListTask::Add);  // viewing leaves it as it was
  EXPECT_TRUE(rig.printer.jobs.empty());
}

}  // namespace
}  // namespace lexi
