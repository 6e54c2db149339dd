// The first look of a dry run (how a file was read and its first pairs as
// they would be stored) and --keep-going (the rows that can be read
// imported, the others listed).
#include <gtest/gtest.h>

#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

// Runs the import command on small files put in a rig's folder and compares exit status, output
// and stored bytes with exact expectations. The dry-run tests look at standard output: one block
// for each input file in argument order, then one line for each list that would be written. The
// --keep-going tests look at standard error, where the rows left out are named, and at the list
// itself. To show that a run wrote nothing, the folder's contents are taken before it and compared
// afterwards.
const std::string kW = "lexivanta: warning: ";
const std::string kNothing = "lexivanta: nothing written: no list was created or changed\n";

TEST(ImportFirstLook, ShowsHowTheFileWasReadAndItsFirstPairs) {
  struct Case {
    const char* name;
    std::string fileName;
    std::string bytes;
    std::string out;
  };
  // The preview stops at five pairs, so the seven rows of lista.txt give five lines and "and 2
  // more pairs", while the total below still says 7. In Mac Roman \xE7 is Á and \x96 is ñ; the
  // preview shows ARBOL because the folding of capitals is done before it is printed.
  const std::vector<Case> cases = {
      {"a Spanish-first sheet in Windows-1252", "hoja.csv",
       "Espa\xF1ol;Ingl\xE9s\nni\xF1o;boy\ncasa;house\n",
       "hoja.csv: Windows-1252; separator \";\"; the first line left out as column names "
       "(\"Español\", \"Inglés\")\n"
       "  English from column 2, Spanish from column 1\n"
       "  boy → niño\n"
       "  house → casa\n"
       "list 20 (esl20.DAT): 2 pairs would be written\n"},
      {"tab-separated, no header, more pairs than shown", "lista.txt",
       "a\tb\nc\td\ne\tf\ng\th\ni\tj\nk\tl\nm\tn\n",
       "lista.txt: UTF-8; separator tab; no line of column names\n"
       "  English from column 1, Spanish from column 2\n"
       "  a → b\n  c → d\n  e → f\n  g → h\n  i → j\n"
       "  ... and 2 more pairs\n"
       "list 20 (esl20.DAT): 7 pairs would be written\n"},
      {"Mac Roman with capitals folded", "mac.txt", "TREE;\xE7RBOL\nboy;ni\x96o\n",
       "mac.txt: Mac Roman; separator \";\"; no line of column names\n"
       "  English from column 1, Spanish from column 2\n"
       "  TREE → ARBOL\n"
       "  boy → niño\n"
       "list 20 (esl20.DAT): 2 pairs would be written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliRig rig;
    rig.Put(c.fileName, c.bytes);
    const FolderContents before = rig.Contents();
    const CliResult result = rig.RunHere({"import", "20", c.fileName, "--dry-run"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(rig.Contents(), before);
  }
}

// Separator and header are judged for each file by itself. List numbers run on from 8, so the pair
// of b.tsv would go to list 9.
TEST(ImportFirstLook, EachFileOfSeveralHasItsOwn) {
  CliRig rig;
  rig.Put("a.csv", "sun,sol\n");
  rig.Put("b.tsv", "English\tSpanish\nmoon\tluna\n");
  const CliResult result = rig.RunHere({"import", "8", "a.csv", "b.tsv", "--dry-run"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "a.csv: UTF-8; separator \",\"; no line of column names\n"
            "  English from column 1, Spanish from column 2\n"
            "  sun → sol\n"
            "b.tsv: UTF-8; separator tab; the first line left out as column names (\"English\", "
            "\"Spanish\")\n"
            "  English from column 1, Spanish from column 2\n"
            "  moon → luna\n"
            "list 8 (esl8.DAT): 1 pair would be written\n"
            "list 9 (esl9.DAT): 1 pair would be written\n");
}

TEST(ImportKeepGoing, ImportsTheGoodRowsAndListsTheOthers) {
  CliRig rig;
  // Rows 1 and 4 are good. Row 2 has one field, row 3 no English text and row 5 a euro sign, so
  // three lines are reported and four texts stored.
  rig.Put("in.csv", "good,bueno\nbad\n,empty\nok,vale\nprice,5 €\n");
  const FolderContents before = rig.Contents();
  const CliResult refused = rig.RunHere({"import", "20", "in.csv"});
  EXPECT_EQ(refused.status, 1) << "all or nothing unless asked";
  EXPECT_EQ(rig.Contents(), before);

  const CliResult result = rig.RunHere({"import", "20", "in.csv", "--keep-going"});
  // Rows left out count as warnings here, so the status is 0, where the run without the option
  // gave 1.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            kW + "in.csv:2: left out: 1 field, not 2: \"bad\"\n" + kW +
                "in.csv:3: left out: empty English text: \"\", \"empty\"\n" + kW +
                "in.csv:5: left out: Spanish text \"5 €\": the euro sign €, which a list cannot "
                "hold\n" +
                kW + "in.csv: 3 lines left out, the others imported (--keep-going)\n");
  EXPECT_EQ(rig.Get("esl20.DAT"), "good,bueno,ok,vale,");
}

TEST(ImportKeepGoing, AFileRefusedAsAWholeStaysRefused) {
  // In the second file the row a,b is good, yet the open quote refuses the file: one readable row
  // is not enough when the rows themselves cannot be told apart.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"every row bad", "lonely\nalone\n"},
      {"a quote never closed", "a,b\n\"c,d\n"},
      {"a PDF", "%PDF-1.5\n"},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    CliRig rig;
    rig.Put("in.csv", bytes);
    const FolderContents before = rig.Contents();
    const CliResult result = rig.RunHere({"import", "20", "in.csv", "--keep-going"});
    EXPECT_EQ(result.status, 1);
    // The reasons differ from file to file, so only the closing line is compared.
    EXPECT_TRUE(result.err.ends_with(kNothing)) << result.err;
    EXPECT_EQ(rig.Contents(), before);
  }
}

}  // namespace
}  // namespace lexi::testing
