// Files as teachers' programs write them, each a small byte-exact fixture:
// the list written, or the refusal and a folder left as it was.
#include <gtest/gtest.h>

#include "cli/import_case.h"
#include "support/cli_rig.h"
#include "import/table_format.h"

namespace lexi::testing {
namespace {

using Kind = ImportCase;

// Checks the import command from file bytes to list bytes, mostly through whole runs in a fresh
// CliRig folder. A table of file kinds goes entry by entry to ExpectImportOutcome, while the tests
// on splitting, several files, dry runs and warnings generate numbered rows and compare the lists
// with the same numbers in stored form. Exit status 1 goes with a refused import and 2 with an
// argument that is not accepted. The last test calls DetectSeparator directly, without a rig.
const std::string& kW = kWarning;
const std::string& kNothing = kNothingWritten;

// The table is built on the first call and shared by reference afterwards. Being local to the
// function, it is filled only when a test runs, after the global strings behind kW and kNothing
// have been set up; a table at namespace scope would depend on the order in which they are
// initialised.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"semicolons, Windows-1252, CR LF (a Spanish spreadsheet's CSV)",
       "hoja.csv",
       "tree;\xE1rbol\r\nboy;ni\xF1o\r\nwhy;\xBFpor qu\xE9?\r\n",
       {},
       "tree,árbol,boy,niño,why,¿por qué?,",
       kW + "hoja.csv: not UTF-8: read as Windows-1252 (what a spreadsheet in a Spanish locale "
            "saves as CSV); --encoding=utf-8|windows-1252|macintosh|latin-1 decides\n"},
      {"semicolons, UTF-8 with a byte order mark",
       "hoja.csv",
       "\xEF\xBB\xBFtree;árbol\r\nboy;niño\r\n",
       {},
       "tree,árbol,boy,niño,",
       ""},
      {"semicolons with a comma inside a text",
       "hoja.csv",
       "big, large;grande\nsmall;pequeño\n",
       {},
       "",
       "lexivanta: hoja.csv:1: English text \"big, large\": a comma inside a text\n" + kNothing},
      {"quoted semicolons are no separators", "hoja.csv", "\"a;b\";c\nd;e\n", {}, "a;b,c,d,e,", ""},
      {"latin-1 forced",
       "hoja.csv",
       "caf\xE9;coffee\n",
       {"--encoding=latin-1", "--columns=2,1"},
       "coffee,café,",
       ""},
      {"UTF-8 forced refuses Windows-1252",
       "hoja.csv",
       "ni\xF1o;boy\n",
       {"--encoding=utf-8"},
       "",
       "lexivanta: hoja.csv:1: English text \"ni\\xF1o\": not valid UTF-8\n" + kNothing},
      {"--separator overrides what the lines suggest",
       "in.txt",
       "a;b|c\nd;e|f\n",
       {"--separator=|"},
       "a;b,c,d;e,f,",
       ""},
      {"tab detected in a .csv",
       "in.csv",
       "house\tcasa\ndog\tperro\n",
       {},
       "house,casa,dog,perro,",
       ""},
      {"flashcard notes: header lines, HTML, a tags column",
       "notas.txt",
       "#separator:tab\n#html:true\n#tags column:3\nhouse<br>big\tcasa &amp; hogar\tlesson1\n"
       "the&nbsp;dog\t<b>el</b> perro\tlesson1\n",
       {},
       "house big,casa & hogar,the dog,el perro,",
       kW +
           "notas.txt:4: Spanish text \"casa & hogar\" holds characters the entry editor "
           "cannot type (&): a typed answer holding them can never be entered\n" +
           kW + "notas.txt:5: non-breaking spaces were written as blanks (in 1 text)\n"},
      {"flashcard notes: a column named Tags",
       "notas.txt",
       "#separator:Semicolon\n#columns:Front;Back;Tags\nsun;sol;x\n",
       {},
       "sun,sol,",
       ""},
      {"Quizlet: tab between term and definition",
       "quizlet.txt",
       "house\tcasa\nmoon\tluna\n",
       {},
       "house,casa,moon,luna,",
       ""},
      {"Quizlet: a custom separator",
       "quizlet.txt",
       "house|casa\nmoon|luna\n",
       {"--separator=|"},
       "house,casa,moon,luna,",
       ""},
      {"plain lines: house - casa",
       "lista.txt",
       "house - casa\nice cream - helado\n",
       {"--separator= - "},
       "house,casa,ice cream,helado,",
       ""},
      {"plain lines: house = casa",
       "lista.txt",
       "house = casa\n",
       {"--separator= = "},
       "house,casa,",
       ""},
      {"Spanish first",
       "hoja.csv",
       "Español;Inglés\ncasa;house\n",
       {"--columns=2,1"},
       "house,casa,",
       ""},
      {"two columns of a wider sheet",
       "hoja.csv",
       "1;casa;noun;house\n2;perro;noun;dog\n",
       {"--columns=4,2"},
       "house,casa,dog,perro,",
       ""},
      {"a column missing",
       "hoja.csv",
       "1;casa\n",
       {"--columns=4,2"},
       "",
       "lexivanta: hoja.csv:1: 2 fields, but --columns needs 4: \"1\", \"casa\"\n" + kNothing},
      {"an unknown header is a pair, with a warning",
       "hoja.csv",
       "Palabra;Significado\nhouse;casa\n",
       {},
       "Palabra,Significado,house,casa,",
       kW + "hoja.csv:1: \"Palabra\", \"Significado\" looks like column names the program does "
            "not know; it was imported as a pair (--header leaves it out, --no-header keeps it "
            "without this warning)\n"},
      {"--header leaves it out",
       "hoja.csv",
       "Palabra;Significado\nhouse;casa\n",
       {"--header"},
       "house,casa,",
       ""},
      {"--no-header keeps a known header",
       "hoja.csv",
       "English;Spanish\nhouse;casa\n",
       {"--no-header"},
       "English,Spanish,house,casa,",
       ""},
      {"typographic characters folded, a warning per kind",
       "in.csv",
       "it\xE2\x80\x99s,es\xE2\x80\xA6\ndon\xE2\x80\x98t,no \xE2\x80\x93 nunca\n"
       "a\xC2\xA0"
       "b,say \xE2\x80\x9Chi\xE2\x80\x9D\n",
       {},
       "it's,es...,don't,no - nunca,a b,say \"hi\",",
       kW + "in.csv:1: curly apostrophes (’ ‘) were written as ' (in 2 texts)\n" + kW +
           "in.csv:1: the ellipsis (…) was written as ... (in 1 text)\n" + kW +
           "in.csv:2: long dashes (– —) were written as - (in 1 text)\n" + kW +
           "in.csv:3: Spanish text \"say “hi”\" holds characters the entry editor cannot type "
           "(\"): a typed answer holding them can never be entered\n" +
           kW + "in.csv:3: curly quotation marks (“ ”) were written as \" (in 1 text)\n" + kW +
           "in.csv:3: non-breaking spaces were written as blanks (in 1 text)\n"},
      {"the euro sign is named",
       "in.csv",
       "price,cinco €\n",
       {},
       "",
       "lexivanta: in.csv:1: Spanish text \"cinco €\": the euro sign €, which a list cannot "
       "hold\n" +
           kNothing},
      {"a repeated pair",
       "in.csv",
       "house,casa\ndog,perro\nhouse,casa\n",
       {},
       "house,casa,dog,perro,house,casa,",
       kW + "in.csv:3: the same pair as line 1: it is in the list twice\n"},
      {"UTF-16 with its byte order mark",
       "in.txt",
       std::string("\xFF\xFEh\0\t\0c\0\n\0", 10),
       {},
       "h,c,",
       ""},
  };
  return kinds;
}

TEST(ImportKinds, EachFileKindGivesItsListOrItsRefusal) {
  for (const Kind& c : Kinds()) ExpectImportOutcome(c);
}

// Numbered(2) gives "w1;p1\nw2;p2\n". No pair repeats, so no warning about repeated pairs comes
// from these rows, but the digits do bring warnings about characters the entry editor cannot type.
std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "w" + std::to_string(i) + ";p" + std::to_string(i) + "\n";
  return text;
}

// Gives the stored form of the rows from..to of Numbered, both ends included: NumberedList(1, 2)
// is "w1,p1,w2,p2,". Each text is followed by a comma, the last one too. The w and p here must
// stay the same as in Numbered.
std::string NumberedList(int from, int to) {
  std::string list;
  for (int i = from; i <= to; ++i) list += "w" + std::to_string(i) + ",p" + std::to_string(i) + ",";
  return list;
}

TEST(ImportSplit, LessonsOfTwentyInConsecutiveLists) {
  CliRig rig;
  rig.Put("in.csv", Numbered(45));
  // 45 pairs in lessons of 20 make 20, 20 and 5, so lists 4, 5 and 6 are written and the last one
  // is short.
  const CliResult result = rig.RunHere({"import", "4", "in.csv", "--split=20"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "list 4 (esl4.DAT): 20 pairs written\nlist 5 (esl5.DAT): 20 pairs written\n"
            "list 6 (esl6.DAT): 5 pairs written\n");
  EXPECT_EQ(rig.Get("esl4.DAT"), NumberedList(1, 20));
  EXPECT_EQ(rig.Get("esl5.DAT"), NumberedList(21, 40));
  EXPECT_EQ(rig.Get("esl6.DAT"), NumberedList(41, 45));
}

TEST(ImportSplit, DefaultSizeIsTwoHundredAndMoreIsOneLine) {
  CliRig rig;
  rig.Put("in.csv", Numbered(450));
  const CliResult refused = rig.RunHere({"import", "1", "in.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "lexivanta: in.csv: 450 pairs, but a list holds at most 200: --split writes them to "
            "consecutive lists of 200 (--split=20 makes lessons of 20)\n" +
                kNothing);
  // This run needs the refused one to have left no esl1.DAT, since a list that exists is refused
  // without --replace. With no number --split takes 200, so 450 pairs become 200, 200 and 50.
  EXPECT_EQ(rig.RunHere({"import", "1", "in.csv", "--split"}).status, 0);
  EXPECT_EQ(rig.Get("esl1.DAT"), NumberedList(1, 200));
  EXPECT_EQ(rig.Get("esl2.DAT"), NumberedList(201, 400));
  EXPECT_EQ(rig.Get("esl3.DAT"), NumberedList(401, 450));
}

TEST(ImportSplit, AllOrNone) {
  CliRig rig;
  rig.Put("in.csv", Numbered(45));
  // Only the third of the three lists needed is in the way. Lists 4 and 5 are free, yet they must
  // not be written either, so each target has to be checked before the first write.
  rig.Put("esl6.DAT", "mine,mío,");
  const FolderContents before = rig.Contents();
  const CliResult refused = rig.RunHere({"import", "4", "in.csv", "--split=20"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "lexivanta: list 6 (esl6.DAT) exists (in some letter case); --replace replaces it\n" +
                kNothing);
  EXPECT_EQ(rig.Contents(), before);
  EXPECT_EQ(rig.RunHere({"import", "4", "in.csv", "--split=20", "--replace"}).status, 0);
  EXPECT_EQ(rig.Get("esl6.DAT"), NumberedList(41, 45));
  // 45 pairs in fours need 12 lists, eleven full and one with a single pair. From 990 they would
  // reach 1001, past the last number, 999.
  const CliResult past = rig.RunHere({"import", "990", "in.csv", "--split=4"});
  EXPECT_EQ(past.status, 1);
  EXPECT_EQ(past.err, "lexivanta: in.csv: the pairs would go past list 999\n" + kNothing);
  // Lists 4 to 6 exist by now, which alone would give status 1. Status 2 shows that the size is
  // judged first: 0 is too small and 201 is one more than a list holds.
  EXPECT_EQ(rig.RunHere({"import", "4", "in.csv", "--split=0"}).status, 2);
  EXPECT_EQ(rig.RunHere({"import", "4", "in.csv", "--split=201"}).status, 2);
}

TEST(ImportSeveralFiles, ConsecutiveListsFromN) {
  CliRig rig;
  rig.Put("a.csv", "sun,sol\n");
  rig.Put("b.tsv", "moon\tluna\nstar\testrella\n");
  const CliResult result = rig.RunHere({"import", "8", "a.csv", "b.tsv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(rig.Get("esl8.DAT"), "sun,sol,");
  EXPECT_EQ(rig.Get("esl9.DAT"), "moon,luna,star,estrella,");
  // A refusal in any file writes none of them.
  rig.Put("bad.csv", "lonely\n");
  // Taken after bad.csv is put in the folder, so that the fixture itself does not count as a
  // change.
  const FolderContents before = rig.Contents();
  // a.csv comes first and is good, so a list 30 left in the folder would show that writing began
  // before the later file was read.
  const CliResult refused = rig.RunHere({"import", "30", "a.csv", "bad.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "lexivanta: bad.csv:1: 1 field, not 2: \"lonely\"\n" + kNothing);
  EXPECT_EQ(rig.Contents(), before);
}

TEST(ImportDryRun, SaysWhatWouldBeWrittenAndWritesNothing) {
  CliRig rig;
  // The added row repeats the first, which makes 26 pairs: lists of 20 and 6, and five pairs shown
  // with 21 more.
  rig.Put("in.csv", Numbered(25) + "w1;p1\n");
  const FolderContents before = rig.Contents();
  const CliResult result = rig.RunHere({"import", "4", "in.csv", "--split=20", "--dry-run"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "in.csv: UTF-8; separator \";\"; no line of column names\n"
            "  English from column 1, Spanish from column 2\n"
            "  w1 → p1\n  w2 → p2\n  w3 → p3\n  w4 → p4\n  w5 → p5\n"
            "  ... and 21 more pairs\n"
            "list 4 (esl4.DAT): 20 pairs would be written\n"
            "list 5 (esl5.DAT): 6 pairs would be written\n");
  // Each of the 26 rows has two texts with a digit, which makes 52 warnings, and the repeated pair
  // adds one. Of these 53 the first 20 are printed, which leaves 33.
  EXPECT_NE(result.err.find("lexivanta: warning: in.csv: 33 more warnings\n"), std::string::npos)
      << result.err;
  EXPECT_EQ(rig.Contents(), before);
  rig.Put("esl5.DAT", "x,y,");
  // A dry run refuses an existing list just as a real run does, so its status tells whether the
  // import would go through.
  EXPECT_EQ(rig.RunHere({"import", "4", "in.csv", "--split=20", "--dry-run"}).status, 1);
}

TEST(ImportWarnings, CappedAtTwentyThenACount) {
  CliRig rig;
  std::string input;
  for (int i = 0; i < 25; ++i) input += "house,casa\n";
  rig.Put("in.csv", input);
  const CliResult result = rig.RunHere({"import", "20", "in.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("in.csv:21: the same pair as line 1"), std::string::npos);
  EXPECT_EQ(result.err.find("in.csv:22:"), std::string::npos);
  EXPECT_NE(result.err.find("lexivanta: warning: in.csv: 4 more warnings\n"), std::string::npos);
}

TEST(ImportNames, ANameTheTestsNeverReadIsWarnedAbout) {
  CliRig rig;
  // The name "-" reads the pairs from standard input, given here as the second argument. The
  // leading zero is kept in the file name, so the import succeeds with a warning.
  const CliResult result = rig.RunHere({"import", "07", "-"}, "a,b\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "lexivanta: warning: list 07 (esl07.DAT): the tests never read this file (they read "
            "list 7 from esl7.DAT)\n");
  EXPECT_EQ(rig.RunHere({"import", "012", "-"}, "a,b\n").err,
            "lexivanta: warning: list 012 (esl012.DAT): the tests never read this file (they "
            "read list 12 from esl12.DAT)\n");
  // A blank in the number is an error of the command line, not a warning, and no file with a blank
  // in its name may appear.
  const CliResult blank = rig.RunHere({"import", "7 ", "-"}, "a,b\n");
  EXPECT_EQ(blank.status, 2);
  EXPECT_FALSE(rig.folder.Has("esl7 .DAT"));
}

}  // namespace
}  // namespace lexi::testing

namespace lexi::testing {
namespace {

TEST(SeparatorDetection, TheSeparatorThatSplitsTheLinesAlike) {
  struct Case {
    const char* name;
    std::string text;
    std::string fallback;
    std::string separator;
  };
  // A separator wins by splitting the lines alike: in "a, b;c\nd;e\nf;g\n" the comma splits one
  // line of three, the semicolon each of them once. In "a,b;c" both split once, and the fallback,
  // which stands for what the file's name suggests, decides; the two tie cases differ only in it.
  // Where fallback and answer differ, as in the first three cases, the result cannot have come
  // from the fallback.
  const std::vector<Case> cases = {
      {"semicolons", "a;b\r\nc;d\r\n", ",", ";"},
      {"commas", "a,b\nc,d\n", "\t", ","},
      {"tabs", "a\tb\nc\td\n", ",", "\t"},
      {"semicolons with a comma in one text", "a, b;c\nd;e\nf;g\n", ",", ";"},
      {"commas with a semicolon in one text", "a,no; si\nb,c\n", ",", ","},
      {"quoted commas do not count", "\"a,b\";c\n\"d,e\";f\n", ",", ";"},
      {"a tie goes to the name", "a,b;c\n", ",", ","},
      {"a tie goes to the name, semicolon", "a,b;c\n", ";", ";"},
      {"nothing separates: the name", "house\n", "\t", "\t"},
      {"blank lines are not counted", "\n\n a;b\n\n", ",", ";"},
      {"a byte order mark is skipped",
       "\xEF\xBB\xBF"
       "a;b\n",
       ",", ";"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cli::DetectSeparator(c.text, c.fallback), c.separator);
  }
}

}  // namespace
}  // namespace lexi::testing
