// Exporting a list: what LoadList would load, in UTF-8, one pair a line.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/cli_rig.h"

namespace lexi::testing {
namespace {

std::string Records(int count) {
  std::string records;
  for (int i = 1; i <= count; ++i) records += "w" + std::to_string(i) + ",p,";
  return records;
}

TEST(Export, AccentedLettersBecomeUtf8) {
  CliRig rig;
  rig.Put("esl3.DAT", Cp("tree,árbol,boy,niño,why,¿por qué?,penguin,pingüino,"));
  const CliResult csv = rig.RunHere({"export", "3"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out, "tree,árbol\r\nboy,niño\r\nwhy,¿por qué?\r\npenguin,pingüino\r\n");
  const CliResult tsv = rig.RunHere({"export", "3", "--format=tsv"});
  EXPECT_EQ(tsv.out, "tree\tárbol\nboy\tniño\nwhy\t¿por qué?\npenguin\tpingüino\n");
  EXPECT_EQ(tsv.err, "");
}

TEST(Export, TextsAreReadAsTheProgramReadsThem) {
  CliRig rig;
  // Blanks around a text are dropped, a line feed before a field is skipped.
  rig.Put("esl3.DAT", " house , casa ,\ndog,perro,");
  EXPECT_EQ(rig.RunHere({"export", "3", "--format=tsv"}).out, "house\tcasa\ndog\tperro\n");
}

TEST(Export, AnEmptyListExportsNothing) {
  CliRig rig;
  rig.Put("esl3.DAT", "");
  const CliResult result = rig.RunHere({"export", "3"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(Export, AListTheProgramRefusesIsExportedWholeWithAWarning) {
  CliRig rig;
  rig.Put("esl3.DAT", Records(201));
  const CliResult result = rig.RunHere({"export", "3", "--format=tsv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "lexivanta: warning: list 3 (esl3.DAT) holds 201 pairs; the program loads at most 200 "
            "and refuses it; all are exported\n");
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 201);
  EXPECT_EQ(result.out.substr(result.out.size() - 7), "w201\tp\n");
}

TEST(Export, AnUnpairedLastFieldIsLeftOutWithAWarning) {
  CliRig rig;
  rig.Put("esl3.DAT", "house,casa,do");
  const CliResult result = rig.RunHere({"export", "3"});
  EXPECT_EQ(result.out, "house,casa\r\n");
  EXPECT_EQ(result.err,
            "lexivanta: warning: list 3 (esl3.DAT): the unpaired last field \"do\" is left out, as "
            "the program drops it\n");
}

TEST(Export, QuotedTextsOfAHandMadeListAreQuotedInCsv) {
  CliRig rig;
  rig.Put("esl3.DAT", "\"one, two\",uno,");
  EXPECT_EQ(rig.RunHere({"export", "3"}).out, "\"one, two\",uno\r\n");
}

TEST(Export, TabsAndLineEndsBecomeBlanksInTsvWithAWarning) {
  CliRig rig;
  rig.Put("esl3.DAT", "a\tb,c,\"two\r\nlines\",x,ok,vale,");
  const CliResult tsv = rig.RunHere({"export", "3", "--format=tsv"});
  EXPECT_EQ(tsv.out, "a b\tc\ntwo  lines\tx\nok\tvale\n");
  EXPECT_EQ(tsv.err,
            "lexivanta: warning: list 3 (esl3.DAT): a tab or line end inside a text is written as "
            "a blank in pairs 1, 2\n");
  // CSV keeps them, quoting the line ends.
  const CliResult csv = rig.RunHere({"export", "3"});
  EXPECT_EQ(csv.out, "a\tb,c\r\n\"two\r\nlines\",x\r\nok,vale\r\n");
  EXPECT_EQ(csv.err, "");
}

TEST(Export, NothingInTheFolderChanges) {
  CliRig rig;
  rig.Put("esl3.DAT", "house,casa,");
  rig.Put("PRINTER.DTA", "1\r\n");
  const FolderContents before = rig.Contents();
  rig.RunHere({"export", "3"});
  rig.RunHere({"lists"});
  EXPECT_EQ(rig.Contents(), before);
}

}  // namespace
}  // namespace lexi::testing
