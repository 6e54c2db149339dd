// The command line as a table: arguments and standard input, then the exit
// status, standard output, standard error, the folder's files afterwards and
// whether the full-screen program started.
#include <gtest/gtest.h>

#include <optional>

#include "cli/cli_rig.h"

namespace lexi::testing {
namespace {

// The folder every case starts from.
void PutFixture(CliRig& rig) {
  rig.Put("esl7.DAT", "house,casa,dog,perro,");
  rig.Put("ESL12.dat", Cp("tree,árbol,boy,niño,"));
  rig.Put("teacher.csv", "English,Spanish\r\ncat,gato\r\n");
  rig.Put("PRINTER.DTA", "1\r\n");
}

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  int status;
  std::string out;
  std::string err;
  FolderContents changed;                       // files added or rewritten
  std::optional<std::string> fullScreenFolder;  // started, in this folder
};

const std::string kListsOut =
    "  7  esl7.DAT        2 pairs\n"
    " 12  ESL12.dat       2 pairs\n";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"version", {"--version"}, "", 0, "lexivanta 1.1\n", "", {}, std::nullopt},
      {"unknown option", {"--bogus"}, "", 2, "",
       "lexivanta: not expected: --bogus" + kUsage, {}, std::nullopt},
      {"unknown command", {"remove", "7"}, "", 2, "",
       "lexivanta: not expected: remove 7" + kUsage, {}, std::nullopt},
      {"missing folder argument", {"-C"}, "", 2, "",
       "lexivanta: --directory: 1 required DIR missing" + kUsage, {}, std::nullopt},
      {"export without a number", {"-C", "{dir}", "export"}, "", 2, "",
       "lexivanta: N is required" + kUsage, {}, std::nullopt},
      {"import without a file", {"-C", "{dir}", "import", "20"}, "", 2, "",
       "lexivanta: FILE is required" + kUsage, {}, std::nullopt},
      {"list number too high", {"-C", "{dir}", "export", "1000"}, "", 2, "",
       "lexivanta: N: not a list number 1 to 999: 1000" + kUsage, {}, std::nullopt},
      {"list number zero", {"-C", "{dir}", "export", "0"}, "", 2, "",
       "lexivanta: N: not a list number 1 to 999: 0" + kUsage, {}, std::nullopt},
      {"unknown format", {"-C", "{dir}", "export", "7", "--format=xml"}, "", 2, "",
       "lexivanta: --format: xml not in {csv,tsv,excel,anki}" + kUsage, {}, std::nullopt},
      {"lists takes no argument", {"-C", "{dir}", "lists", "7"}, "", 2, "",
       "lexivanta: not expected: 7" + kUsage, {}, std::nullopt},

      {"no command starts the full-screen program", {}, "", 0, "", "", {}, "."},
      {"-C with no command starts it in the folder", {"-C", "{dir}"}, "", 0, "", "", {}, "{dir}"},
      {"--directory= spelling", {"--directory={dir}"}, "", 0, "", "", {}, "{dir}"},
      {"missing folder, full screen", {"-C", "{dir}/missing"}, "", 1, "",
       "lexivanta: cannot work in folder '{dir}/missing': No such file or directory\n", {},
       std::nullopt},
      {"missing folder, command", {"-C", "{dir}/missing", "lists"}, "", 1, "",
       "lexivanta: cannot work in folder '{dir}/missing': No such file or directory\n", {},
       std::nullopt},
      {"a file as the folder", {"-C", "{dir}/esl7.DAT", "lists"}, "", 1, "",
       "lexivanta: cannot work in folder '{dir}/esl7.DAT': Not a directory\n", {}, std::nullopt},

      {"lists", {"-C", "{dir}", "lists"}, "", 0, kListsOut, "", {}, std::nullopt},
      {"-C after the command", {"lists", "-C", "{dir}"}, "", 0, kListsOut, "", {}, std::nullopt},
      {"export as CSV", {"-C", "{dir}", "export", "7"}, "", 0, "house,casa\r\ndog,perro\r\n", "",
       {}, std::nullopt},
      {"export as TSV, name found in any case", {"-C", "{dir}", "export", "12", "--format", "tsv"},
       "", 0, "tree\tárbol\nboy\tniño\n", "", {}, std::nullopt},
      {"the last of a repeated option counts", {"-C", "{dir}/missing", "-C", "{dir}", "export",
       "7", "--format=tsv", "--format=csv"}, "", 0, "house,casa\r\ndog,perro\r\n", "", {},
       std::nullopt},
      {"export of a missing list", {"-C", "{dir}", "export", "9"}, "", 1, "",
       "lexivanta: list 9 (esl9.DAT): no such list in {dir}\n", {}, std::nullopt},
      {"export 007 is another list than 7", {"-C", "{dir}", "export", "007"}, "", 1, "",
       "lexivanta: list 007 (esl007.DAT): no such list in {dir}\n", {}, std::nullopt},

      {"import a new list", {"-C", "{dir}", "import", "20", "teacher.csv"}, "", 0, "", "",
       {{"esl20.DAT", "cat,gato,"}}, std::nullopt},
      {"import never replaces", {"-C", "{dir}", "import", "7", "teacher.csv"}, "", 1, "",
       "lexivanta: list 7 (esl7.DAT) exists (in some letter case); nothing written; --replace "
       "replaces it\n",
       {}, std::nullopt},
      {"import never replaces another letter case", {"-C", "{dir}", "import", "12", "-"},
       "sun\tsol\n", 1, "",
       "lexivanta: list 12 (esl12.DAT) exists (in some letter case); nothing written; --replace "
       "replaces it\n",
       {}, std::nullopt},
      {"import --replace", {"-C", "{dir}", "import", "7", "teacher.csv", "--replace"}, "", 0, "",
       "", {{"esl7.DAT", "cat,gato,"}}, std::nullopt},
      {"import --replace keeps the name on disk", {"-C", "{dir}", "import", "--replace", "12", "-"},
       "sun\tsol\n", 0, "", "", {{"ESL12.dat", "sun,sol,"}}, std::nullopt},
      {"import from standard input as CSV", {"-C", "{dir}", "import", "30", "-"},
       "moon,luna\nstar,estrella\n", 0, "", "", {{"esl30.DAT", "moon,luna,star,estrella,"}},
       std::nullopt},
      {"import of a missing file", {"-C", "{dir}", "import", "30", "nothing.csv"}, "", 1, "",
       "lexivanta: nothing.csv: No such file or directory (looked for in {dir}, where the "
       "command was started; -C names only the folder of the lists)\n",
       {}, std::nullopt},
  };
  return cases;
}

TEST(CommandLineTable, EachCaseGivesItsOutputStatusAndFolder) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    CliRig rig;
    PutFixture(rig);
    FolderContents expected = rig.Contents();
    for (const auto& [name, bytes] : c.changed) expected[name] = bytes;

    const CliResult result = rig.Run(c.arguments, c.input);

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, WithFolder(c.out, rig.Dir()));
    EXPECT_EQ(result.err, WithFolder(c.err, rig.Dir()));
    EXPECT_EQ(rig.Contents(), expected);
    EXPECT_EQ(result.fullScreenStarted, c.fullScreenFolder.has_value());
    if (c.fullScreenFolder) {
      EXPECT_EQ(result.fullScreenFolder, WithFolder(*c.fullScreenFolder, rig.Dir()));
    }
  }
}

TEST(CommandLineHelp, HelpGoesToStandardOutputWithTheCommandsAndExamples) {
  CliRig rig;
  const CliResult result = rig.Run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const char* part : {"Usage: lexivanta [OPTIONS] [SUBCOMMAND]", "-C,--directory DIR",
                           "lists", "export", "import", "lexivanta import 12 vocabulario.csv",
                           "lexivanta export 12 --format=tsv"}) {
    EXPECT_NE(result.out.find(part), std::string::npos) << part;
  }
  EXPECT_FALSE(result.fullScreenStarted);
}

TEST(CommandLineHelp, EachCommandHasItsOwnHelp) {
  CliRig rig;
  const CliResult result = rig.Run({"import", "--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Usage: lexivanta import [OPTIONS] N FILE"), std::string::npos);
  EXPECT_NE(result.out.find("--replace"), std::string::npos);
  EXPECT_EQ(result.out.find("Examples:"), std::string::npos);  // the main help's footer
}

TEST(CommandLineErrors, EveryUsageErrorIsOneLine) {
  for (const Case& c : Cases()) {
    if (c.status != 2) continue;
    SCOPED_TRACE(c.name);
    CliRig rig;
    const CliResult result = rig.Run(c.arguments, c.input);
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
  }
}

}  // namespace
}  // namespace lexi::testing
