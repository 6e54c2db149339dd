// The command line's texts in the user's language: the help of the program
// and of lists, import and export, their refusals, warnings and reports, and
// the usage errors, each run under a Spanish locale and under C. In Spanish
// no English word or placeholder is left; under C no Spanish one appears;
// each case also says one of its lines in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/app/command.h"
#include "cli/app/file_reasons.h"
#include "cli/app/translation.h"
#include "cli/import_case.h"
#include "documents/program_apart.h"
#include "support/cli_rig.h"
#include "support/message_words.h"
#include "support/spanish_locale.h"

namespace lexi::testing {
namespace {

// Words of English sentences that no Spanish text of the program holds
// (words Spanish shares, such as "no", "a" or "total", are left out; so
// are the values options take, such as tab or mixed, and the commands'
// names, such as lists).
const std::set<std::string> kEnglishWords = {
    "the",      "of",        "to",         "is",          "are",       "was",      "were",
    "be",       "and",       "with",       "for",         "from",      "not",      "by",
    "this",     "that",      "which",      "when",        "where",     "what",     "its",
    "it",       "an",        "at",         "on",          "in",        "into",     "or",
    "than",     "has",       "have",       "can",         "cannot",    "will",     "would",
    "may",      "only",      "also",       "each",        "every",     "all",      "any",
    "more",     "file",      "files",      "folder",      "list",      "pair",     "pairs",
    "line",     "lines",     "number",     "text",        "texts",     "sheet",    "workbook",
    "deck",     "decks",     "package",    "column",      "columns",   "header",   "separator",
    "encoding", "written",   "write",      "read",        "refused",   "left",     "out",
    "warning",  "warnings",  "nothing",    "standard",    "input",     "output",   "help",
    "usage",    "option",    "options",    "command",     "commands",  "argument", "arguments",
    "required", "requires",  "exists",     "replace",     "replaces",  "default",  "given",
    "found",    "show",      "first",      "last",        "name",      "names",    "such",
    "other",    "others",    "instead",    "without",     "after",     "holds",    "made",
    "between",  "character", "characters", "empty",       "english",   "spanish",  "program",
    "report",   "bugs",      "try",        "information", "version",   "license",  "warranty",
    "examples", "sample",    "copy",       "start",       "starts",    "full",     "screen",
    "display",  "exit",      "answer",     "answers",     "due",       "printed",  "printer",
    "queue",    "questions", "key",        "worksheet",   "directory", "args",     "dir",
    "size",     "enc",       "unpaired",   "imported",
};

// Words of Spanish sentences that no English text of the program holds.
const std::set<std::string> kSpanishWords = {
    "el",         "la",       "los",      "las",       "del",          "una",     "que",
    "con",        "para",     "por",      "se",        "es",           "está",    "sin",
    "fichero",    "ficheros", "lista",    "listas",    "par",          "pares",   "hoja",
    "libro",      "mazo",     "carpeta",  "línea",     "líneas",       "aviso",   "nada",
    "escrito",    "escrita",  "omitida",  "omitido",   "existe",       "falta",   "orden",
    "opción",     "opciones", "uso",      "ayuda",     "muestra",      "número",  "columna",
    "inglés",     "español",  "cabecera", "separador", "codificación", "texto",   "textos",
    "tarjetas",   "paquete",  "puede",    "tamaño",    "primera",      "última",  "nombre",
    "argumentos", "órdenes",  "ejemplos", "pruebe",    "licencia",     "informe",
};

// Lines of a run's output that hold the user's data: the pairs of a first
// look ("  dog → perro").
bool IsDataLine(const std::string& line) { return line.find(" → ") != std::string::npos; }

// `text` without its data: pair lines, and what stands between double
// quotes (file names, texts of a file, sheet and deck names).
std::string WithoutData(const std::string& text) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (!IsDataLine(line)) kept += line + '\n';
    start = end + 1;
  }
  std::string out;
  bool quoted = false;
  for (const char c : kept) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c != '"') out += c;
  }
  return out;
}

// Whether a word is a literal the program writes in every language: an
// option, a value list, a file name, a number, a path.
bool IsLiteral(const std::string& word) {
  return word.find_first_of("-=/|.,;:_<>@+*#~\\%&0123456789{}[]()'") != std::string::npos;
}

std::string LowerAscii(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// `word` without the punctuation at either end.
std::string Bare(std::string word) {
  static const std::vector<std::string> marks = {"(", ")", "[", "]", "\"", "'", ".", ",",
                                                 ";", ":", "!", "?", "¿",  "¡", "«", "»"};
  for (bool trimmed = true; trimmed && !word.empty();) {
    trimmed = false;
    for (const std::string& mark : marks) {
      if (word.size() >= mark.size() && word.compare(0, mark.size(), mark) == 0) {
        word.erase(0, mark.size());
        trimmed = true;
      } else if (word.size() >= mark.size() &&
                 word.compare(word.size() - mark.size(), mark.size(), mark) == 0) {
        word.resize(word.size() - mark.size());
        trimmed = true;
      }
    }
  }
  if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) word.resize(word.size() - 2);
  return word;
}

// The words of `text` found in `words`: blank-separated, their punctuation
// at either end taken off, literals left out, compared in lower case.
std::vector<std::string> WordsFrom(const std::string& text, const std::set<std::string>& words) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n\t", start), text.size());
    const std::string word = Bare(text.substr(start, end - start));
    start = end + 1;
    if (word.empty() || IsLiteral(word)) continue;
    if (words.count(LowerAscii(word)) > 0) found.push_back(word);
  }
  return found;
}

// The placeholders of one language in `text`, the longest taken first (so
// that E,S is not also found as S); those both languages share are not
// looked for.
std::vector<std::string> PlaceholdersFrom(std::string text, bool english) {
  std::vector<Placeholder> placeholders = ReadGlossary(SourceFile("po/GLOSSARY")).placeholders;
  std::stable_sort(placeholders.begin(), placeholders.end(),
                   [](const Placeholder& a, const Placeholder& b) {
                     return a.english.size() > b.english.size();
                   });
  std::vector<std::string> found;
  for (const Placeholder& placeholder : placeholders) {
    if (placeholder.english == placeholder.spanish) continue;
    const std::string& mine = english ? placeholder.english : placeholder.spanish;
    const std::string& other = english ? placeholder.spanish : placeholder.english;
    text = WithoutWord(text, other);
    if (HoldsWord(text, mine, false, false)) found.push_back(mine);
  }
  return found;
}

// The folder every case starts from: lists, one with problems, one too
// long for the program, and files to import.
void PutFixture(CliRig& rig) {
  rig.Put("esl7.DAT", "house,casa,dog,perro,");
  rig.Put("esl8.DAT", Cp("tree,árbol,lonely,"));
  std::string longList;
  for (int i = 1; i <= 201; ++i)
    longList += "w" + std::to_string(i) + ",p" + std::to_string(i) + ",";
  rig.Put("esl9.DAT", longList);
  rig.Put("esl10.DAT", std::string(5000, 'w'));
  rig.Put("taken.csv", "x");
  rig.Put("good.csv", "house;casa\ndog;perro\ntree;árbol\n");
  rig.Put("bad.csv", "house;casa\nalone\n;perro\nx;a,b\n");
  std::string many, big;
  for (int i = 1; i <= 25; ++i) many += "w" + std::to_string(i) + ";\n";
  for (int i = 1; i <= 250; ++i) big += "w" + std::to_string(i) + ";p" + std::to_string(i) + "\n";
  rig.Put("many.csv", many);
  rig.Put("big.csv", big);
  rig.Put("roman.txt", "boy;el ni\x96o\n");
  rig.Put("languages.csv", "Español;Inglés\ncasa;house\n");
  rig.Put("unknown.csv", "Word;Palabra\ncasa;house\n");
  rig.Put("curly.csv", "it’s;es – así\n");
  rig.Put("document.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
  rig.Put("wide.txt", std::string("h\0o\0u\0s\0e\0;\0c\0a\0s\0a\0\n\0", 22));
  rig.Put("lessons.xlsx", TestData("workbooks/lessons.xlsx"));
  rig.Put("deck2.apkg", TestData("decks/deck2.apkg"));
  std::filesystem::create_directory(rig.folder.path() / "empty");
}

struct LanguageCase {
  std::vector<std::string> arguments;  // run with -C {dir}
  std::vector<std::string> spanish;    // lines, or parts of lines, said
  std::vector<std::string> english;
};

const std::vector<LanguageCase>& Cases() {
  static const std::vector<LanguageCase> cases = {
      // The help and the version.
      {{"--help"},
       {"Uso: lexivanta [-C CARPETA] [ORDEN [ARGUMENTOS]]", "(en CARPETA con -C)",
        "FICHERO es el texto", "  -C, --directory=CARPETA", "  import N FICHERO...  ",
        "  quiz PRIMERA [ÚLTIMA]  "},
       {"Usage: lexivanta [-C DIR] [COMMAND [ARGS]]", "(in DIR with -C)", "FILE is a",
        "  -C, --directory=DIR", "  import N FILE...  ", "  quiz FIRST [LAST]  "}},
      {{"lists", "--help"},
       {"Uso: lexivanta [-C CARPETA] lists [OPCIÓN]..."},
       {"Usage: lexivanta [-C DIR] lists [OPTION]..."}},
      {{"import", "--help"},
       {"import [OPCIÓN]... N FICHERO...", "  FICHERO  ", "--split[=TAMAÑO]", "--encoding=COD",
        "--sheet=NOMBRE|NÚMERO", "--deck=NOMBRE", "--columns=I,E", "de TAMAÑO pares"},
       {"import [OPTION]... N FILE...", "  FILE  ", "--split[=SIZE]", "--encoding=ENC",
        "--sheet=NAME|NUMBER", "--deck=NAME", "--columns=E,S", "of at most SIZE pairs"}},
      {{"export", "--help"},
       {"export [OPCIÓN]... [N]", "--to=FICHERO", "--all=CARPETA", "en FICHERO en lugar"},
       {"export [OPTION]... [N]", "--to=FILE", "--all=DIR", "to FILE instead"}},
      {{"--version"}, {"Licencia GPLv3+"}, {"License GPLv3+"}},
      // Usage errors.
      {{"import", "7"}, {"lexivanta: falta FICHERO\n"}, {"lexivanta: FILE is required\n"}},
      {{"import"}, {"lexivanta: falta N\n"}, {"lexivanta: N is required\n"}},
      {{"import", "x", "good.csv"},
       {"N: no es un número de lista del 1 al 999: x"},
       {"N: not a list number 1 to 999: x"}},
      {{"quiz", "0"},
       {"PRIMERA: no es un número de lista del 1 al 999: 0"},
       {"FIRST: not a list number 1 to 999: 0"}},
      {{"quiz", "8"},
       {"lexivanta: la lista 8 tiene 1 par; un examen necesita al menos 4\n"},
       {"lexivanta: list 8 holds 1 pair; a test needs at least 4\n"}},
      {{"quiz", "7", "8"},
       {"lexivanta: las listas 7 a 8 tienen 3 pares; un examen necesita al menos 4\n"},
       {"lexivanta: lists 7 to 8 hold 3 pairs; a test needs at least 4\n"}},
      {{"import", "30", "good.csv", "--split=0"},
       {"--split: 0 no está entre 1 y 200"},
       {"--split: 0 is not between 1 and 200"}},
      {{"import", "30", "good.csv", "--columns=1"},
       {"--columns: no son dos números de columna distintos"},
       {"--columns: not two different column numbers"}},
      {{"import", "30", "good.csv", "--encoding=ebcdic"},
       {"--encoding: no es utf-8"},
       {"--encoding: not utf-8"}},
      {{"import", "30", "good.csv", "--format=xml"},
       {"--format: xml no es uno de {csv,tsv,excel,anki}"},
       {"--format: xml not in {csv,tsv,excel,anki}"}},
      {{"export", "7", "--format=xml"},
       {"--format: xml no es uno de {csv,tsv,excel,anki,xlsx,ods}"},
       {"--format: xml not in {csv,tsv,excel,anki,xlsx,ods}"}},
      {{"import", "30", "good.csv", "--header", "--no-header"},
       {"--header no se puede usar junto con --no-header"},
       {"--header cannot be used with --no-header"}},
      {{"import", "30", "good.csv", "--replace=maybe"},
       {"--replace: no es un valor válido: maybe"},
       {"--replace: not a valid value: maybe"}},
      {{"import", "30", "good.csv", "--sheet"},
       {"la opción --sheet requiere un argumento NOMBRE|NÚMERO"},
       {"option --sheet requires an argument NAME|NUMBER"}},
      {{"export"},
       {"lexivanta: falta N o --all CARPETA\n"},
       {"lexivanta: N or --all DIR is required\n"}},
      {{"export", "7", "--all", "out"},
       {"N no se puede usar junto con --all"},
       {"N cannot be used with --all"}},
      {{"--bogus"},
       {"no se esperaba: --bogus", "Pruebe «lexivanta --help»"},
       {"not expected: --bogus", "Try 'lexivanta --help'"}},
      {{"lists", "extra"}, {"no se esperaba: extra"}, {"not expected: extra"}},
      {{"-C"},
       {"la opción --directory requiere un argumento CARPETA"},
       {"option --directory requires an argument DIR"}},
      {{"-C", "{dir}/missing", "lists"},
       {"no se puede trabajar en la carpeta"},
       {"cannot work in folder"}},
      // lists.
      {{"lists"},
       {"  7  esl7.DAT        2 pares\n", "  8  esl8.DAT        1 par  ", "último campo sin pareja",
        "más de 200 pares",
        " 10  esl10.DAT       ? pares  no se puede leer: un campo de más de 4096 bytes\n"},
       {"  7  esl7.DAT        2 pairs\n", "  8  esl8.DAT        1 pair  ", "unpaired last field",
        "more than 200 pairs",
        " 10  esl10.DAT       ? pairs  cannot be read: a field longer than 4096 bytes\n"}},
      {{"-C", "{dir}/empty", "lists"}, {"no hay listas en"}, {"no lists in"}},
      // import.
      {{"import", "30", "good.csv", "--split=2"},
       {"lista 30 (esl30.DAT): 2 pares escritos\n", "lista 31 (esl31.DAT): 1 par escrito\n"},
       {"list 30 (esl30.DAT): 2 pairs written\n", "list 31 (esl31.DAT): 1 pair written\n"}},
      {{"import", "30", "good.csv", "--dry-run"},
       {"separador \";\"", "sin línea de nombres de columna",
        "inglés de la columna 1, español de la columna 2", "se escribirían 3 pares"},
       {"separator \";\"", "no line of column names",
        "English from column 1, Spanish from column 2", "3 pairs would be written"}},
      {{"import", "30", "bad.csv"},
       {"bad.csv:2: 1 campo, no 2", "bad.csv:4: texto español \"a,b\": una coma dentro de un texto",
        "no se ha escrito nada: no se ha creado ni cambiado ninguna lista"},
       {"bad.csv:2: 1 field, not 2", "bad.csv:4: Spanish text \"a,b\": a comma inside a text",
        "nothing written: no list was created or changed"}},
      {{"import", "30", "bad.csv", "--keep-going"},
       {"aviso: bad.csv:2: omitida: 1 campo, no 2", "3 líneas omitidas, las demás importadas"},
       {"warning: bad.csv:2: left out: 1 field, not 2", "3 lines left out, the others imported"}},
      {{"import", "30", "many.csv"},
       {"many.csv: 5 líneas más rechazadas"},
       {"many.csv: 5 more lines refused"}},
      {{"import", "30", "big.csv"},
       {"250 pares, pero una lista admite 200 como máximo"},
       {"250 pairs, but a list holds at most 200"}},
      {{"import", "30", "roman.txt"},
       {"no es UTF-8: se ha leído como Mac Roman"},
       {"not UTF-8: read as Mac Roman"}},
      {{"import", "30", "languages.csv"},
       {"la primera línea nombra los idiomas"},
       {"the first line names the languages"}},
      {{"import", "30", "unknown.csv"},
       {"parecen nombres de columna que el programa no conoce"},
       {"looks like column names the program does not know"}},
      {{"import", "30", "curly.csv"},
       {"los apóstrofos tipográficos", "las rayas y semirrayas"},
       {"curly apostrophes", "long dashes"}},
      {{"import", "30", "document.pdf"},
       {"un documento PDF, no un texto"},
       {"a PDF document, not text"}},
      {{"import", "30", "wide.txt"},
       {"UTF-16 sin marca de orden de bytes"},
       {"UTF-16 without a byte order mark"}},
      {{"import", "7", "good.csv"},
       {"ya existe (en mayúsculas o minúsculas); --replace la reemplaza"},
       {"exists (in some letter case); --replace replaces it"}},
      {{"import", "999", "good.csv", "--split=1"},
       {"los pares pasarían de la lista 999"},
       {"the pairs would go past list 999"}},
      {{"import", "30", "good.csv", "--sheet=2"},
       {"no es un libro: --sheet elige una hoja"},
       {"not a workbook: --sheet picks a sheet"}},
      {{"import", "30", "good.csv", "--deck=Animales"},
       {"no es un paquete de tarjetas: --deck elige un mazo"},
       {"not a flashcard package: --deck picks a deck"}},
      {{"import", "30", "lessons.xlsx", "--sheet=Nada"},
       {"el libro no tiene la hoja"},
       {"no sheet \"Nada\" in the workbook"}},
      {{"import", "30", "lessons.xlsx", "--dry-run"},
       {"(--sheet=NOMBRE|NÚMERO elige otra", "una celda combinada"},
       {"(--sheet=NAME|NUMBER picks another", "a cell merged across columns"}},
      {{"import", "30", "deck2.apkg", "--deck=Nada"},
       {"el paquete no tiene el mazo"},
       {"no deck \"Nada\" in the package"}},
      {{"import", "30", "deck2.apkg", "--dry-run"},
       {"(--deck=NOMBRE lee uno)", "se ha omitido 1 imagen o sonido del paquete"},
       {"(--deck=NAME reads one)", "1 picture or sound of the package left out"}},
      // export.
      {{"export", "5"}, {"no existe esa lista en"}, {"no such list in"}},
      {{"export", "8"},
       {"el último campo sin pareja \"lonely\" se omite"},
       {"the unpaired last field \"lonely\" is left out"}},
      {{"export", "9"}, {"se exportan todos"}, {"all are exported"}},
      {{"export", "7", "--format=xlsx"},
       {"un libro se escribe en un fichero: --to=FICHERO, o --all CARPETA"},
       {"a workbook is written to a file: --to=FILE, or --all DIR"}},
      {{"export", "--all", "{dir}/none/deeper"},
       {"porque tampoco existe"},
       {"does not exist either"}},
      {{"export", "7", "--to={dir}/taken.csv"},
       {"ya existe; no se ha escrito nada; --replace lo reemplaza"},
       {"exists; nothing written; --replace replaces it"}},
      {{"export", "7", "--to={dir}/seven.csv"}, {"): escrita en "}, {"): written to "}},
  };
  return cases;
}

// The case run in the folder, with -C in front unless it names one.
CliResult RunCase(const LanguageCase& c) {
  CliRig rig;
  PutFixture(rig);
  const bool ownFolder = !c.arguments.empty() && c.arguments.front() == "-C";
  return ownFolder ? rig.Run(c.arguments) : rig.RunHere(c.arguments);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

// Messages in the language of `locale` for the scope: the catalogues of
// the build bound, LC_MESSAGES set, LANGUAGE out of the way.
class MessagesIn {
 public:
  explicit MessagesIn(const std::string& locale) {
    unsetenv("LANGUAGE");
    cli::SetUpTranslation();
    set_ = std::setlocale(LC_MESSAGES, locale.c_str()) != nullptr;
  }
  ~MessagesIn() {
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
  }
  MessagesIn(const MessagesIn&) = delete;
  MessagesIn& operator=(const MessagesIn&) = delete;
  bool set() const { return set_; }

 private:
  bool set_ = false;
};

// Runs every case in the current language: each says its lines of
// `said` (LanguageCase::spanish or ::english), and no word of `others` nor
// a placeholder of the other language is left.
void ExpectEveryCaseSaid(std::vector<std::string> LanguageCase::*said,
                         const std::set<std::string>& others, bool othersAreEnglish) {
  for (const LanguageCase& c : Cases()) {
    const CliResult result = RunCase(c);
    const std::string text = result.out + result.err;
    SCOPED_TRACE(Joined(c.arguments) + ":\n" + text);
    for (const std::string& line : c.*said) {
      EXPECT_TRUE(text.find(line) != std::string::npos) << "not said: " << line;
    }
    EXPECT_EQ(Joined(WordsFrom(WithoutData(text), others)), "");
    EXPECT_EQ(Joined(PlaceholdersFrom(text, othersAreEnglish)), "");
  }
}

// The reasons the file service raises with a failure, as its sources
// spell them: each literal reason, and each kind of file that is not a
// regular one in the reasons made of it.
std::vector<std::string> FileServiceReasons() {
  std::vector<std::string> reasons;
  const std::regex literal(R"re(ErrorRaised\(error::k\w+,\s*"([^"]+)"\))re");
  const std::regex kind(R"re(return "(an? [^"]+)";)re");
  for (const char* file : {"src/files/files.cpp", "src/files/list_publishing.cpp",
                           "src/files/commit_lock.cpp", "src/files/folder_calls.cpp"}) {
    const std::string source = SourceFile(file);
    for (std::sregex_iterator at(source.begin(), source.end(), literal), end; at != end; ++at) {
      reasons.push_back((*at)[1]);
    }
    for (std::sregex_iterator at(source.begin(), source.end(), kind), end; at != end; ++at) {
      reasons.push_back(std::string((*at)[1]) + ", not a regular file");
      reasons.push_back("esl7.DAT.lock is " + std::string((*at)[1]) +
                        ", not a lock file: the list cannot be changed until it is removed");
    }
  }
  return reasons;
}

// The first word of each line of a table of the help (its commands, its
// arguments): the lines after the heading, in English or Spanish, up to the
// next blank line; a description's wrapped lines start further in.
std::vector<std::string> TableOfHelp(const std::string& help, const std::string& english,
                                     const std::string& spanish) {
  std::vector<std::string> names;
  bool inTable = false;
  for (const std::string& line : Lines(help)) {
    if (!inTable) {
      inTable = line == english || line == spanish;
      continue;
    }
    if (line.empty()) break;
    if (line.rfind("  ", 0) == 0 && line[2] != ' ') {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return names;
}

// An option the help lists with the name it gives its value ("--new", "N").
struct ShownOption {
  std::string name;
  std::string value;  // empty: a flag
  bool optional = false;
};

std::vector<ShownOption> OptionsOfHelp(const std::string& help) {
  static const std::regex option(
      R"re(^  (?:-\w, |    )(--[\w-]+)(?:(=)(\S+)|\[=(\S+)\])?(?:\s|$))re");
  std::vector<ShownOption> options;
  for (const std::string& line : Lines(help)) {
    std::smatch match;
    if (!std::regex_search(line, match, option)) continue;
    const bool optional = match[4].matched;
    options.push_back({match[1], optional ? match[4] : match[3], optional});
  }
  return options;
}

// Whether the help may name a value so: one of the language's placeholders,
// the values it takes (csv|tsv), or an example of letters (A,B).
bool IsOwnValueName(const std::string& name, bool english) {
  for (const Placeholder& placeholder : ReadGlossary(SourceFile("po/GLOSSARY")).placeholders) {
    if (name == (english ? placeholder.english : placeholder.spanish)) return true;
  }
  static const std::regex values(
      R"re([a-z0-9]+(-[a-z0-9]+)*(\|[a-z0-9]+(-[a-z0-9]+)*)+|[A-Z](,[A-Z])+)re");
  return std::regex_match(name, values);
}

// What the parser itself would write of a value: its type ("N:INT",
// "TEXT" where no name was given), a range ("in [0 - 200]"), a set, the
// options it needs or excludes.
std::vector<std::string> ParserTypeTexts(const std::string& text, bool english) {
  static const std::regex typed(
      R"re(:(INT|UINT|FLOAT|NUMBER|TEXT|BOOLEAN|ENUM|VECTOR|PATH|FILE|DIR)\b|\bin \[[^\]]*\]|\b(INT|UINT|FLOAT|BOOLEAN|ENUM|VECTOR|PATH\(existing\)|REQUIRED)\b|\b(Excludes|Needs|Default): )re");
  std::vector<std::string> found;
  for (std::sregex_iterator at(text.begin(), text.end(), typed), end; at != end; ++at)
    found.push_back(at->str());
  if (!english) {
    // The parser's names for a text or a file stay English in any language.
    for (const char* word : {"TEXT", "FILE", "DIR"}) {
      if (HoldsWord(text, word, false, false)) found.push_back(word);
    }
  }
  return found;
}

// Every help, the program's and each command's, and the usage error of each
// option given without its value: values named by the project's own
// placeholders or the values they take, never by the parser's type text.
void ExpectOwnValueNames(bool english) {
  CliRig rig;
  const CliResult program = rig.Run({"--help"});
  ASSERT_EQ(program.status, 0);
  const std::vector<std::string> commands = TableOfHelp(program.out, "Commands:", "Órdenes:");
  EXPECT_GE(commands.size(), 7u) << program.out;
  std::vector<std::string> callers = {""};
  callers.insert(callers.end(), commands.begin(), commands.end());
  std::size_t valued = 0;
  for (const std::string& command : callers) {
    const std::vector<std::string> asking =
        command.empty() ? std::vector<std::string>{} : std::vector<std::string>{command};
    std::vector<std::string> arguments = asking;
    arguments.push_back("--help");
    const CliResult help = rig.Run(arguments);
    SCOPED_TRACE(Joined(arguments) + ":\n" + help.out);
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(Joined(ParserTypeTexts(help.out, english)), "");
    for (const std::string& argument : TableOfHelp(help.out, "Arguments:", "Argumentos:")) {
      EXPECT_TRUE(IsOwnValueName(argument, english)) << argument;
    }
    const std::vector<ShownOption> options = OptionsOfHelp(help.out);
    EXPECT_FALSE(options.empty());
    for (const ShownOption& option : options) {
      if (option.value.empty()) continue;
      ++valued;
      EXPECT_TRUE(IsOwnValueName(option.value, english)) << option.name << "=" << option.value;
      if (option.optional) continue;
      // The same name in the one line of the usage error.
      std::vector<std::string> bare = asking;
      bare.push_back(option.name);
      const CliResult refused = rig.Run(bare);
      EXPECT_EQ(refused.status, 2);
      const std::string first = refused.err.substr(0, refused.err.find('\n'));
      EXPECT_TRUE(first.size() > option.value.size() &&
                  first.compare(first.size() - option.value.size() - 1, std::string::npos,
                                " " + option.value) == 0)
          << option.name << ": " << refused.err;
      EXPECT_EQ(Joined(ParserTypeTexts(refused.err, english)), "") << option.name;
    }
  }
  EXPECT_GE(valued, 20u);
}

TEST(CommandLineLanguage, EveryHelpNamesValuesInItsOwnWordsInBothLanguages) {
  {
    const MessagesIn english("C");
    ASSERT_TRUE(english.set());
    ExpectOwnValueNames(true);
  }
  ScratchFolder locales;
  if (!MakeSpanishLocaleUsable(locales.path())) GTEST_SKIP() << "localedef cannot make es_ES.UTF-8";
  {
    const MessagesIn spanish("es_ES.UTF-8");
    ASSERT_TRUE(spanish.set());
    ExpectOwnValueNames(false);
  }
  unsetenv("LOCPATH");
}

TEST(CommandLineLanguage, UnderASpanishLocaleNoEnglishWordOrPlaceholderIsLeft) {
  // The locale made for the test alone, where the system has none.
  ScratchFolder locales;
  if (!MakeSpanishLocaleUsable(locales.path())) GTEST_SKIP() << "localedef cannot make es_ES.UTF-8";
  {
    const MessagesIn spanish("es_ES.UTF-8");
    ASSERT_TRUE(spanish.set());
    ExpectEveryCaseSaid(&LanguageCase::spanish, kEnglishWords, true);
    // The file service's reasons, which reach these commands' refusals.
    const std::vector<std::string> reasons = FileServiceReasons();
    EXPECT_GE(reasons.size(), 20u);
    for (const std::string& reason : reasons) {
      const std::string said = cli::FileServiceReason(reason);
      EXPECT_EQ(Joined(WordsFrom(said, kEnglishWords)), "") << reason << ": " << said;
    }
    EXPECT_EQ(cli::FileServiceReason("a field longer than 4096 bytes"),
              "un campo de más de 4096 bytes");
    EXPECT_EQ(cli::FileServiceReason("Permiso denegado"), "Permiso denegado");
    // A program of Lexivanta's that cannot be started, with the system's
    // reason in the same language.
    for (const int error : {ENOENT, EACCES}) {
      EXPECT_EQ(cli::ProgramNotRunText(documents::ProgramNotRun("lexivanta-pdf", error)),
                std::string("no se puede ejecutar lexivanta-pdf: ") + std::strerror(error));
    }
    // One that ran but gave no answer: an exit status of 1, or signal 11.
    EXPECT_EQ(cli::ProgramEndedText(documents::ProgramEnded("lexivanta-pdf", 1 << 8)),
              "lexivanta-pdf terminó con un error");
    EXPECT_EQ(cli::ProgramEndedText(documents::ProgramEnded("lexivanta-books", SIGSEGV)),
              "lexivanta-books terminó por la señal 11");
  }
  unsetenv("LOCPATH");
}

TEST(CommandLineLanguage, UnderTheCLocaleNoSpanishWordOrPlaceholderAppears) {
  const MessagesIn english("C");
  ASSERT_TRUE(english.set());
  ExpectEveryCaseSaid(&LanguageCase::english, kSpanishWords, false);
  EXPECT_EQ(cli::ProgramNotRunText(documents::ProgramNotRun("lexivanta-books", EACCES)),
            "cannot run lexivanta-books: Permission denied");
  EXPECT_EQ(cli::ProgramEndedText(documents::ProgramEnded("lexivanta-pdf", 1 << 8)),
            "lexivanta-pdf failed");
  EXPECT_EQ(cli::ProgramEndedText(documents::ProgramEnded("lexivanta-books", SIGSEGV)),
            "lexivanta-books ended by signal 11");
}

}  // namespace
}  // namespace lexi::testing
