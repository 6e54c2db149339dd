// The command line as a table: arguments and standard input, then the exit
// status, standard output, standard error, the folder's files afterwards and
// whether the full-screen program started.
#include <gtest/gtest.h>

#include <optional>

#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

// The folder every case starts from.
void PutFixture(CliRig& rig) {
  // Four fields, each closed by a comma, make two pairs: house/casa and dog/perro. The table
  // expects this trailing comma in every list that import writes as well.
  rig.Put("esl7.DAT", "house,casa,dog,perro,");
  // The letter case differs on purpose from esl12.DAT, the name the program uses in its messages.
  // The rows that export, refuse or replace list 12 depend on that difference.
  rig.Put("ESL12.dat", Cp("tree,árbol,boy,niño,"));
  // The first row is a heading. The import rows expect "cat,gato," alone, so a heading taken as a
  // pair would fail them.
  rig.Put("teacher.csv", "English,Spanish\r\ncat,gato\r\n");
  // This file is no list, and kListsOut has no line for it, so the lists rows also show that it is
  // passed over.
  rig.Put("PRINTER.DTA", "1\r\n");
}

// One run of the program and all it may leave behind. {dir} stands for the rig's folder, whose
// path is known only once the rig exists, so the expected texts are filled in at comparison time.
struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  // In this table 0 is success, 1 a command line that was understood but could not be carried out,
  // and 2 a usage error. EveryUsageErrorIsOneLineAndThePointerToHelp picks its rows by the 2.
  int status;
  std::string out;
  std::string err;
  // Laid over the fixture's files by name. Empty means the folder must stay exactly as it was; a
  // deleted file cannot be expressed here.
  FolderContents changed;                       // files added or rewritten
  // With nullopt the full-screen program must not start at all, which is different from starting
  // in ".", the folder expected when no -C is given.
  std::optional<std::string> fullScreenFolder;  // started, in this folder
};

// Ordered by list number, with names spelled as on disk. Each count is fields divided by two: four
// fields give 2 pairs.
const std::string kListsOut =
    "  7  esl7.DAT        2 pairs\n"
    " 12  ESL12.dat       2 pairs\n";

const std::vector<Case>& Cases() {
  // Built on the first call, which comes from a running test, so the namespace-scope strings
  // copied into it, such as kListsOut, are already initialised. Both tests that walk the table
  // share this one copy.
  static const std::vector<Case> cases = {
      {"version",
       {"--version"},
       "",
       0,
       "lexivanta 1.1\n"
       "Copyright (C) 2026 the Lexivanta authors.\n"
       "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
       "This is free software: you are free to change and redistribute it.\n"
       "There is NO WARRANTY, to the extent permitted by law.\n",
       "",
       {},
       std::nullopt},
      {"unknown option",
       {"--bogus"},
       "",
       2,
       "",
       "lexivanta: not expected: --bogus" + kUsage,
       {},
       std::nullopt},
      {"unknown command",
       {"remove", "7"},
       "",
       2,
       "",
       "lexivanta: not expected: remove 7" + kUsage,
       {},
       std::nullopt},
      {"missing folder argument",
       {"-C"},
       "",
       2,
       "",
       "lexivanta: option --directory requires an argument DIR" + kUsage,
       {},
       std::nullopt},
      {"export without a number",
       {"-C", "{dir}", "export"},
       "",
       2,
       "",
       "lexivanta: N or --all DIR is required" + kUsage,
       {},
       std::nullopt},
      {"import without a file",
       {"-C", "{dir}", "import", "20"},
       "",
       2,
       "",
       "lexivanta: FILE is required" + kUsage,
       {},
       std::nullopt},
      {"list number too high",
       {"-C", "{dir}", "export", "1000"},
       "",
       2,
       "",
       "lexivanta: N: not a list number 1 to 999: 1000" + kUsage,
       {},
       std::nullopt},
      {"list number zero",
       {"-C", "{dir}", "export", "0"},
       "",
       2,
       "",
       "lexivanta: N: not a list number 1 to 999: 0" + kUsage,
       {},
       std::nullopt},
      {"unknown format",
       {"-C", "{dir}", "export", "7", "--format=xml"},
       "",
       2,
       "",
       "lexivanta: --format: xml not in {csv,tsv,excel,anki,xlsx,ods}" + kUsage,
       {},
       std::nullopt},
      {"lists takes no argument",
       {"-C", "{dir}", "lists", "7"},
       "",
       2,
       "",
       "lexivanta: not expected: 7" + kUsage,
       {},
       std::nullopt},

      {"no command starts the full-screen program", {}, "", 0, "", "", {}, "."},
      {"-C with no command starts it in the folder", {"-C", "{dir}"}, "", 0, "", "", {}, "{dir}"},
      {"--directory= spelling", {"--directory={dir}"}, "", 0, "", "", {}, "{dir}"},
      {"missing folder, full screen",
       {"-C", "{dir}/missing"},
       "",
       1,
       "",
       "lexivanta: cannot work in folder '{dir}/missing': No such file or directory\n",
       {},
       std::nullopt},
      {"missing folder, command",
       {"-C", "{dir}/missing", "lists"},
       "",
       1,
       "",
       "lexivanta: cannot work in folder '{dir}/missing': No such file or directory\n",
       {},
       std::nullopt},
      {"a file as the folder",
       {"-C", "{dir}/esl7.DAT", "lists"},
       "",
       1,
       "",
       "lexivanta: cannot work in folder '{dir}/esl7.DAT': Not a directory\n",
       {},
       std::nullopt},

      {"lists", {"-C", "{dir}", "lists"}, "", 0, kListsOut, "", {}, std::nullopt},
      {"-C after the command", {"lists", "-C", "{dir}"}, "", 0, kListsOut, "", {}, std::nullopt},
      {"export as CSV",
       {"-C", "{dir}", "export", "7"},
       "",
       0,
       "house,casa\r\ndog,perro\r\n",
       "",
       {},
       std::nullopt},
      {"export as TSV, name found in any case",
       {"-C", "{dir}", "export", "12", "--format", "tsv"},
       "",
       0,
       "tree\tárbol\nboy\tniño\n",
       "",
       {},
       std::nullopt},
      {"the last of a repeated option counts",
       {"-C", "{dir}/missing", "-C", "{dir}", "export", "7", "--format=tsv", "--format=csv"},
       "",
       0,
       "house,casa\r\ndog,perro\r\n",
       "",
       {},
       std::nullopt},
      {"export of a missing list",
       {"-C", "{dir}", "export", "9"},
       "",
       1,
       "",
       "lexivanta: list 9 (esl9.DAT): no such list in {dir}\n",
       {},
       std::nullopt},
      {"export 007 is another list than 7",
       {"-C", "{dir}", "export", "007"},
       "",
       1,
       "",
       "lexivanta: list 007 (esl007.DAT): no such list in {dir}\n",
       {},
       std::nullopt},

      {"import a new list",
       {"-C", "{dir}", "import", "20", "teacher.csv"},
       "",
       0,
       "",
       "",
       {{"esl20.DAT", "cat,gato,"}},
       std::nullopt},
      {"import never replaces",
       {"-C", "{dir}", "import", "7", "teacher.csv"},
       "",
       1,
       "",
       "lexivanta: list 7 (esl7.DAT) exists (in some letter case); --replace replaces it\n"
       "lexivanta: nothing written: no list was created or changed\n",
       {},
       std::nullopt},
      {"import never replaces another letter case",
       {"-C", "{dir}", "import", "12", "-"},
       "sun\tsol\n",
       1,
       "",
       "lexivanta: list 12 (esl12.DAT) exists (in some letter case); --replace replaces it\n"
       "lexivanta: nothing written: no list was created or changed\n",
       {},
       std::nullopt},
      {"import --replace",
       {"-C", "{dir}", "import", "7", "teacher.csv", "--replace"},
       "",
       0,
       "",
       "",
       {{"esl7.DAT", "cat,gato,"}},
       std::nullopt},
      {"import --replace keeps the name on disk",
       {"-C", "{dir}", "import", "--replace", "12", "-"},
       "sun\tsol\n",
       0,
       "",
       "",
       {{"ESL12.dat", "sun,sol,"}},
       std::nullopt},
      {"import from standard input as CSV",
       {"-C", "{dir}", "import", "30", "-"},
       "moon,luna\nstar,estrella\n",
       0,
       "",
       "",
       {{"esl30.DAT", "moon,luna,star,estrella,"}},
       std::nullopt},
      {"import of a missing file",
       {"-C", "{dir}", "import", "30", "nothing.csv"},
       "",
       1,
       "",
       "lexivanta: nothing.csv: No such file or directory (looked for in {dir}, where the "
       "command was started; -C names only the folder of the lists)\n"
       "lexivanta: nothing written: no list was created or changed\n",
       {},
       std::nullopt},
  };
  return cases;
}

TEST(CommandLineTable, EachCaseGivesItsOutputStatusAndFolder) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new rig for each row keeps one row's import from showing up in the next row's folder.
    CliRig rig;
    PutFixture(rig);
    // Taken before the run, so it holds the fixture as the rig itself reports it, and the table
    // needs to name only the differences.
    FolderContents expected = rig.Contents();
    // Assignment by name either adds or overwrites. "import a new list" adds esl20.DAT and makes
    // five files; "import --replace" overwrites esl7.DAT and leaves four.
    for (const auto& [name, bytes] : c.changed) expected[name] = bytes;

    const CliResult result = rig.Run(c.arguments, c.input);

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, WithFolder(c.out, rig.Dir()));
    EXPECT_EQ(result.err, WithFolder(c.err, rig.Dir()));
    // The whole folder is compared, also after a refused command. A leftover file fails here, and
    // so does a second esl12.DAT written beside ESL12.dat.
    EXPECT_EQ(rig.Contents(), expected);
    EXPECT_EQ(result.fullScreenStarted, c.fullScreenFolder.has_value());
    // Reading an empty optional is undefined, so the folder is compared only in rows that expect a
    // start.
    if (c.fullScreenFolder) {
      EXPECT_EQ(result.fullScreenFolder, WithFolder(*c.fullScreenFolder, rig.Dir()));
    }
  }
}

// The program's help, line by line where the layout is the point.
TEST(CommandLineHelp, HelpFollowsTheGnuLayout) {
  CliRig rig;
  const CliResult result = rig.Run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(result.fullScreenStarted);
  const std::string& help = result.out;
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test.
  EXPECT_EQ(help.rfind("Usage: lexivanta [-C DIR] [COMMAND [ARGS]]\n", 0), 0u) << help;
  // The leading newline ties each text to the start of a line, and a closing one ties it to the
  // end. Texts that stop after a space leave the description free to change.
  for (const char* line :
       {"\nCommands:\n", "\n  lists ", "\n  export [N] ", "\n  import N FILE... ", "\nOptions:\n",
        "\n  -C, --directory=DIR  work on the lists (and PRINTER.DTA) in DIR",
        "\n  -h, --help           display this help and exit\n",
        "\n      --version        output version information and exit\n",
        "\n  lexivanta import 12 vocabulario.csv --split=20", "\n  lexivanta quiz 12 14 ",
        "\n  cp /usr/local/share/lexivanta/examples/esl*.DAT .\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
  }
  // Only the opening bracket is checked, so the address itself may change.
  EXPECT_NE(help.find("\nReport bugs to: <"), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
  // Two newlines in a row are one blank line; a third would make two blank lines together.
  EXPECT_EQ(help.find("\n\n\n"), std::string::npos);
  // --help and --version close the options, after the program's own.
  EXPECT_LT(help.find("--directory"), help.find("--help"));
}

TEST(CommandLineHelp, NoLineIsWiderThan79Columns) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"lists", "--help"}, {"export", "--help"}, {"import", "--help"}}) {
    CliRig rig;
    const CliResult result = rig.Run(arguments);
    std::size_t start = 0;
    while (start < result.out.size()) {
      const std::size_t end = result.out.find('\n', start);
      // The newline is left out of the line. For "ab\ncd\n" the first pass has start 0 and end 2,
      // giving "ab"; the next starts at 3 and gives "cd".
      const std::string line = result.out.substr(start, end - start);
      std::size_t columns = 0;
      // Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top bits are 10.
      // "niño" is five bytes but four columns: of ñ's bytes C3 B1, only C3 counts.
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
      EXPECT_LE(columns, 79u) << arguments.front() << ": " << line;
      start = end + 1;
    }
  }
}

TEST(CommandLineHelp, EachCommandHasItsOwnHelp) {
  CliRig rig;
  const CliResult result = rig.Run({"import", "--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("Usage: lexivanta [-C DIR] import [OPTION]... N FILE...\n", 0), 0u)
      << result.out;
  // The format line is matched to its end, so import's help must offer exactly these four, without
  // the xlsx and ods that export also takes.
  for (const char* line : {"\nArguments:\n", "\n  N ", "\n  FILE ", "\nOptions:\n",
                           "\n      --format=csv|tsv|excel|anki\n", "\n      --split[=SIZE]  ",
                           "\n      --replace ", "\n  -h, --help ", "\nReport bugs to: <"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
  }
  EXPECT_EQ(result.out.find("Examples:"), std::string::npos);  // the program's help only
  // --version belongs to the program alone and must not be repeated in a command's help.
  EXPECT_EQ(result.out.find("--version"), std::string::npos);
}

TEST(CommandLineErrors, EveryUsageErrorIsOneLineAndThePointerToHelp) {
  for (const Case& c : Cases()) {
    // A usage error added to the table is covered here without further work.
    if (c.status != 2) continue;
    SCOPED_TRACE(c.name);
    // The fixture is left out: these errors must come out the same in a folder without the lists.
    CliRig rig;
    const CliResult result = rig.Run(c.arguments, c.input);
    // Guards the subtraction below, which is unsigned and would wrap on a shorter text. Strictly
    // greater means that some message stands before kUsage.
    ASSERT_GT(result.err.size(), kUsage.size());
    // Cut by length alone; the last check confirms that what was cut off really is kUsage.
    const std::string first = result.err.substr(0, result.err.size() - kUsage.size());
    // The message holds no line break of its own, so the one that ends it has to come from kUsage.
    EXPECT_EQ(first.find('\n'), std::string::npos) << result.err;
    EXPECT_EQ(first.rfind("lexivanta: ", 0), 0u);
    EXPECT_EQ(result.err.substr(first.size()), kUsage);
  }
}

}  // namespace
}  // namespace lexi::testing
