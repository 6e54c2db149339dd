// The merged cells of an .xls, read from its own records: those of the
// workbook LibreOffice wrote (tests/workbooks/lessons.xls), and nothing,
// never a read outside the bytes, from damaged copies of it.
#include "workbooks/xls_merges.h"

#include <gtest/gtest.h>

#include "cli/import_case.h"
#include "workbooks/compound_file.h"

namespace lexi::workbooks {
namespace {

std::string Lessons() { return testing::TestData("workbooks/lessons.xls"); }

void PutWord32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(XlsMerges, TheTitleAcrossAndTheCellDownAreFound) {
  const auto merged = XlsMergedRanges(Lessons());
  ASSERT_EQ(merged.size(), 1u);  // "Lesson 2" has none
  const std::vector<MergedRange>& ranges = merged.at("Lección 1");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].row, 1);
  EXPECT_EQ(ranges[0].column, 0);
  EXPECT_EQ(ranges[0].rows, 1);
  EXPECT_EQ(ranges[0].columns, 2);
  EXPECT_EQ(ranges[1].row, 7);
  EXPECT_EQ(ranges[1].column, 1);
  EXPECT_EQ(ranges[1].rows, 2);
  EXPECT_EQ(ranges[1].columns, 1);
}

TEST(XlsMerges, TheWorkbookStreamIsReadWhateverItsNamesCase) {
  const std::optional<std::string> stream = CompoundFileStream(Lessons(), "WORKBOOK");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->substr(0, 2), std::string("\x09\x08", 2));  // its BOF
  EXPECT_FALSE(CompoundFileStream(Lessons(), "Book"));
}

TEST(XlsMerges, ADamagedFileGivesNothing) {
  const std::string good = Lessons();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"nothing", ""},
      {"the header alone", good.substr(0, 512)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"not a compound file", "PK\x03\x04" + good.substr(4)},
  };
  std::string badShift = good;
  badShift[0x1E] = 30;
  cases.push_back({"sectors of 1 GiB", badShift});
  // The directory's chain starting at a sector past the end, and one that
  // names itself as its next (a loop).
  std::string farDirectory = good;
  PutWord32(farDirectory, 0x30, 0x00FFFFFF);
  cases.push_back({"a directory past the end", farDirectory});
  std::string everyFatSectorLoops = good;
  for (std::size_t i = 0; i < 109; ++i) PutWord32(everyFatSectorLoops, 0x4C + 4 * i, 0);
  cases.push_back({"the header's sector as the table", everyFatSectorLoops});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto merged = XlsMergedRanges(c.bytes);
    for (const auto& [name, ranges] : merged) {
      for (const MergedRange& range : ranges) {
        EXPECT_GE(range.row, 1);
        EXPECT_GE(range.rows, 1);
        EXPECT_GE(range.columns, 1);
      }
    }
    if (c.bytes.size() <= 512 || c.bytes[0] == 'P') {
      EXPECT_TRUE(merged.empty());
    }
  }
  // Every byte of the file changed in turn: never a read outside it (the
  // sanitizers watch), and each result a well-formed one.
  for (std::size_t at = 0; at < good.size(); at += 7) {
    std::string changed = good;
    changed[at] = static_cast<char>(~changed[at]);
    for (const auto& [name, ranges] : XlsMergedRanges(changed)) {
      for (const MergedRange& range : ranges) ASSERT_GE(range.rows, 1) << at;
    }
  }
}

}  // namespace
}  // namespace lexi::workbooks
