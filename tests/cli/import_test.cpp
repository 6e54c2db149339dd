// Importing pairs: every refusal names its line and leaves the folder byte
// for byte as it was; warnings; headers, byte order marks, line ends and the
// choice of format.
#include <gtest/gtest.h>

#include "support/cli_rig.h"
#include "cli/commands/import_command.h"
#include "import/table_format.h"
#include "files/files.h"
#include "support/fault_guard.h"

namespace lexi::testing {
namespace {

// Builds count lines whose English text is "w" plus a letter and whose Spanish text is "p". For i
// = 1 the letter is 'b', for i = 26 it is 'a', and then the letters repeat, so large counts
// contain duplicate pairs. Letters are used rather than numbers because digits would bring
// warnings from the import.
std::string Pairs(int count, const std::string& separator = ",") {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "w" + std::string(1, static_cast<char>('a' + i % 26)) + separator + "p\n";
  return text;
}

// A folder with lists, settings and the program's scratch file, which no
// refusal may touch.
void PutBusyFolder(CliRig& rig) {
  // The names differ in letter case and one list holds CP437 bytes, so a refusal that renamed,
  // re-encoded or rewrote a neighbouring list would show in the comparison of contents.
  rig.Put("esl7.DAT", "house,casa,");
  rig.Put("ESL8.dat", Cp("niño,boy,"));
  rig.Put("PRINTER.DTA", "2\r\n");
  rig.Put("dummy", "left from before");
}

// One input that must be refused. The error is compared as a prefix of the output, so an entry may
// stop before the end of a long message; an entry that ends in a line end also pins where the
// message stops. The options go on the command line after the file name.
struct Refusal {
  const char* name;
  std::string fileName;
  std::string input;
  std::string error;  // after "lexivanta: "
  std::vector<std::string> options = {};
};

// One character more than the 32 a list text may hold, so it is the shortest text refused for its
// length.
const std::string k33 = std::string(33, 'a');
const std::string kNothingWritten = "lexivanta: nothing written: no list was created or changed\n";

// The table is a function's static, built on the first call from a running test, when k33 above
// has its value. Two inputs depend on how they are spelled: the literal with \x01 is split because
// the hex escape would otherwise take in the following "b", and the UTF-16 text passes its length
// of 8 because its zero bytes would end an ordinary C string after "h".
const std::vector<Refusal>& Refusals() {
  static const std::vector<Refusal> refusals = {
      {"one field", "in.csv", "house,casa\ndog\n", "in.csv:2: 1 field, not 2: \"dog\""},
      {"three fields", "in.csv", "house,casa,x\n",
       "in.csv:1: 3 fields, not 2: \"house\", \"casa\", \"x\""},
      {"three fields in TSV", "in.tsv", "house\tcasa\tnoun\n",
       "in.tsv:1: 3 fields, not 2: \"house\", \"casa\", \"noun\""},
      {"a comma in a TSV text", "in.tsv", "a\tb\nhouse, big\tcasa\n",
       "in.tsv:2: English text \"house, big\": a comma inside a text"},
      {"a comma in a quoted CSV text", "in.csv", "\"one, two\",uno\n",
       "in.csv:1: English text \"one, two\": a comma inside a text"},
      {"a double quote opening a text", "in.csv", "a,b\nsay,\"\"\"hola\"\"\"\n",
       "in.csv:2: Spanish text \"\"hola\"\": a double quote at the start of a text"},
      {"empty English", "in.csv", "a,b\n,casa\n", "in.csv:2: empty English text: \"\", \"casa\""},
      {"English of blanks only", "in.csv", "\"   \",casa\n",
       "in.csv:1: empty English text: \"   \", \"casa\""},
      {"English too long", "in.csv", k33 + ",b\n",
       "in.csv:1: English text \"" + k33 +
           "\" is 33 characters long; a list text holds at most 32"},
      {"Spanish too long, counted in characters", "in.csv", "a," + std::string(33, 'n') + "\n",
       "in.csv:1: Spanish text \"" + std::string(33, 'n') +
           "\" is 33 characters long; a list text holds at most 32"},
      {"a character CP437 lacks", "in.csv", "x,y\nÀrbol,tree\n",
       "in.csv:2: English text \"Àrbol\": the letter À (A with a grave accent), which a list "
       "cannot hold\n"},
      {"the euro sign, named", "in.csv", "price,5 €\n",
       "in.csv:1: Spanish text \"5 €\": the euro sign €, which a list cannot hold"},
      {"an emoji", "in.tsv", "smile\tsonrisa 😀\n",
       "in.tsv:1: Spanish text \"sonrisa 😀\": the character 😀 (U+1F600), which a list cannot "
       "hold"},
      {"a control character", "in.csv",
       "a\x01"
       "b,c\n",
       "in.csv:1: English text \"a\\x01b\": the control character U+0001, which a list cannot "
       "hold"},
      {"a tab inside a quoted text", "in.csv", "\"two\tparts\",x\n",
       "in.csv:1: English text \"two\\tparts\": the control character U+0009, which a list "
       "cannot hold\n"},
      {"invalid UTF-8 when UTF-8 is forced",
       "in.csv",
       "caf\xE9,cafe\n",
       "in.csv:1: English text \"caf\\xE9\": not valid UTF-8",
       {"--encoding=utf-8"}},
      {"201 pairs", "in.csv", Pairs(201),
       "in.csv: 201 pairs, but a list holds at most 200: --split writes them to consecutive "
       "lists of 200 (--split=20 makes lessons of 20)\n"},
      {"201 pairs after a header", "in.csv", "English,Spanish\n" + Pairs(201),
       "in.csv: 201 pairs, but a list holds at most 200: --split writes them to consecutive "
       "lists of 200 (--split=20 makes lessons of 20)\n"},
      {"UTF-16 text of one field", "in.txt", std::string("\xFF\xFEh\0o\0\n\0", 8),
       "in.txt:1: 1 field, not 2: \"ho\"\n"},
      {"unbalanced quotes", "in.csv", "a,b\n\"open,x\n",
       "in.csv:2: a quoted text without its closing quote\n"},
      {"a quote inside an unquoted CSV field", "in.csv", "a,b\nsay \"hi\",x\n",
       "in.csv:2: a double quote inside a text that does not start with one, or text after a "
       "closing quote"},
  };
  return refusals;
}

// Each refusal as a new list 20 and as a replacement of list 7.
TEST(ImportRefusals, EachNamesItsLineAndChangesNothing) {
  // The list number stands last in both commands, since the trace below reads it with back()
  // before the file name is appended.
  const std::vector<std::vector<std::string>> commands = {{"import", "20"},
                                                          {"import", "--replace", "7"}};
  for (const Refusal& r : Refusals()) {
    // The command is copied by value: the file name and options appended below must not carry over
    // to the next refusal.
    for (std::vector<std::string> command : commands) {
      SCOPED_TRACE(std::string(r.name) + " / " + command.back());
      CliRig rig;
      PutBusyFolder(rig);
      rig.Put(r.fileName, r.input);
      // Taken after the input file is put in place, so the comparison at the end covers the input
      // as well as the lists, the settings and the scratch file.
      const FolderContents before = rig.Contents();
      command.push_back(r.fileName);
      command.insert(command.end(), r.options.begin(), r.options.end());

      const CliResult result = rig.RunHere(command);

      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.out, "");
      const std::string expected = "lexivanta: " + r.error;
      EXPECT_EQ(result.err.substr(0, expected.size()), expected);
      // The first line end must be followed directly by the closing notice, which proves there is
      // one error line and no more. For the input "dog" the error takes 43 bytes with its line end
      // and the notice 59: the line end is found at 42, and 42 + 1 equals 102 - 59.
      EXPECT_EQ(result.err.find('\n') + 1, result.err.size() - kNothingWritten.size())
          << "one line, then the one that says nothing was written: " << result.err;
      EXPECT_TRUE(result.err.ends_with(kNothingWritten)) << result.err;
      // Compares names and bytes of the whole folder, so a new list 20, a changed list 7 or a
      // touched scratch file fails here.
      EXPECT_EQ(rig.Contents(), before);
    }
  }
}

TEST(ImportRefusals, EveryBadLineIsReportedEachOnItsOwnLine) {
  CliRig rig;
  rig.Put("in.csv", "good,bueno\nbad\n,empty\nok,vale\nx,y,z\n");
  const CliResult result = rig.RunHere({"import", "20", "in.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lexivanta: in.csv:2: 1 field, not 2: \"bad\"\n"
            "lexivanta: in.csv:3: empty English text: \"\", \"empty\"\n"
            "lexivanta: in.csv:5: 3 fields, not 2: \"x\", \"y\", \"z\"\n" +
                kNothingWritten);
  EXPECT_FALSE(rig.folder.Has("esl20.DAT"));
}

TEST(ImportRefusals, AFloodOfBadLinesIsCutShort) {
  CliRig rig;
  std::string input;
  for (int i = 0; i < 25; ++i) input += "lonely\n";
  rig.Put("in.csv", input);
  const CliResult result = rig.RunHere({"import", "20", "in.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("lexivanta: in.csv:20: 1 field"), std::string::npos);
  EXPECT_EQ(result.err.find("in.csv:21:"), std::string::npos);
  EXPECT_NE(result.err.find("lexivanta: in.csv: 5 more lines refused\n"), std::string::npos);
}

TEST(ImportRefusals, StandardInputIsNamedSo) {
  CliRig rig;
  // "-" reads the pairs from standard input, whose text is the second argument here. Having no
  // file name, the messages put "standard input" in its place and number the lines as for a file.
  const CliResult result = rig.RunHere({"import", "20", "-"}, "a,b\nc\n");
  EXPECT_EQ(result.err, "lexivanta: standard input:2: 1 field, not 2: \"c\"\n" + kNothingWritten);
}

TEST(ImportRefusals, AnInputLargerThanAnyListIsNotRead) {
  CliRig rig;
  // 2 << 20 is 2,097,152 bytes, twice the 1 MiB limit. The text is one long field without a comma,
  // so reading it would give the "1 field" message instead of the one about size.
  rig.Put("big.csv", std::string(2 << 20, 'a'));
  const CliResult result = rig.RunHere({"import", "20", "big.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lexivanta: big.csv: larger than 1 MiB, which no list of 200 pairs is\n" +
                            kNothingWritten);
  // A pipe has no size to ask for beforehand, so the limit has to hold while reading too. Only the
  // status and the missing list are checked here, not the wording.
  const CliResult piped = rig.RunHere({"import", "20", "-"}, std::string(2 << 20, 'a'));
  EXPECT_EQ(piped.status, 1);
  EXPECT_FALSE(rig.folder.Has("esl20.DAT"));
}

// The largest list allowed, the other side of the limit that 201 pairs cross in the refusals. The
// repeated pairs must all be kept: "wb,p" comes from i = 1 and again from i = 27.
TEST(ImportAccepts, TwoHundredPairsMakeAList) {
  CliRig rig;
  rig.Put("in.csv", Pairs(200));
  EXPECT_EQ(rig.RunHere({"import", "20", "in.csv"}).status, 0);
  std::string expected;
  // The same letters as in Pairs, in the form of a list file: a comma after every text, the last
  // one included, and no line ends.
  for (int i = 1; i <= 200; ++i)
    expected += "w" + std::string(1, static_cast<char>('a' + i % 26)) + ",p,";
  EXPECT_EQ(rig.Get("esl20.DAT"), expected);
}

TEST(ImportAccepts, BlanksAroundTextsAndBlankLinesAreDropped) {
  CliRig rig;
  // Blanks are dropped from quoted texts as well as unquoted ones, so " dog " is stored as "dog".
  // A line of blanks counts as a blank line, not as a row with one field.
  rig.Put("in.csv", "\n  house  , casa \n\n   \n\" dog \",perro\n");
  EXPECT_EQ(rig.RunHere({"import", "20", "in.csv"}).status, 0);
  EXPECT_EQ(rig.Get("esl20.DAT"), "house,casa,dog,perro,");
}

// All the inputs must give the same list without any warning. A byte order mark left in place
// would become part of the first text: "tree" would no longer match, and a header would not be
// recognised.
TEST(ImportAccepts, ByteOrderMarkAndLineEndsInBothFormats) {
  struct Input {
    const char* name;
    std::string fileName;
    std::string bytes;
  };
  const std::vector<Input> inputs = {
      {"CSV, LF", "a.csv", "tree,árbol\nboy,niño\n"},
      {"CSV, CR LF, no last line end", "a.csv", "tree,árbol\r\nboy,niño"},
      {"CSV, BOM", "a.csv", "\xEF\xBB\xBFtree,árbol\r\nboy,niño\r\n"},
      {"TSV, LF", "a.tsv", "tree\tárbol\nboy\tniño\n"},
      {"TSV, CR LF, BOM", "a.TXT", "\xEF\xBB\xBFtree\tárbol\r\nboy\tniño\r\n"},
      {"TSV with a header", "a.tsv", "English\tSpanish\ntree\tárbol\nboy\tniño\n"},
      {"CSV with a header after the BOM", "a.csv",
       "\xEF\xBB\xBF"
       "Inglés,Español\r\ntree,árbol\r\nboy,niño\r\n"},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    CliRig rig;
    rig.Put(input.fileName, input.bytes);
    const CliResult result = rig.RunHere({"import", "20", input.fileName});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(rig.Get("esl20.DAT"), Cp("tree,árbol,boy,niño,"));
  }
}

TEST(ImportAccepts, WarningsNameTheLineAndTheCharacters) {
  const std::string cannotType = " holds characters the entry editor cannot type (";
  const std::string neverEntered = "): a typed answer holding them can never be entered\n";
  struct Warned {
    const char* name;
    std::string input;
    std::string list;  // as written, in UTF-8
    std::string err;
  };
  const std::vector<Warned> cases = {
      {"digits, capitals with accents, exclamation marks", "Room 101,sala\nÉl,he\nwow!,¡guau!\n",
       "Room 101,sala,Él,he,wow!,¡guau!,",
       "lexivanta: warning: in.csv:1: English text \"Room 101\"" + cannotType + "1, 0" +
           neverEntered + "lexivanta: warning: in.csv:2: English text \"Él\"" + cannotType + "É" +
           neverEntered + "lexivanta: warning: in.csv:3: English text \"wow!\"" + cannotType + "!" +
           neverEntered + "lexivanta: warning: in.csv:3: Spanish text " + "\"¡guau!\"" +
           cannotType + "¡, !" + neverEntered},
      {"the apostrophe is English only, the accent keys Spanish only",
       "don't,no (hacer); ¿sí?\nñandú,ñandú ü\nyes,d'accord\n",
       "don't,no (hacer); ¿sí?,ñandú,ñandú ü,yes,d'accord,",
       "lexivanta: warning: in.csv:2: English text \"ñandú\"" + cannotType + "ñ, ú" + neverEntered +
           "lexivanta: warning: in.csv:3: Spanish text \"d'accord\"" + cannotType + "'" +
           neverEntered},
  };
  // The whole error output is compared, so texts the editor can type must stay silent: "don't"
  // passes as English and "ñandú ü" as Spanish, while "d'accord" is reported as Spanish and
  // "ñandú" as English.
  for (const Warned& c : cases) {
    SCOPED_TRACE(c.name);
    CliRig rig;
    rig.Put("in.csv", c.input);
    const CliResult result = rig.RunHere({"import", "20", "in.csv"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(rig.Get("esl20.DAT"), Cp(c.list));
  }
}

// An input without pairs must not replace a list with an empty one. A header or a byte order mark
// alone counts as no pairs, and so do blank lines.
TEST(ImportRefusals, NoPairsReplacesNothing) {
  const std::vector<std::pair<const char*, std::string>> inputs = {
      {"nothing at all", ""},
      {"a header only", "English,Spanish\r\n"},
      {"blank lines only", "\n  \r\n\n"},
      {"a byte order mark only", "\xEF\xBB\xBF"},
  };
  for (const auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    for (const bool replacing : {false, true}) {
      CliRig rig;
      rig.Put("esl1.DAT", "house,casa,");
      const FolderContents before = rig.Contents();
      std::vector<std::string> command = {"import", "1", "-"};
      // Without --replace the target is list 2, which does not exist, so the refusal can only come
      // from the input. With --replace it is list 1, whose pairs would be lost.
      if (!replacing) command[1] = "2";
      if (replacing) command.push_back("--replace");
      const CliResult result = rig.RunHere(command, input);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "lexivanta: standard input: no pairs found\n" + kNothingWritten);
      EXPECT_EQ(rig.Contents(), before);
    }
  }
}

TEST(ImportRefusals, AnEmptySpanishTextUnlessAllowed) {
  CliRig rig;
  rig.Put("in.csv", "silence,\nhouse,casa\n");
  // The refusal comes first and must leave no list 20, so that the second run can create it
  // without --replace.
  const CliResult refused = rig.RunHere({"import", "20", "in.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "lexivanta: in.csv:1: empty Spanish text for \"silence\": a typed answer can never "
            "match it (--allow-empty imports it, and a test then shows an empty choice)\n" +
                kNothingWritten);
  EXPECT_FALSE(rig.folder.Has("esl20.DAT"));
  const CliResult allowed = rig.RunHere({"import", "20", "in.csv", "--allow-empty"});
  EXPECT_EQ(allowed.status, 0);
  EXPECT_EQ(allowed.err,
            "lexivanta: warning: in.csv:1: empty Spanish text: a test shows an empty choice for "
            "it\n");
  // The empty Spanish text keeps its place as nothing between two commas. Dropping it would shift
  // the texts after it, and "house" would become the translation of "silence".
  EXPECT_EQ(rig.Get("esl20.DAT"), "silence,,house,casa,");
}

TEST(ImportWriting, ANewListLeavesNoScratchFileBehind) {
  CliRig rig;
  rig.Put("in.csv", "a,b\n");
  EXPECT_EQ(rig.RunHere({"import", "20", "in.csv"}).status, 0);
  // The whole folder is compared, so any leftover file fails the test. The input is listed because
  // it lies in the same folder as the lists.
  EXPECT_EQ(rig.Contents(), (FolderContents{{"in.csv", "a,b\n"}, {"esl20.DAT", "a,b,"}}));
}

TEST(ImportWriting, ReplacingLeavesNoScratchFileAndKeepsTheFilesMode) {
  CliRig rig;
  rig.Put("in.csv", "a,b\n");
  rig.Put("esl7.DAT", "old,viejo,");
  // 0640 is not what a new file usually gets: under the common umask 022 that would be 0644. A
  // replacement that did not carry the old mode over would therefore show below.
  std::filesystem::permissions(rig.folder.path() / "esl7.DAT", std::filesystem::perms(0640));
  EXPECT_EQ(rig.RunHere({"import", "7", "in.csv", "--replace"}).status, 0);
  EXPECT_EQ(rig.Contents(), (FolderContents{{"in.csv", "a,b\n"}, {"esl7.DAT", "a,b,"}}));
  EXPECT_EQ(std::filesystem::status(rig.folder.path() / "esl7.DAT").permissions(),
            std::filesystem::perms(0640));
}

TEST(ImportWriting, ReplaceCreatesAListThatIsMissing) {
  CliRig rig;
  // --replace permits overwriting but does not require a list to be there.
  EXPECT_EQ(rig.RunHere({"import", "5", "-", "--replace"}, "a,b\n").status, 0);
  EXPECT_EQ(rig.Get("esl5.DAT"), "a,b,");
}

TEST(ImportWriting, TheListNumberIsTheTextAsTyped) {
  CliRig rig;
  rig.Put("esl7.DAT", "house,casa,");
  // "007" goes into the file name unchanged, giving esl007.DAT. It is not read as the number 7, so
  // list 7 is no obstacle to the import and stays as it was.
  EXPECT_EQ(rig.RunHere({"import", "007", "-"}, "a,b\n").status, 0);
  EXPECT_EQ(rig.Get("esl007.DAT"), "a,b,");
  EXPECT_EQ(rig.Get("esl7.DAT"), "house,casa,");
}

TEST(ImportWriting, ARelativeFileIsFoundWhereTheCommandStartedNotInMinusC) {
  CliRig rig;
  ScratchFolder downloads;
  std::filesystem::create_directory(downloads.path() / "in");
  downloads.Put("in/pairs.tsv", "a\tb\n");
  // The command now starts in a folder other than the one of the lists. A relative input path is
  // resolved against this start folder, while the list is still written to the rig's own folder;
  // an absolute path works from either.
  rig.startFolder = downloads.path().string();
  EXPECT_EQ(rig.RunHere({"import", "5", "in/pairs.tsv"}).status, 0);
  EXPECT_EQ(rig.Get("esl5.DAT"), "a,b,");
  EXPECT_EQ(rig.RunHere({"import", "6", (downloads.path() / "in/pairs.tsv").string()}).status, 0);
  EXPECT_EQ(rig.Get("esl6.DAT"), "a,b,");

  // A file only in the lists' folder is not found, and the message says where it looked.
  rig.Put("vocab.csv", "a,b\n");
  const CliResult missing = rig.RunHere({"import", "7", "vocab.csv"});
  EXPECT_EQ(missing.status, 1);
  // The message gives the resolved path, so the expected text uses canonical() too: a temporary
  // folder may be reached through a symbolic link.
  EXPECT_EQ(missing.err, "lexivanta: vocab.csv: No such file or directory (looked for in " +
                             std::filesystem::canonical(downloads.path()).string() +
                             ", where the command was started; -C names only the folder of the "
                             "lists)\n" +
                             kNothingWritten);
  EXPECT_FALSE(rig.folder.Has("esl7.DAT"));
}

TEST(ImportFormat, ChosenByNameByTheFirstLineOrByTheOption) {
  struct Choice {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;     // the file in.* or standard input
    std::string expected;  // the list, or "" when refused
  };
  // Each input is refused when read in the other format.
  const std::vector<Choice> choices = {
      {".csv is CSV", {"in.csv"}, "a b,c\n", "a b,c,"},
      {".tsv is TSV", {"in.tsv"}, "a\tb c\n", "a,b c,"},
      {".TXT is TSV", {"in.TXT"}, "a\tb\n", "a,b,"},
      {"any other name is CSV", {"in.dat"}, "a,b\n", "a,b,"},
      {"standard input with a tab on line 1 is TSV", {"-"}, "a\tb c\n", "a,b c,"},
      {"standard input without is CSV", {"-"}, "a b,c\nd,e\n", "a b,c,d,e,"},
      {"--format overrides the name", {"in.csv", "--format=tsv"}, "a\tb c\n", "a,b c,"},
      {"--format overrides the first line", {"-", "--format", "csv"}, "a b\t,c\n", "a b,c,"},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.name);
    CliRig rig;
    if (c.arguments[0] != "-") rig.Put(c.arguments[0], c.input);
    std::vector<std::string> arguments = {"import", "20"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliResult result = rig.RunHere(arguments, c.arguments[0] == "-" ? c.input : "");
    // The list itself shows which format was used, because the wrong one finds a single field on a
    // line and refuses it. The error output is printed on failure to tell why.
    EXPECT_EQ(rig.Get("esl20.DAT"), c.expected) << result.err;
  }
}

// A header is exactly two fields: a known name for the English column, then one for the Spanish
// column. Letter case, accents and outer blanks do not matter. Two names of the same language,
// such as "English" and "inglés", are an ordinary pair, and so are the two languages in reverse
// order.
TEST(ImportHeader, RecognisedOnlyAsTwoColumnNamesEnglishFirst) {
  struct Row {
    std::vector<std::string> fields;
    bool header;
  };
  const std::vector<Row> rows = {
      {{"English", "Spanish"}, true},
      {{"ENGLISH", "spanish"}, true},
      {{"Inglés", "Español"}, true},
      {{"INGLÉS", "ESPAÑOL"}, true},
      {{"ingles", "espanol"}, true},
      {{" English ", " Spanish "}, true},
      {{"front", "back"}, true},
      {{"Term", "Definition"}, true},
      {{"word", "translation"}, true},
      {{"Question", "Answer"}, true},
      {{"en", "es"}, true},
      {{"English", "Castellano"}, true},
      {{"Spanish", "español"}, false},
      {{"English", "inglés"}, false},
      {{"house", "casa"}, false},
      {{"Spanish", "English"}, false},
      {{"English", "Spanish", "x"}, false},
      {{"English"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields[0]);
    EXPECT_EQ(cli::IsHeaderRow({1, row.fields}), row.header);
  }
}

// Calls the check directly with numbered rows. The first row is an ordinary pair, and the header
// names on row 2 must then be kept as a pair instead of being skipped.
TEST(ImportHeader, OnlyTheFirstRowCanBeAHeader) {
  const cli::CheckedPairs checked =
      cli::CheckRows({{1, {"house", "casa"}}, {2, {"English", "Spanish"}}});
  // Stops the test when the count is wrong, since the next line reads the second element.
  ASSERT_EQ(checked.pairs.size(), 2u);
  EXPECT_EQ(checked.pairs[1].english, "English");
}

TEST(ImportHeader, APairThatLooksLikeAHeaderIsKeptAfterTheHeader) {
  CliRig rig;
  // Only one line is taken as the header. The second stays a pair although it too consists of
  // column names.
  rig.Put("in.csv", "English,Spanish\nSpanish,español\n");
  EXPECT_EQ(rig.RunHere({"import", "20", "in.csv"}).status, 0);
  EXPECT_EQ(rig.Get("esl20.DAT"), Cp("Spanish,español,"));
}

TEST(TableReading, CsvRowsKnowTheLineTheyStartOn) {
  const std::vector<cli::TableRow> rows =
      cli::ReadTable("a,b\r\n\r\n\"c\nd\",e\nf,g", cli::TableFormat::Csv);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 3);
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"c\nd", "e"}));
  EXPECT_EQ(rows[2].line, 5);
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"f", "g"}));
}

TEST(TableReading, AnUnclosedQuoteNamesTheLineItOpensOn) {
  try {
    cli::ReadTable("a,b\nc,\"d\ne\n", cli::TableFormat::Csv);
    FAIL() << "read without complaint";
  } catch (const cli::MalformedTable& malformed) {
    EXPECT_EQ(malformed.line, 2);
  }
}

// CSV lines end in CR LF and TSV lines in LF. Quotes go around a text with a comma, a double
// quote, a line end or a leading blank, and inner quotes are doubled, so say "hi" becomes "say
// ""hi""". An empty text is written without quotes.
TEST(TableWriting, CsvQuotesOnlyWhereNeeded) {
  EXPECT_EQ(cli::TableLine(cli::TableFormat::Csv, "house", "casa"), "house,casa\r\n");
  EXPECT_EQ(cli::TableLine(cli::TableFormat::Csv, "one, two", "say \"hi\""),
            "\"one, two\",\"say \"\"hi\"\"\"\r\n");
  EXPECT_EQ(cli::TableLine(cli::TableFormat::Csv, "a\nb", " x"), "\"a\nb\",\" x\"\r\n");
  EXPECT_EQ(cli::TableLine(cli::TableFormat::Csv, "", "árbol"), ",árbol\r\n");
  // Never taken for a flashcard program's header line.
  EXPECT_EQ(cli::TableLine(cli::TableFormat::Csv, "#deck:x", "y"), "\"#deck:x\",y\r\n");
  EXPECT_EQ(cli::TableLine(cli::TableFormat::Tsv, "house", "casa"), "house\tcasa\n");
}

}  // namespace
}  // namespace lexi::testing

namespace lexi::testing {
namespace {

TEST(ImportWriting, AListAnotherProgramHoldsIsNotReplaced) {
  CliRig rig;
  rig.Put("esl7.DAT", "old,viejo,");
  WorkingFolder otherProgram(rig.Dir());
  // The lock is held across the first import, which must report the file as in use and leave
  // neither a changed list nor an extra file.
  otherProgram.Lock("esl7.DAT");  // as while the other program changes it
  const CliResult result = rig.RunHere({"import", "7", "-", "--replace"}, "new,nuevo\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lexivanta: list 7 (esl7.DAT): not written: the file is in use by another program\n" +
                kNothingWritten);
  EXPECT_EQ(rig.Contents(), (FolderContents{{"esl7.DAT", "old,viejo,"}}));
  // The same command succeeds once the lock is gone, which shows that the lock was the reason for
  // the refusal and that the failed run left nothing in the way.
  otherProgram.Unlock();
  EXPECT_EQ(rig.RunHere({"import", "7", "-", "--replace"}, "new,nuevo\n").status, 0);
  EXPECT_EQ(rig.Get("esl7.DAT"), "new,nuevo,");
}

}  // namespace
}  // namespace lexi::testing

namespace lexi::testing {
namespace {

TEST(ImportWriting, AFullDiskLeavesTheFolderAsItWas) {
  std::string pairs;
  // 150 times the 13 bytes of "word,palabra," make a list of 1950 bytes, far beyond the limit of
  // 500 set below, while 150 pairs stay under the 200 a list may hold. The write itself is what
  // fails.
  for (int i = 0; i < 150; ++i) pairs += "word,palabra\n";
  // Covers both ways of writing: list 8 is new and must not appear half written, and list 7 exists
  // and must keep its old pairs.
  const std::vector<std::vector<std::string>> commands = {{"import", "8", "-"},
                                                          {"import", "7", "-", "--replace"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.back());
    CliRig rig;
    rig.Put("esl7.DAT", "old,viejo,");
    const FolderContents before = rig.Contents();
    CliResult result;
    {
      // The limit lasts only for this block. It has to be gone before the checks, so the result is
      // declared outside.
      FileSizeLimit limit(500);
      result = rig.RunHere(command, pairs);
    }
    EXPECT_EQ(result.status, 1);
    // Only the fixed part of the message is checked; the system's reason after it is left open.
    EXPECT_NE(result.err.find(": not written: "), std::string::npos) << result.err;
    EXPECT_EQ(rig.Contents(), before);
  }
}

}  // namespace
}  // namespace lexi::testing
