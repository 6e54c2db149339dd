// Field reading and the end of a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/field_reader.h"
#include "files/files.h"
#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::RaisedNumber;
using testing::ScratchFolder;

// One row of the byte table: the bytes go into a scratch file, which is read field by field until
// AtEnd, and the result must equal `fields` in number, order and content. The name becomes part of
// the test's name, so it has to be unique and made of letters and digits, without blanks.
struct FieldCase {
  const char* name;
  // A plain literal stops at its first NUL byte when it becomes a std::string. A row with NULs
  // would need the counted constructor, as NulBytes uses further down.
  std::string bytes;
  std::vector<std::string> fields;  // every field read until the end
};

// Reads fields the way the loaders do: while not at the end.
std::vector<std::string> ReadAllFields(WorkingFolder& files, int fileNumber) {
  // AtEnd has to be asked before each read, since ReadField at the end raises an error instead of
  // giving an empty text. An empty file therefore gives an empty vector without a single read.
  std::vector<std::string> fields;
  while (!files.AtEnd(fileNumber)) fields.push_back(files.ReadField(fileNumber));
  return fields;
}

// Carries the parameter type and nothing else. The plain TESTs named FieldReading do not use this
// class, so GetParam is not available in them; they also run without the "Bytes/" prefix.
class FieldReading : public ::testing::TestWithParam<FieldCase> {};

// The end need not be the last byte: for "a,b\x1A,c,d" the fields are a and b, then AtEnd must be
// true and a further read must raise, though ",c,d" still follows in the file.
TEST_P(FieldReading, GivesTheFieldsThenRaises62AtTheEnd) {
  ScratchFolder folder;
  folder.Put("fields.dat", GetParam().bytes);
  WorkingFolder files(folder.path().string());
  files.Open(1, "fields.dat", FileMode::Input);
  EXPECT_EQ(ReadAllFields(files, 1), GetParam().fields);
  EXPECT_TRUE(files.AtEnd(1));
  EXPECT_EQ(RaisedNumber([&] { files.ReadField(1); }), error::kReadPastEnd);
}

// Line feeds before a field are skipped like blanks, but one after text ends it; a CR ends a field
// even when it is empty. So "a\r\n\r\nb" gives a, then an empty field from the second CR, then b.
// Quotes count only as the first byte after the blanks. Some literals are split after \x1A because
// a hex escape swallows the hex digits that follow: "\x1Aabc" would be read as one oversized
// escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FieldReading,
    ::testing::Values(
        FieldCase{"ListRecords", "house,casa,dog,perro,", {"house", "casa", "dog", "perro"}},
        FieldCase{"EmptyFile", "", {}},
        FieldCase{"LeadingBlanksTabsAndLineFeeds", " \t\n  house , \t casa ,", {"house", "casa"}},
        FieldCase{"TrailingBlanksDropped", "dog   ,perro  ", {"dog", "perro"}},
        FieldCase{"InnerBlanksKept", "  ice cream  ,helado", {"ice cream", "helado"}},
        FieldCase{"CrLfLineEnds", "3\r\n4\r\n", {"3", "4"}},
        FieldCase{"CrAloneEndsALine", "a\rb\r", {"a", "b"}},
        FieldCase{"LfAloneEndsALine", "a\nb\n", {"a", "b"}},
        FieldCase{"EmptyLineIsAnEmptyField", "a\r\n\r\nb", {"a", "", "b"}},
        FieldCase{"FirstFieldOfALine", "2,anything\r\n", {"2", "anything"}},
        FieldCase{"EmptyFields", ",,x,", {"", "", "x"}},
        FieldCase{"BlanksOnlyFieldIsEmpty", "   ,x,", {"", "x"}},
        FieldCase{"BlanksBeforeTheEndGiveAnEmptyField", "a,   ", {"a", ""}},
        FieldCase{"QuotedTextKeptAsIs", "\" a, b \",next", {" a, b ", "next"}},
        FieldCase{"AfterTheClosingQuoteSkipToTheComma", "\"a\" junk,b", {"a", "b"}},
        FieldCase{"QuotedFieldThenCrLf", "\"x\"\r\ny", {"x", "y"}},
        FieldCase{"QuoteHoldsALineEnd", "\"one\r\ntwo\",3", {"one\r\ntwo", "3"}},
        FieldCase{"BlanksBeforeAnOpeningQuoteSkipped", " \t\n\"x, y\" ,z", {"x, y", "z"}},
        FieldCase{"QuoteInsideAFieldIsAnOrdinaryByte", "a\"b,c\",d", {"a\"b", "c\"", "d"}},
        FieldCase{"EmptyQuotedField", "\"\",x", {"", "x"}},
        FieldCase{"TabsInsideAndAtTheEndKept", "a\tb\t,c", {"a\tb\t", "c"}},
        FieldCase{"UnclosedQuoteRunsToTheEnd", "\"abc, d", {"abc, d"}},
        FieldCase{"Byte26EndsTheFile", "a,b\x1A,c,d", {"a", "b"}},
        FieldCase{"Byte26FirstIsAnEmptyFile",
                  "\x1A"
                  "abc,",
                  {}},
        FieldCase{"Byte26EndsAQuotedField",
                  "\"ab\x1A"
                  "cd\",e",
                  {"ab"}},
        FieldCase{"Cp437BytesUntouched", "\xA0rbol,ni\xA4o,", {"\xA0rbol", "ni\xA4o"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldReading, ReadsAcrossManyBufferFulls) {
  ScratchFolder folder;
  std::string bytes;
  std::vector<std::string> expected;
  // The numbers make the texts grow from one digit to four, so field ends do not keep falling at
  // the same offsets. The 2000 pairs come to 41,780 bytes and 4000 fields.
  for (int i = 0; i < 2000; ++i) {
    std::string english = "word" + std::to_string(i);
    std::string spanish = "palabra " + std::to_string(i);
    bytes += english + "," + spanish + ",";
    expected.push_back(english);
    expected.push_back(spanish);
  }
  // Guards the test itself: with 12,288 bytes or fewer, it could pass without showing much about
  // refilling the buffer.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  folder.Put("esl1.DAT", bytes);
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Input);
  EXPECT_EQ(ReadAllFields(files, 1), expected);
}

TEST(FieldReading, TwoFilesReadIndependently) {
  ScratchFolder folder;
  folder.Put("one.dat", "a,b,");
  folder.Put("three.dat", "x,y,");
  WorkingFolder files(folder.path().string());
  // Both stay open and the reads alternate, so a position or buffer shared between file numbers
  // would mix a, b with x, y.
  files.Open(1, "one.dat", FileMode::Input);
  files.Open(3, "three.dat", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), "a");
  EXPECT_EQ(files.ReadField(3), "x");
  EXPECT_EQ(files.ReadField(1), "b");
  EXPECT_EQ(files.ReadField(3), "y");
  EXPECT_TRUE(files.AtEnd(1));
  EXPECT_TRUE(files.AtEnd(3));
}

TEST(FieldReading, ReopeningStartsAgainFromTheFirstByte) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", "house,casa,");
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), "house");
  // Number 1 is opened again without being closed; the old position must go, or "casa" would come
  // next. The name in other letter case has to find the same file, even on a file system that
  // tells the two apart.
  files.Open(1, "ESL1.dat", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), "house");
  EXPECT_EQ(files.ReadField(1), "casa");
}

// --- Bounds ------------------------------------------------------------------

constexpr std::size_t kBound = FieldReader::kLongestField;

// One row of the bound table: `bytes` is the whole file, and the first read alone is judged. Rows
// are written in multiples of kBound, so they still hold if the bound changes.
struct BoundCase {
  const char* name;
  std::string bytes;
  int expected;  // 0: the first field reads; else the error it raises
};

class FieldBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(FieldBound, AFieldPastTheBoundMarksTheFileAsNoList) {
  ScratchFolder folder;
  folder.Put("esl1.DAT", GetParam().bytes);
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Input);
  // RaisedNumber gives 0 when nothing is raised, which lets one comparison serve both the rows
  // that read and those that fail.
  EXPECT_EQ(RaisedNumber([&] { files.ReadField(1); }), GetParam().expected);
}

// The first two rows mark the edge: kBound - 1 letters read, kBound letters raise. The others show
// that bytes which never reach the field's text count too: blanks and line feeds before it, and
// those after a closing quote, where the text is a mere "q". Without that, a file of such bytes
// would be read on and on for one field.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldBound,
    ::testing::Values(BoundCase{"LongTextWithinTheBound", std::string(kBound - 1, 'a') + ",b,", 0},
                      BoundCase{"TextOneBytePastTheBound", std::string(kBound, 'a') + ",b,",
                                error::kNotAListFile},
                      BoundCase{"TextWithNoEnd", std::string(3 * kBound, 'a'),
                                error::kNotAListFile},
                      BoundCase{"BlanksBeforeAField", std::string(3 * kBound, ' ') + "x,y,",
                                error::kNotAListFile},
                      BoundCase{"LineFeedsBeforeAField", std::string(3 * kBound, '\n') + "x,y,",
                                error::kNotAListFile},
                      BoundCase{"QuotedTextWithNoClosingQuote", "\"" + std::string(3 * kBound, 'q'),
                                error::kNotAListFile},
                      BoundCase{"BytesAfterAClosingQuote",
                                "\"q\"" + std::string(3 * kBound, 'z') + ",", error::kNotAListFile},
                      BoundCase{"NulBytes", std::string(3 * kBound, '\0'), error::kNotAListFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldBound, LongTextsWithinTheBoundReadWhole) {
  ScratchFolder folder;
  const std::string longText(kBound - 1, 'w');
  // The second field takes 2 + (kBound - 1) + 2 = kBound + 3 bytes, though its text without the
  // blanks would fit. The first field reads whole just before it, so the count has to start afresh
  // for each field.
  folder.Put("esl1.DAT", longText + ",  " + longText + "  ,");
  WorkingFolder files(folder.path().string());
  files.Open(1, "esl1.DAT", FileMode::Input);
  EXPECT_EQ(files.ReadField(1), longText);
  EXPECT_EQ(RaisedNumber([&] { files.ReadField(1); }), error::kNotAListFile);  // blanks count
}

// Huge files without a single comma: sparse, so they cost no disk.
TEST(FieldBound, HugeFilesEndInTheFirstFieldWhateverTheirSize) {
  ScratchFolder folder;
  // 100 MiB and 64 GiB. The ull suffix matters: 64 << 30 does not fit in an int.
  const std::vector<std::pair<const char*, std::uintmax_t>> sizes = {{"esl1.DAT", 100ull << 20},
                                                                     {"esl2.DAT", 64ull << 30}};
  WorkingFolder files(folder.path().string());
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(name);
    folder.Put(name, "");
    // resize_file needs an existing file, hence the empty Put before it. The part it adds reads as
    // NUL bytes, with no comma or line end to stop at, so the bound alone ends the read.
    std::filesystem::resize_file(folder.path() / name, size);
    // The second round opens number 1 again after a read that failed, without closing it in
    // between.
    files.Open(1, name, FileMode::Input);
    EXPECT_FALSE(files.AtEnd(1));
    EXPECT_EQ(RaisedNumber([&] { files.ReadField(1); }), error::kNotAListFile);
  }
}

// A device opens (adding tests a list's existence so), but is never read.
TEST(FieldBound, DevicesAreNeverReadAsLists) {
  ScratchFolder folder;
  WorkingFolder files(folder.path().string());
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    // create_symlink fails on an existing name, so the link of the round before has to go; in the
    // first round there is nothing to remove, which is no error.
    std::filesystem::remove(folder.path() / "esl1.DAT");
    std::filesystem::create_symlink(device, folder.path() / "esl1.DAT");
    // Stands outside RaisedNumber on purpose: an error raised by Open would escape and fail the
    // test.
    files.Open(1, "esl1.DAT", FileMode::Input);
    // AtEnd has to refuse as well as ReadField. A loader asks it first, and /dev/null would
    // otherwise pass for an empty list, while /dev/zero would never come to an end.
    EXPECT_EQ(RaisedNumber([&] { files.AtEnd(1); }), error::kNotAListFile);
    EXPECT_EQ(RaisedNumber([&] { files.ReadField(1); }), error::kNotAListFile);
    files.CloseAll();
  }
}

}  // namespace
}  // namespace lexi
