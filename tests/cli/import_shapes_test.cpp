// Shapes of teachers' files that once gave wrong pairs with exit 0 or were
// refused though readable: Mac Roman and UTF-16 text, a Spanish-first
// header, binary files, empty spreadsheet rows, quoted tab fields, cells of
// two lines, capitals a list cannot hold, a CSV quote out of place. Each is
// a small byte-exact fixture: the list's bytes, or the refusal (ending in
// the line that says nothing was written) and the folder as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_rig.h"
#include "cli/import_case.h"

namespace lexi::testing {
namespace {

using Shape = ImportCase;

// Feeds awkward but plausible files to the import command and compares the list, or the refusal,
// byte for byte. The table entries go to ExpectImportOutcome one at a time; the tests after it
// drive a CliRig themselves, for failures that no row causes. The export tests at the end write to
// a second scratch folder and check which folders are made and which must not appear. Expected
// messages are spelled out in full, so a change of wording in the program has to be made here too.
const std::string& kW = kWarning;
const std::string& kNothing = kNothingWritten;
// The part of the notice that follows the file's name; an entry puts kW, the name and a colon
// before it. It ends in a line break, so the next warning can be appended directly.
const std::string kMacNotice =
    "not UTF-8: read as Mac Roman (what older Mac programs save; as Windows-1252 it would "
    "have punctuation inside words); --encoding=utf-8|windows-1252|macintosh|latin-1 decides\n";
// The first entry of the table in import_kinds_test.cpp spells out the same sentence, so both
// places change together.
const std::string kWindowsNotice =
    "not UTF-8: read as Windows-1252 (what a spreadsheet in a Spanish locale saves as CSV); "
    "--encoding=utf-8|windows-1252|macintosh|latin-1 decides\n";

// Writes each character as its own byte followed by a zero byte, so "h" becomes 68 00. That is
// right for ASCII only; the ñ of the fixture with a byte order mark is therefore added by hand as
// F1 00. No byte order mark is written, so the caller puts one in front where it is wanted.
std::string Utf16Le(const std::string& ascii) {
  std::string bytes;
  // The braces matter: they make a string of two characters. With parentheses the same arguments
  // would mean a count and a fill character, giving as many zero bytes as the code of c.
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// Built on the first call, when a test runs, so the global strings joined into the messages are
// already set up. The entries have the same order of fields as those of Kinds() in
// import_kinds_test.cpp. Where several warnings are expected they are joined in the order of
// printing, which is part of what is compared.
const std::vector<Shape>& Shapes() {
  // The encoding is guessed from punctuation inside words. Byte \x96 is a dash in Windows-1252 but
  // ñ in Mac Roman, so "ni\x96o" points to Mac Roman; adding \xA5 and \xD0, a bullet and a dash in
  // Mac Roman, spoils that reading too and the file is refused. Rows whose fields are all empty or
  // blank are skipped even with --allow-empty, yet still counted: "dog," keeps its line number 4.
  // Literals with zero bytes inside are given their length, 8 and 12, or they would end at the
  // first zero.
  static const std::vector<Shape> shapes = {
      // iconv -t MACINTOSH of "the boy;el niño", "song;canción", "day;el día".
      {"Mac Roman: ñ, ó and í are letters, not dashes and quotes",
       "lista.txt",
       "the boy;el ni\x96o\nsong;canci\x97n\nday;el d\x92"
       "a\n",
       {},
       "the boy,el niño,song,canción,day,el día,",
       kW + "lista.txt: " + kMacNotice},
      {"Mac Roman asked for",
       "lista.txt",
       "boy;ni\x96o\n",
       {"--encoding=macintosh"},
       "boy,niño,",
       ""},
      {"Windows-1252 stays the first guess",
       "lista.txt",
       "boy;ni\xF1o\nit\x92s;es\n",
       {},
       "boy,niño,it's,es,",
       kW + "lista.txt: " + kWindowsNotice + kW +
           "lista.txt:2: curly apostrophes (’ ‘) were written as ' (in 1 text)\n"},
      {"neither reading gives words: refused, naming the line",
       "lista.txt",
       "ok;bien\nni\x96o;x\xA5y\xD0z\xD0q\n",
       {},
       "",
       "lexivanta: lista.txt:2: \"ni–o\" has punctuation inside a word as Windows-1252 and "
       "as Mac Roman alike, so the encoding is neither guess: "
       "--encoding=utf-8|windows-1252|macintosh|latin-1 says which it is\n" +
           kNothing},
      {"UTF-16 LE with its byte order mark",
       "unicode.txt",
       "\xFF\xFE" + Utf16Le("house\tcasa\r\nboy\tni") + std::string("\xF1\0o\0\r\0\n\0", 8),
       {},
       "house,casa,boy,niño,",
       ""},
      {"UTF-16 LE without a byte order mark",
       "unicode.txt",
       Utf16Le("house\tcasa\n"),
       {},
       "house,casa,",
       kW + "unicode.txt: UTF-16 without a byte order mark (a spreadsheet's \"Unicode text\"): "
            "read as UTF-16 LE; --encoding=utf-16le|utf-16be decides\n"},
      {"a Spanish-first header decides the columns",
       "hoja.csv",
       "Español;Inglés\ncasa;house\nniño;boy\n",
       {},
       "house,casa,boy,niño,",
       kW + "hoja.csv:1: the first line names the languages: column 2 (\"Inglés\") is taken as "
            "English and column 1 (\"Español\") as Spanish\n"},
      {"Spanish,English",
       "hoja.csv",
       "Spanish,English\ncasa,house\n",
       {},
       "house,casa,",
       kW + "hoja.csv:1: the first line names the languages: column 2 (\"English\") is taken as "
            "English and column 1 (\"Spanish\") as Spanish\n"},
      {"ES;EN",
       "hoja.csv",
       "ES;EN\ncasa;house\n",
       {},
       "house,casa,",
       kW + "hoja.csv:1: the first line names the languages: column 2 (\"EN\") is taken as "
            "English and column 1 (\"ES\") as Spanish\n"},
      {"Castellano among other columns",
       "hoja.csv",
       "Nº;Castellano;Notas;Inglés\n1;casa;;house\n",
       {},
       "house,casa,",
       kW + "hoja.csv:1: the first line names the languages: column 4 (\"Inglés\") is taken as "
            "English and column 2 (\"Castellano\") as Spanish\n"},
      {"an English-first header as before, without a notice",
       "hoja.csv",
       "Inglés;Español\nhouse;casa\n",
       {},
       "house,casa,",
       ""},
      {"--no-header: the language line is a pair",
       "hoja.csv",
       "Español;Inglés\ncasa;house\n",
       {"--no-header"},
       "Español,Inglés,casa,house,",
       kW + "hoja.csv:1: English text \"Español\" holds characters the entry editor cannot type "
            "(ñ): a typed answer holding them can never be entered\n"},
      {"a PDF is refused in one line",
       "hoja.csv",
       "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n",
       {},
       "",
       "lexivanta: hoja.csv: a PDF document, not text: save the pairs from their program as CSV "
       "or as text\n" +
           kNothing},
      {"a PNG image",
       "foto.png",
       "\x89PNG\r\n\x1A\n\0\0\0\rIHDR",
       {},
       "",
       "lexivanta: foto.png: a PNG image, not text: save the pairs from their program as CSV or "
       "as text\n" +
           kNothing},
      {"zero bytes are no text",
       "datos.bin",
       std::string("ab\0\x01\x02\0\0\0\x07xyz", 12),
       {},
       "",
       "lexivanta: datos.bin: binary data (it holds zero bytes), not text: save the pairs from "
       "their program as CSV or as text\n" +
           kNothing},
      {"an empty spreadsheet row is skipped",
       "hoja.csv",
       "house;casa\n;\ndog;perro\n",
       {},
       "house,casa,dog,perro,",
       ""},
      {"an empty row of a comma sheet, with --allow-empty",
       "hoja.csv",
       "house,casa\n,\n , \ndog,\n",
       {"--allow-empty"},
       "house,casa,dog,,",
       kW + "hoja.csv:4: empty Spanish text: a test shows an empty choice for it\n"},
      {"empty trailing columns",
       "hoja.csv",
       "house;casa;;\ndog;perro;;\n;;;\n",
       {},
       "house,casa,dog,perro,",
       ""},
      {"a spreadsheet's tab CSV quotes its fields",
       "hoja.txt",
       "\"the dog\"\t\"el perro\"\n\"say \"\"hi\"\"\"\tsaludar\n",
       {},
       "the dog,el perro,say \"hi\",saludar,",
       kW + "hoja.txt:2: English text \"say \"hi\"\" holds characters the entry editor cannot "
            "type (\"): a typed answer holding them can never be entered\n"},
      {"a flashcard export quotes fields holding quotes",
       "notas.txt",
       "#separator:tab\n#html:true\n"
       "house\t\"<span style=\"\"color: rgb(0, 0, 0);\"\">casa</span>\"\n",
       {},
       "house,casa,",
       ""},
      {"a quote inside a tab field stays",
       "notas.txt",
       "6\" ruler\tregla\n",
       {},
       "6\" ruler,regla,",
       kW + "notas.txt:1: English text \"6\" ruler\" holds characters the entry editor cannot "
            "type (6, \"): a typed answer holding them can never be entered\n"},
      {"a quoted tab field with text after its quote",
       "notas.txt",
       "\"big\" x\tgrande\n",
       {},
       "",
       "lexivanta: notas.txt:1: text after a closing quote: a text holding double quotes is "
       "written in quotes with each of its quotes doubled (\"say \"\"hi\"\"\")\n" +
           kNothing},
      {"a cell of two lines becomes one line",
       "hoja.csv",
       "\"the\nhouse\";\"la\r\ncasa\"\ndog;perro\n",
       {},
       "the house,la casa,dog,perro,",
       kW + "hoja.csv:1: line breaks inside a text were written as blanks (in 2 texts)\n"},
      {"capitals Á Í Ó Ú are folded",
       "hoja.csv",
       "TREE;ÁRBOL\nISLAND;ÍSLA ÓPERA\nUSE;ÚTIL\n",
       {},
       "TREE,ARBOL,ISLAND,ISLA OPERA,USE,UTIL,",
       kW + "hoja.csv:1: the capital Á, which a list cannot hold, was written as A (in 1 text)\n" +
           kW +
           "hoja.csv:2: the capital Í, which a list cannot hold, was written as I (in 1 text)\n" +
           kW +
           "hoja.csv:2: the capital Ó, which a list cannot hold, was written as O (in 1 text)\n" +
           kW +
           "hoja.csv:3: the capital Ú, which a list cannot hold, was written as U (in 1 text)\n"},
      {"É Ñ Ü and the small letters stay",
       "hoja.csv",
       "he;ÉL él\nyak;ÑU ñu\npenguin;PINGÜINO "
       "pingüino\nhere;aquí\n",
       {},
       "he,ÉL él,yak,ÑU ñu,penguin,PINGÜINO pingüino,here,aquí,",
       kW +
           "hoja.csv:1: Spanish text \"ÉL él\" holds characters the entry editor cannot type "
           "(É): a typed answer holding them can never be entered\n" +
           kW +
           "hoja.csv:2: Spanish text \"ÑU ñu\" holds characters the entry editor cannot "
           "type (Ñ): a typed answer holding them can never be entered\n" +
           kW +
           "hoja.csv:3: Spanish text \"PINGÜINO pingüino\" holds characters the entry "
           "editor cannot type (Ü): a typed answer holding them can never be entered\n"},
      {"a CSV quote out of place, in the program's words",
       "hoja.csv",
       "house,casa\nsay \"hi\",saludar\n",
       {},
       "",
       "lexivanta: hoja.csv:2: a double quote inside a text that does not start with one, or "
       "text after a closing quote: a text holding double quotes is written in quotes with each "
       "of its quotes doubled (\"say \"\"hi\"\"\")\n" +
           kNothing},
      {"a CSV quote never closed",
       "hoja.csv",
       "house,casa\n\"dog,perro\n",
       {},
       "",
       "lexivanta: hoja.csv:2: a quoted text without its closing quote\n" + kNothing},
      {"a refusal of a text ends with the line saying nothing was written",
       "hoja.csv",
       "price,cinco €\n",
       {},
       "",
       "lexivanta: hoja.csv:1: Spanish text \"cinco €\": the euro sign €, which a list cannot "
       "hold\n" +
           kNothing},
  };
  return shapes;
}

// The table is the whole test: a new shape needs only an entry in Shapes(), and its name should
// tell it apart from the others when it fails.
TEST(ImportShapes, EachShapeGivesItsListOrItsRefusal) {
  for (const Shape& c : Shapes()) ExpectImportOutcome(c);
}

// Neither failure has a row to blame, so the messages name a list or a file without a line number,
// yet they end in the same closing line as the refusals of rows.
TEST(ImportShapes, FailuresOutsideTheRowsEndWithNothingWritten) {
  CliRig rig;
  rig.Put("esl20.DAT", "cat,gato,");
  rig.Put("in.csv", "house,casa\n");
  const FolderContents before = rig.Contents();
  // in.csv is a good file, so the list already there is the only cause of the refusal.
  const CliResult exists = rig.RunHere({"import", "20", "in.csv"});
  EXPECT_EQ(exists.status, 1);
  EXPECT_EQ(exists.err,
            "lexivanta: list 20 (esl20.DAT) exists (in some letter case); --replace replaces "
            "it\n" +
                kNothing);
  // The message repeats the path as it was given, folder included, followed by the system's own
  // text for a missing file. List 21 is free, so only the missing file can be the cause.
  const CliResult missing = rig.RunHere({"import", "21", rig.Dir() + "/none.csv"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "lexivanta: " + rig.Dir() + "/none.csv: No such file or directory\n" + kNothing);
  // One comparison covers both runs, since neither may change the folder: esl20.DAT keeps its old
  // pair and no list 21 appears.
  EXPECT_EQ(rig.Contents(), before);
}

TEST(ExportAllFolders, AMissingFolderIsMadeOneLevelDeep) {
  CliRig rig;
  rig.Put("esl3.DAT", "house,casa,");
  // The target lies outside the rig's folder, so the exported files and the lists they come from
  // cannot be mixed up.
  ScratchFolder out;
  const std::string made = (out.path() / "lessons").string();
  const CliResult result = rig.RunHere({"export", "--all", made});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "list 3 (esl3.DAT): written to " + made + "/esl3.csv\n");
  // The export turns the stored form into rows: "house,casa," comes out as one line that ends in
  // CR LF, without the comma after the last text.
  EXPECT_EQ(out.Get("lessons/esl3.csv"), "house,casa\r\n");

  // Two levels are missing here. Only the last could be made, and that needs its parent, so the
  // command refuses and names the missing parent.
  const std::string deep = (out.path() / "a" / "b").string();
  const CliResult refused = rig.RunHere({"export", "--all", deep});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "lexivanta: " + deep + ": cannot be made, since " +
                             (out.path() / "a").string() +
                             " does not exist either (one folder is made, as mkdir does); "
                             "nothing written\n");
  // Checking the parent is enough: without it there can be no folder inside it either.
  EXPECT_FALSE(std::filesystem::exists(out.path() / "a"));
}

TEST(ExportAllFolders, AFolderMadeForAFailedExportIsNotLeftBehind) {
  CliRig rig;
  rig.Put("esl3.DAT", "house,casa,");
  ScratchFolder out;
  // The parent does exist here, but as a file, so the refusal cannot be the "does not exist
  // either" of the test above. The message carries the system's reason instead.
  out.Put("plain", "x");
  // A file where the folder's parent should be: mkdir fails with ENOTDIR.
  const std::string under = (out.path() / "plain" / "lessons").string();
  // The rig holds a list that could be exported, so the failure comes from the target folder
  // alone, and the message ends by saying that nothing was written.
  const CliResult result = rig.RunHere({"export", "--all", under});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lexivanta: " + under +
                            ": cannot be made: Not a directory; nothing "
                            "written\n");
}

}  // namespace
}  // namespace lexi::testing
