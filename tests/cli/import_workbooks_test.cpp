// Workbooks LibreOffice wrote (tests/workbooks/lessons.*, made from
// lessons.fods by make-fixtures): two sheets, a title merged across the
// columns, a header, accents, an empty row, a cell merged down two rows.
#include <gtest/gtest.h>

#include "support/cli_rig.h"
#include "cli/import_case.h"

namespace lexi::testing {
namespace {

std::string Fixture(const std::string& name) { return TestData("workbooks/" + name); }

// The pairs in the order of the rows, in UTF-8. "hogar" stands for both "home" and "hearth": a
// cell merged down two rows gives its text to both.
const std::string kFirstSheet =
    "house,casa,boy,niño,song,canción,home,hogar,hearth,hogar,room one,1,";
const std::string kSecondSheet = "tree,árbol,penguin,pingüino,";

// The warnings expected for the first sheet, in order: the choice of sheet, the title left out,
// and a text the editor cannot type. The numbers are rows of the sheet: title, header, one empty
// row and six pairs make nine, so the last pair, "room one" and "1", is on row 9.
std::string FirstSheetWarnings(const std::string& file) {
  return kWarning + file +
         ": sheet \"Lección 1\" read, the first of 2 (--sheet=NAME|NUMBER "
         "picks another: \"Lección 1\", \"Lesson 2\")\n" +
         kWarning + file +
         ":1: the title \"Unidad 1: la casa\" (a cell merged across columns) "
         "was left out\n" +
         kWarning + file +
         ":9: Spanish text \"1\" holds characters the entry editor cannot type "
         "(1): a typed answer holding them can never be entered\n";
}

// The second sheet has its Spanish column first, and its header makes the import swap the columns.
// It begins with ":1" because the file name is put in front of it.
const std::string kReversedNotice =
    ":1: the first line names the languages: column 2 (\"Inglés\") is taken as English and "
    "column 1 (\"Español\") as Spanish\n";

TEST(ImportWorkbooks, EachKindGivesTheSheetsPairs) {
  std::vector<ImportCase> cases;
  // The loop variable is a std::string and not a char pointer, so that the + below can join it to
  // "lessons.".
  for (const std::string kind : {"xlsx", "ods", "xls"}) {
    const std::string file = "lessons." + kind;
    const std::string bytes = Fixture(file);
    cases.push_back({"the first sheet", file, bytes, {}, kFirstSheet, FirstSheetWarnings(file)});
    // Sheets are counted from 1. With the sheet named by an option, the notice about reading the
    // first of two is no longer expected.
    cases.push_back({"the second by number",
                     file,
                     bytes,
                     {"--sheet=2"},
                     kSecondSheet,
                     kWarning + file + kReversedNotice});
  }
  const std::string xls = Fixture("lessons.xls");
  cases.push_back({"an .xls sheet by name",
                   "lessons.xls",
                   xls,
                   {"--sheet=Lesson 2"},
                   kSecondSheet,
                   kWarning + "lessons.xls" + kReversedNotice});
  // Sheet names are compared without regard to letter case.
  cases.push_back({"a sheet name in another letter case",
                   "lessons.xls",
                   xls,
                   {"--sheet=LESSON 2"},
                   kSecondSheet,
                   kWarning + "lessons.xls" + kReversedNotice});
  cases.push_back({"no such sheet",
                   "lessons.ods",
                   Fixture("lessons.ods"),
                   {"--sheet=Lesson 3"},
                   "",
                   "lexivanta: lessons.ods: no sheet \"Lesson 3\" in the workbook; its sheets: "
                   "\"Lección 1\", \"Lesson 2\"\n" +
                       kNothingWritten});
  // On an input that is not a workbook the option is an error and is not silently ignored.
  cases.push_back({"--sheet on a text",
                   "in.csv",
                   "a,b\n",
                   {"--sheet=1"},
                   "",
                   "lexivanta: in.csv: not a workbook: --sheet picks a sheet of an .xlsx, .ods "
                   "or .xls file\n" +
                       kNothingWritten});
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

// The .csv name must not lead to reading the bytes as text, and the messages still use the name as
// given. Standard input has no name at all, so there the bytes are the only clue.
TEST(ImportWorkbooks, AWorkbookIsKnownByItsBytesNotItsName) {
  ExpectImportOutcome({"an .xlsx named .csv",
                       "hoja.csv",
                       Fixture("lessons.xlsx"),
                       {"--sheet=2"},
                       kSecondSheet,
                       kWarning + "hoja.csv" + kReversedNotice});
  CliRig rig;
  const CliResult piped = rig.RunHere({"import", "20", "-", "--sheet=2"}, Fixture("lessons.ods"));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(rig.Get("esl20.DAT"), Cp(kSecondSheet));
}

TEST(ImportWorkbooks, DamagedWorkbooksAreRefusedInOneLine) {
  // Half of the archive still begins like a zip file but lacks the directory a zip keeps at its
  // end, so it is reported as an archive rather than as a workbook. The .xls cut to 600 bytes
  // keeps its 512-byte header, so it is still known as .xls and fails only when read.
  const std::string xlsx = Fixture("lessons.xlsx");
  const std::vector<ImportCase> cases = {
      {"cut short",
       "hoja.xlsx",
       xlsx.substr(0, xlsx.size() / 2),
       {},
       "",
       "lexivanta: hoja.xlsx: a zip archive, not text: save the pairs from their program as CSV "
       "or as text\n" +
           kNothingWritten},
      {"an .xls cut short",
       "hoja.xls",
       Fixture("lessons.xls").substr(0, 600),
       {},
       "",
       "lexivanta: hoja.xls: a .xls workbook that cannot be read: not a workbook freexl can "
       "read (another Office file, or a damaged or encrypted workbook)\n" +
           kNothingWritten},
  };
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

}  // namespace
}  // namespace lexi::testing
