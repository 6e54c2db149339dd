// export --format=xlsx|ods: a workbook that the import reads back to the
// same list, byte for byte; written to a file only, all or none.
#include <gtest/gtest.h>

#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

// The accents, "&" and "<té>" would come back changed if the workbook's XML did not escape or
// encode them properly. The list ends in a comma, as the import writes it, so the two files can be
// compared whole.
const std::string kList = Cp("house,casa,boy,niño,café & té,<té>,¿qué?,¡sí!,");

TEST(ExportWorkbooks, EachKindReadsBackToTheSameList) {
  // Each kind gets a rig of its own, so the first export finds no file in its way and list 8 is
  // new.
  for (const std::string kind : {"xlsx", "ods"}) {
    SCOPED_TRACE(kind);
    CliRig rig;
    rig.Put("esl7.DAT", kList);
    const CliResult written =
        rig.RunHere({"export", "7", "--format=" + kind, "--to={dir}/l." + kind});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "list 7 (esl7.DAT): written to " + rig.Dir() + "/l." + kind + "\n");
    const CliResult read = rig.RunHere({"import", "8", "{dir}/l." + kind});
    EXPECT_EQ(read.status, 0) << read.err;
    // The workbook has a row of column names above the four pairs; taken for words, it would
    // become a fifth pair.
    EXPECT_EQ(rig.Get("esl8.DAT"), kList) << "the header row in Spanish is left out";

    const CliResult again =
        rig.RunHere({"export", "7", "--format=" + kind, "--to={dir}/l." + kind});
    EXPECT_EQ(again.status, 1) << "an existing file is not replaced unasked";
    EXPECT_EQ(rig.RunHere({"export", "7", "--format=" + kind, "--to={dir}/l." + kind, "--replace"})
                  .status,
              0);
  }
}

TEST(ExportWorkbooks, EveryListToAFolderAsWorkbooks) {
  CliRig rig;
  rig.Put("esl7.DAT", kList);
  rig.Put("esl9.DAT", "sun,sol,");
  ScratchFolder out;
  const CliResult result = rig.RunHere({"export", "--all", out.path().string(), "--format=xlsx"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "list 7 (esl7.DAT): written to " + out.path().string() +
                            "/esl7.xlsx\nlist 9 (esl9.DAT): written to " + out.path().string() +
                            "/esl9.xlsx\n");
  // The workbook is copied into the lists' folder, where the import finds it by its bare name.
  rig.Put("back.xlsx", out.Get("esl9.xlsx"));
  EXPECT_EQ(rig.RunHere({"import", "10", "back.xlsx"}).status, 0);
  EXPECT_EQ(rig.Get("esl10.DAT"), "sun,sol,");
}

TEST(ExportWorkbooks, AWorkbookIsNeverWrittenToStandardOutput) {
  CliRig rig;
  rig.Put("esl7.DAT", kList);
  // The refusal must leave nothing behind: neither bytes on standard output nor a file in the
  // folder.
  const FolderContents before = rig.Contents();
  const CliResult result = rig.RunHere({"export", "7", "--format=ods"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "lexivanta: a workbook is written to a file: --to=FILE, or --all DIR\n");
  EXPECT_EQ(rig.Contents(), before);
}

}  // namespace
}  // namespace lexi::testing
