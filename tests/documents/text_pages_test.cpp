/*
 * Checks worksheets laid out as plain text, first single lines and then whole pages. LineAsText
 * turns one line into at most 76 columns, and TextPages sets such lines between a heading of three
 * lines and a foot of two. The line tests pin the exact column where each cell starts; the page
 * tests build small documents and check page breaks, numbering and what happens to texts too long
 * to stand side by side. BodyLines strips heading and foot for the tests that look only at the
 * lines between them.
 */
#include "documents/text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi::documents {
namespace {

struct TextLineCase {
  const char* name;
  Line line;
  std::string text;
};

class TextLines : public ::testing::TestWithParam<TextLineCase> {};

TEST_P(TextLines, KeepTheirColumns) {
  const std::string text = LineAsText(GetParam().line);
  EXPECT_EQ(text, GetParam().text);
}

// The line to write on fills the right half: 76 columns less the 38 of the left one.
const std::string kRule(38, '_');

// The blanks in each case bring the next cell to its column. The right half starts at 38: "house"
// and 33 blanks, "12. house" and 29, "    a) casa" and 27. A match row puts "[__] " in the 5
// columns before it. In fold rows the answer starts at 30, the ':' stands at 53 and the text at
// 55, for the heads as well. Numbers are right-aligned, so " 7." and "12." end together. The score
// box is 23 wide and starts at 53, so it ends at 76.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLines,
    ::testing::Values(
        TextLineCase{"blank", {LineKind::kBlank, {}}, ""},
        TextLineCase{"heading",
                     {LineKind::kHeading, {"Translate into Spanish."}},
                     "Translate into Spanish."},
        TextLineCase{
            "pair", {LineKind::kPair, {"house", "casa"}}, "house" + std::string(33, ' ') + "casa"},
        TextLineCase{"pairWithAccents",
                     {LineKind::kPair, {"child", "niño"}},
                     "child" + std::string(33, ' ') + "niño"},
        TextLineCase{"question", {LineKind::kQuestion, {"7.", "house"}}, " 7. house"},
        TextLineCase{"typedQuestion",
                     {LineKind::kTypedQuestion, {"12.", "house"}},
                     "12. house" + std::string(29, ' ') + kRule},
        TextLineCase{"options",
                     {LineKind::kOptions, {"a) casa", "b) perro"}},
                     "    a) casa" + std::string(27, ' ') + "b) perro"},
        TextLineCase{"lastOptionAlone", {LineKind::kOptions, {"c) gato"}}, "    c) gato"},
        TextLineCase{"nameDate",
                     {LineKind::kNameDate, {"Name:", "Date:"}},
                     "Name: " + std::string(30, '_') + "  Date: " + std::string(32, '_')},
        TextLineCase{"matchRow",
                     {LineKind::kMatchRow, {"1.", "house", "", "a) casa"}},
                     " 1. house" + std::string(24, ' ') + "[__] a) casa"},
        TextLineCase{"foldRow",
                     {LineKind::kFoldRow, {"2.", "house", "casa"}},
                     " 2. house" + std::string(21, ' ') + std::string(20, '_') + "   : casa"},
        TextLineCase{"foldHeads",
                     {LineKind::kColumnHeads, {"English", "Your answer", "Spanish"}},
                     "    English" + std::string(19, ' ') + "Your answer" + std::string(11, ' ') +
                         " : Spanish"},
        TextLineCase{"scoreBox",
                     {LineKind::kScoreBox, {"Points:", "/ 20"}},
                     std::string(53, ' ') + "[ Points: ______ / 20 ]"},
        // A text longer than its column is cut where the next one starts.
        TextLineCase{"longTextCut",
                     {LineKind::kPair, {std::string(50, 'x'), "y"}},
                     std::string(38, 'x') + "y"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind gets from two to four overlong cells, whatever number it normally has, so missing and
// surplus cells have to be coped with too. The letters are ASCII, which makes size() the same as
// the number of columns.
TEST(TextLines, NeverPassTheWidth) {
  const std::string longText(300, 'w');
  for (LineKind kind :
       {LineKind::kHeading, LineKind::kColumnHeads, LineKind::kPair, LineKind::kQuestion,
        LineKind::kTypedQuestion, LineKind::kOptions, LineKind::kNameDate, LineKind::kMatchRow,
        LineKind::kFoldRow, LineKind::kScoreBox}) {
    for (std::size_t cells = 2; cells <= 4; ++cells) {
      const std::string text =
          LineAsText(Line{kind, std::vector<std::string>(cells, longText)});
      EXPECT_LE(text.size(), static_cast<std::size_t>(kTextPageColumns)) << static_cast<int>(kind);
    }
  }
}

// One block of one line for each question and no gap between blocks, so `count` is also the number
// of body lines. That is what the page counts below rely on.
Document Questions(int count) {
  Document document{"Worksheet", "2026-03-14", "seed 9", {}};
  Section& sheet = document.sections.emplace_back();
  for (int i = 1; i <= count; ++i) {
    sheet.blocks.push_back({{Line{LineKind::kQuestion, {std::to_string(i) + ".", "word"}}}});
  }
  return document;
}

TEST(TextPages, OpenWithTheTitleAndEndWithTheNumber) {
  const auto pages = TextPages(Questions(2), 20);
  ASSERT_EQ(pages.size(), 1u);
  // The date ends at column 76: 9 for the title, 57 blanks, 10 for the date. The page number is
  // centred, with (76 - 5) / 2 = 35 columns before it. The page has 7 lines although 20 are
  // allowed, so short pages are not filled up.
  const std::vector<std::string> expected = {
      "Worksheet" + std::string(76 - 9 - 10, ' ') + "2026-03-14",
      std::string(76, '='),
      "",
      " 1. word",
      " 2. word",
      "",
      "seed 9" + std::string(29, ' ') + "1 / 1"};
  EXPECT_EQ(pages[0], expected);
}

// A part that starts an odd page leaves the back of the page before it
// empty and counts its own pages.
TEST(TextPages, APartOnOddPagesIsNumberedApart) {
  Document document = Questions(1);
  Section& key = document.sections.emplace_back();
  // The questions take page 1, so the key has to wait for page 3 and page 2 stays without a single
  // line, not even heading or foot. Neither "1 / 1" counts that empty page.
  key.startsOddPage = key.numberedApart = true;
  key.blocks.push_back({{Line{LineKind::kHeading, {"Answer key"}}}});
  const auto pages = TextPages(document, 20);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[1].empty());
  EXPECT_EQ(pages[0].back().substr(pages[0].back().size() - 5), "1 / 1");
  EXPECT_EQ(pages[2][3], "Answer key");
  EXPECT_EQ(pages[2].back().substr(pages[2].back().size() - 5), "1 / 1");
}

TEST(TextPages, HoldTheirLinesAndNoMore) {
  // 60 lines a page: 55 of the body between the heading and the foot.
  for (int count : {1, 54, 55, 56, 110, 111}) {
    const auto pages = TextPages(Questions(count));
    // Division rounded up: 55 questions give 109 / 55 = 1 page, 56 give 110 / 55 = 2, and 111 give
    // 3. With at most 3 pages the number in the foot is 5 characters long, which the comparison of
    // the last 5 needs.
    const std::size_t expectedPages = static_cast<std::size_t>((count + 54) / 55);
    ASSERT_EQ(pages.size(), expectedPages) << count;
    for (const auto& page : pages) EXPECT_LE(page.size(), static_cast<std::size_t>(kTextPageLines));
    EXPECT_EQ(pages.back().back().substr(pages.back().back().size() - 5),
              std::to_string(expectedPages) + " / " + std::to_string(expectedPages));
  }
}

// The lines of the pages' bodies (heading and foot left out), in order.
std::vector<std::string> BodyLines(const Document& document) {
  std::vector<std::string> body;
  // Leaves out the three lines of the heading and the two of the foot. Each page must have at
  // least those five, so this is not for documents with an empty page before an odd one.
  for (const auto& page : TextPages(document)) body.insert(body.end(), page.begin() + 3, page.end() - 2);
  return body;
}

// Options as long as a list's texts (32 characters) do not fit two to a
// line: each goes whole on a line of its own, as do long answers of the
// key; short ones stay side by side.
TEST(TextPages, OptionsAndAnswersThatDoNotFitSideBySideGoOneALine) {
  // Chosen to sit right on the limit. The first option takes 4 + 3 + 31 = 38 columns and the key's
  // first answer 6 + 32 = 38: each fills the left half to its edge and leaves no blank before the
  // text beside it, so the two are put on separate lines.
  const std::string longest = "el museo está cerrado esta tarde";  // 32 characters
  const std::string other = "hemos estado esperando una hora";
  Document document{"Worksheet", "2026-03-14", "", {}};
  Section& sheet = document.sections.emplace_back();
  sheet.blocks.push_back({{Line{LineKind::kQuestion, {"1.", "the museum is closed"}},
                           Line{LineKind::kOptions, {"a) " + other, "b) " + longest}},
                           Line{LineKind::kOptions, {"c) casa", "d) perro"}}}});
  Section& key = document.sections.emplace_back();
  key.blocks.push_back({{Line{LineKind::kPair, {"1. b) " + longest, "2. a) " + other}}}});
  key.blocks.push_back({{Line{LineKind::kPair, {"3. casa", "4. perro"}}}});
  const std::vector<std::string> expected = {
      " 1. the museum is closed",
      "    a) " + other,
      "    b) " + longest,
      "    c) casa" + std::string(27, ' ') + "d) perro",
      "1. b) " + longest,
      "2. a) " + other,
      "3. casa" + std::string(31, ' ') + "4. perro",
  };
  EXPECT_EQ(BodyLines(document), expected);
}

// However long two texts are, each appears whole on the page.
TEST(TextPages, EveryOptionAppearsWholeWhateverTheLengths) {
  // All 1024 pairs of lengths, which cover both sides of the limit: an option of 30 letters ends
  // at column 37 and leaves one blank, one of 31 leaves none. In the key, with its longer prefix,
  // the same happens between 31 and 32.
  for (int first = 1; first <= 32; ++first) {
    for (int second = 1; second <= 32; ++second) {
      const std::string a = "a) " + std::string(static_cast<std::size_t>(first), 'x');
      const std::string b = "b) " + std::string(static_cast<std::size_t>(second), 'y');
      Document document{"W", "2026-03-14", "", {}};
      document.sections.emplace_back().blocks.push_back(
          {{Line{LineKind::kOptions, {a, b}}, Line{LineKind::kPair, {"1. " + a, "2. " + b}}}});
      std::string body;
      // Ending every line in a newline means that a text found in `body` has a character after it,
      // so the lookup of `next` stays in range.
      for (const std::string& line : BodyLines(document)) body += line + "\n";
      // Whole: the text, then a blank or the line's end.
      const auto whole = [&body](const std::string& text) {
        // A text running straight into its neighbour is found but does not count, so the search
        // goes on to later places. The same letters can occur again, as `a` does within "1. " + a.
        for (std::size_t at = body.find(text); at != std::string::npos;
             at = body.find(text, at + 1)) {
          const char next = body[at + text.size()];
          if (next == ' ' || next == '\n') return true;
        }
        return false;
      };
      for (const std::string& text : {a, b, "1. " + a, "2. " + b}) {
        EXPECT_TRUE(whole(text)) << text << " in\n" << body;
      }
    }
  }
}

}  // namespace
}  // namespace lexi::documents
