/*
 * Turns the rows of a table into pairs fit for a list, with a refusal for a row that cannot be
 * used and warnings for what is merely doubtful. CheckRows first lets SkipsFirstRow decide whether
 * the first row holds column names, which may also settle the columns, and then sends each
 * remaining row through CheckRow: its two fields are chosen, converted, measured and compared with
 * earlier pairs. A Checking object carries the choice in force, the results and the tallies from
 * step to step. The first row has to be judged before the others, because they are read by the
 * columns it may set.
 */
#include "import/import_checking.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <string_view>

#include "import/flashcard_notes.h"
#include "import/list_text.h"
#include "cli/app/translation.h"
#include "import/typographic.h"

namespace lexi::cli {

namespace {

// Lower-case ASCII, accented vowels and ñ as plain letters, blanks trimmed.
std::string FoldedName(std::string_view utf8) {
  // Both cases are listed because the lower-casing at the end handles ASCII only: "ESPAÑOL"
  // becomes "ESPAnOL" here and "espanol" there.
  static constexpr std::array<std::pair<std::string_view, char>, 12> kAccented = {{{"á", 'a'},
                                                                                   {"Á", 'a'},
                                                                                   {"é", 'e'},
                                                                                   {"É", 'e'},
                                                                                   {"í", 'i'},
                                                                                   {"Í", 'i'},
                                                                                   {"ó", 'o'},
                                                                                   {"Ó", 'o'},
                                                                                   {"ú", 'u'},
                                                                                   {"Ú", 'u'},
                                                                                   {"ñ", 'n'},
                                                                                   {"Ñ", 'n'}}};
  std::string folded;
  const std::string_view text = TrimBlanks(utf8);
  for (std::size_t at = 0; at < text.size();) {
    bool replaced = false;
    for (const auto& [letter, plain] : kAccented) {
      if (text.substr(at, letter.size()) == letter) {
        folded.push_back(plain);
        at += letter.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    // Bytes of other characters are copied singly, which keeps them whole since none is left out.
    folded.push_back(text[at++]);
  }
  return AsciiLowerCase(folded);
}

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Shown(std::string_view utf8) { return "\"" + Printable(utf8) + "\""; }

std::string FieldsShown(const std::vector<std::string>& fields) {
  std::string shown;
  for (const std::string& field : fields) {
    if (!shown.empty()) shown += ", ";
    shown += Shown(field);
  }
  return shown;
}

// Both formats take the text as given first and the problem second.
const char* SideText(PairSide side) {
  return side == PairSide::English ? Tr("English text %s: %s") : Tr("Spanish text %s: %s");
}

// Where each kind of typographic character was first folded, and how often.
struct FoldedTally {
  std::array<int, kFoldedKinds> firstLine{};
  std::array<int, kFoldedKinds> lines{};
};

// Everything met while checking, across rows.
struct Checking {
  PairChoice choice;  // with the columns a header named
  CheckedPairs checked;
  FoldedTally folded;
  std::map<std::pair<std::string, std::string>, int> seen;  // each pair and its line
};

// The text of one side as a list holds it; nothing, with the refusal noted,
// when it cannot be stored.
std::optional<std::string> CheckedText(const std::string& utf8, PairSide side, int line,
                                       Checking& checking) {
  std::vector<FoldedKind> kinds;
  // Lists in `kinds` what it replaced; that is tallied only further down, once the text is
  // accepted.
  const std::string plain = FoldTypographic(utf8, kinds);
  std::string problem;
  std::optional<std::string> text = ListText(plain, problem);
  if (!text) {
    checking.checked.refusals.push_back(
        {line, Format(SideText(side), Shown(utf8).c_str(), problem.c_str())});
    return std::nullopt;
  }
  // Measures the converted text, in which each character is one byte, so an "ñ" counts once and
  // not as its two UTF-8 bytes.
  if (text->size() > kLongestText) {
    const unsigned long length = text->size();
    // The 32 is written out in the messages and their translations, so a change of kLongestText
    // has to reach them too.
    const char* tooLong =
        side == PairSide::English
            ? TrN("English text %s is %zu character long; a list text holds at most 32",
                  "English text %s is %zu characters long; a list text holds at most 32", length)
            : TrN("Spanish text %s is %zu character long; a list text holds at most 32",
                  "Spanish text %s is %zu characters long; a list text holds at most 32", length);
    checking.checked.refusals.push_back({line, Format(tooLong, Shown(utf8).c_str(), text->size())});
    return std::nullopt;
  }
  for (FoldedKind kind : kinds) {
    const auto k = static_cast<std::size_t>(kind);
    // The first text of a kind fixes the line its warning will name; later ones only raise the
    // count.
    if (checking.folded.lines[k]++ == 0) checking.folded.firstLine[k] = line;
  }
  return text;
}

// Only a warning: the pair is still imported, since it can be asked in other ways than by typing.
// The converted text is examined, while the message shows the text as it was given.
void NoteUntypable(const std::string& cp437, const std::string& utf8, PairSide side, int line,
                   CheckedPairs& checked) {
  const std::string characters = UntypableCharacters(side, cp437);
  if (characters.empty()) return;
  const char* text =
      side == PairSide::English
          ? Tr("English text %s holds characters the entry editor cannot type (%s): a typed "
               "answer holding them can never be entered")
          : Tr("Spanish text %s holds characters the entry editor cannot type (%s): a typed "
               "answer holding them can never be entered");
  checked.warnings.push_back({line, Format(text, Shown(utf8).c_str(),
                                           SeparatedCharacters(Printable(characters)).c_str())});
}

// The English and Spanish fields of a row, or nothing with the refusal noted.
std::optional<std::pair<std::string, std::string>> ChosenFields(const TableRow& row,
                                                                Checking& checking) {
  // Columns are dropped before any are chosen, so --columns numbers count what is left: with
  // column 1 dropped from "x;house;casa", columns 1 and 2 are house and casa.
  std::vector<std::string> fields = WithoutColumns(row.fields, checking.choice.droppedColumns);
  if (checking.choice.html) {
    for (std::string& field : fields) field = PlainFromHtml(field);
  }
  if (const auto& columns = checking.choice.columns) {
    // The higher of the two numbers is what the row must reach; with columns 3 and 1 it needs
    // three fields. Any further fields are ignored.
    const std::size_t needed = static_cast<std::size_t>(std::max(columns->first, columns->second));
    if (fields.size() < needed) {
      checking.checked.refusals.push_back(
          {row.line, Format(TrN("%zu field, but --columns needs %zu: %s",
                                "%zu fields, but --columns needs %zu: %s", fields.size()),
                            fields.size(), needed, FieldsShown(fields).c_str())});
      return std::nullopt;
    }
    // Column numbers start at 1, the fields at 0.
    return std::pair{fields[columns->first - 1], fields[columns->second - 1]};
  }
  // A spreadsheet writes every row as wide as its widest: empty cells at
  // the end of a row are no fields.
  while (fields.size() > 2 && TrimBlanks(fields.back()).empty()) fields.pop_back();
  // The loop above never goes below two fields, so "house;;" arrives as house and an empty text,
  // which CheckRow then refuses or allows. A filled third field is refused here rather than
  // guessed at.
  if (fields.size() != 2) {
    checking.checked.refusals.push_back(
        {row.line, Format(TrN("%zu field, not 2: %s", "%zu fields, not 2: %s", fields.size()),
                          fields.size(), FieldsShown(fields).c_str())});
    return std::nullopt;
  }
  return std::pair{fields[0], fields[1]};
}

void NoteRepeated(const WordPair& pair, int line, Checking& checking) {
  // An earlier entry is left alone, so a third copy also points to the line of the first. The key
  // is the converted texts, so spellings that become the same text count as the same pair.
  const auto [earlier, isNew] = checking.seen.try_emplace({pair.english, pair.spanish}, line);
  if (isNew) return;
  checking.checked.warnings.push_back(
      {line, Format(Tr("the same pair as line %d: it is in the list twice"), earlier->second)});
}

// Ends at the first refusal, so a row gives at most one, and adds its pair only after all tests
// have passed. The order of the tests decides which reason is shown: the fields, then the English
// side, then the Spanish.
void CheckRow(const TableRow& row, Checking& checking) {
  CheckedPairs& checked = checking.checked;
  const auto fields = ChosenFields(row, checking);
  if (!fields) return;
  const auto& [englishField, spanishField] = *fields;
  const std::optional<std::string> english =
      CheckedText(englishField, PairSide::English, row.line, checking);
  if (!english) return;
  // Tested after conversion, so a text that only then turns out empty is caught too. --allow-empty
  // has no effect on the English side.
  if (english->empty()) {
    checked.refusals.push_back(
        {row.line,
         Format(Tr("empty English text: %s"), FieldsShown({englishField, spanishField}).c_str())});
    return;
  }
  const std::optional<std::string> spanish =
      CheckedText(spanishField, PairSide::Spanish, row.line, checking);
  if (!spanish) return;
  if (spanish->empty() && !checking.choice.allowEmpty) {
    checked.refusals.push_back(
        {row.line, Format(Tr("empty Spanish text for %s: a typed answer can never match it "
                             "(--allow-empty imports it, and a test then shows an empty choice)"),
                          Shown(englishField).c_str())});
    return;
  }
  // Left until both texts are accepted, so that a refused row does not add these warnings as well.
  NoteUntypable(*english, englishField, PairSide::English, row.line, checked);
  NoteUntypable(*spanish, spanishField, PairSide::Spanish, row.line, checked);
  if (spanish->empty()) {
    checked.warnings.push_back(
        {row.line, Tr("empty Spanish text: a test shows an empty choice for it")});
  }
  WordPair pair{*english, *spanish};
  // Has to come before the move below, which takes the texts out of `pair`.
  NoteRepeated(pair, row.line, checking);
  checked.pairs.push_back(std::move(pair));
}

bool StartsUpperCase(std::string_view utf8) {
  const std::string_view text = TrimBlanks(utf8);
  if (text.empty()) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead >= 'A' && lead <= 'Z') return true;
  // Accented capitals take more than one byte in UTF-8 and are therefore compared as strings, not
  // by the first byte.
  for (std::string_view capital : {"Á", "É", "Í", "Ó", "Ú", "Ñ", "Ü", "¿", "¡"}) {
    if (text.starts_with(capital)) return capital != "¿" && capital != "¡";
  }
  return false;
}

bool StartsLowerCase(std::string_view utf8) {
  const std::string folded = FoldedName(utf8);
  // Folding lower-cases the text, so "Casa" would pass the letter test as well; the last test, on
  // the text as given, rules it out. "árbol" passes, as it folds to "arbol".
  return !folded.empty() && folded[0] >= 'a' && folded[0] <= 'z' && !StartsUpperCase(utf8);
}

// A first row of capitalised names over rows that are not, such as
// "Palabra;Significado" over "house;casa".
bool LooksLikeHeader(const std::vector<TableRow>& rows) {
  // Needs a second row to compare with and two fields in each.
  if (rows.size() < 2 || rows[0].fields.size() < 2 || rows[1].fields.size() < 2) return false;
  for (const std::string& field : rows[0].fields) {
    if (!StartsUpperCase(field)) return false;
  }
  // Only the first field of the second row is looked at: over "House;casa" the capitals tell
  // nothing, so the first row is not taken for names.
  return StartsLowerCase(rows[1].fields[0]);
}

enum class Language { None, English, Spanish };

// Compares the folded field as a whole, so "Inglés" is a language but "Inglés 2" is not.
Language LanguageNamed(std::string_view field) {
  const std::string name = FoldedName(field);
  if (IsOneOf(name, {"english", "ingles", "en", "eng"})) return Language::English;
  if (IsOneOf(name, {"spanish", "espanol", "castellano", "es", "esp", "spa"})) {
    return Language::Spanish;
  }
  return Language::None;
}

// The English and the Spanish column (from 1) of a row that names the two
// languages, one field each, in either order and among other columns.
std::optional<std::pair<int, int>> LanguageColumns(const std::vector<std::string>& fields) {
  int english = 0;
  int spanish = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Language language = LanguageNamed(fields[i]);
    // For a field naming no language this refers to `spanish`, but the next line leaves before
    // anything is written.
    int& column = language == Language::English ? english : spanish;
    if (language == Language::None) continue;
    // A language named twice leaves the columns in doubt, so the row is not taken as a header at
    // all.
    if (column != 0) return std::nullopt;
    column = static_cast<int>(i) + 1;
  }
  if (english == 0 || spanish == 0) return std::nullopt;
  // "es;en;notes" gives English 2 and Spanish 1.
  return std::pair{english, spanish};
}

// A first row naming the languages decides the columns, unless --columns
// did: noted when it takes other columns than the first two in order.
bool TakesLanguageHeader(const std::vector<std::string>& fields, Checking& checking, int line) {
  if (checking.choice.columns) return false;
  const std::optional<std::pair<int, int>> columns = LanguageColumns(fields);
  if (!columns) return false;
  // Trailing blank cells are not counted, so "English;Spanish;;" is as wide as "English;Spanish".
  std::size_t width = fields.size();
  while (width > 2 && TrimBlanks(fields[width - 1]).empty()) --width;
  // The usual layout needs no columns set: rows are then still held to two fields. Once columns
  // are set, as below, ChosenFields ignores extra fields instead of refusing the row.
  if (*columns == std::pair{1, 2} && width == 2) return true;
  checking.choice.columns = columns;
  checking.checked.warnings.push_back(
      {line, Format(Tr("the first line names the languages: column %d (%s) is taken as English "
                       "and column %d (%s) as Spanish"),
                    columns->first, Shown(fields[columns->first - 1]).c_str(), columns->second,
                    Shown(fields[columns->second - 1]).c_str())});
  return true;
}

// Runs from the surest sign to the weakest: the caller's word, language names, known column names,
// and last a mere likeness, which skips nothing. It may set the columns in `checking` on the way,
// so it has to run once and before the rows are checked.
bool SkipsFirstRow(const std::vector<TableRow>& rows, Checking& checking) {
  if (rows.empty()) return false;
  const PairChoice& choice = checking.choice;
  // True only when the option holds false; an unset one goes on to the tests below.
  if (choice.header == false) return false;
  TableRow first = rows[0];
  // Numbers the columns as ChosenFields will, so that columns found here fit the later rows.
  first.fields = WithoutColumns(first.fields, choice.droppedColumns);
  // Comes before the --header test because a row known to be a header may still name the languages
  // and so settle the columns.
  if (TakesLanguageHeader(first.fields, checking, first.line)) return true;
  // Can only be true here, as false has returned above.
  if (choice.header) return true;
  if (choice.columns &&
      first.fields.size() >=
          static_cast<std::size_t>(std::max(choice.columns->first, choice.columns->second))) {
    // Brings the two chosen fields to the front, since IsHeaderRow accepts exactly two. With
    // columns 3 and 1, "back;x;front" is tested as "front;back". A row too short for the columns
    // is tested as it is.
    first.fields = {first.fields[choice.columns->first - 1],
                    first.fields[choice.columns->second - 1]};
  }
  if (IsHeaderRow(first)) return true;
  // Capitals alone are too weak a sign to leave a row out, so it is kept as a pair and the user is
  // told how to decide.
  if (LooksLikeHeader(rows)) {
    checking.checked.warnings.push_back(
        {rows[0].line,
         Format(Tr("%s looks like column names the program does not know; it was imported "
                   "as a pair (--header leaves it out, --no-header keeps it without this "
                   "warning)"),
                FieldsShown(rows[0].fields).c_str())});
  }
  return false;
}

void NoteFolded(Checking& checking) {
  // Gives one warning for each kind that occurred, at the first line where it did, rather than one
  // for each text.
  for (int k = 0; k < kFoldedKinds; ++k) {
    const int lines = checking.folded.lines[static_cast<std::size_t>(k)];
    if (lines == 0) continue;
    const std::string kind = FoldedKindText(static_cast<FoldedKind>(k));
    checking.checked.warnings.push_back(
        {checking.folded.firstLine[static_cast<std::size_t>(k)],
         Format(TrN("%s (in %d text)", "%s (in %d texts)", static_cast<unsigned long>(lines)),
                kind.c_str(), lines)});
  }
}

}  // namespace

// Both names have to fit, English side first, so "word;palabra" stays a pair while "front;back" is
// a header.
bool IsHeaderRow(const TableRow& row) {
  if (row.fields.size() != 2) return false;
  return IsOneOf(FoldedName(row.fields[0]),
                 {"english", "ingles", "en", "front", "term", "word", "question"}) &&
         IsOneOf(FoldedName(row.fields[1]),
                 {"spanish", "espanol", "castellano", "es", "back", "definition", "translation",
                  "traduccion", "answer", "meaning"});
}

CheckedPairs CheckRows(const std::vector<TableRow>& rows, const PairChoice& choice) {
  // Works on a copy of the choice, so columns taken from a header do not reach the caller's own.
  Checking checking{choice, {}, {}, {}};
  const bool skipFirst = SkipsFirstRow(rows, checking);
  for (std::size_t i = skipFirst ? 1 : 0; i < rows.size(); ++i) CheckRow(rows[i], checking);
  // Reports the columns really used, with the first two standing for none set.
  checking.checked.columns = checking.choice.columns.value_or(std::pair{1, 2});
  if (skipFirst) {
    checking.checked.header = WithoutColumns(rows[0].fields, checking.choice.droppedColumns);
  }
  NoteFolded(checking);
  // The folding warnings were added last but name earlier lines, so sorting has to wait for them.
  // Being stable, the sort keeps warnings about the same line in the order they were noted.
  std::stable_sort(checking.checked.warnings.begin(), checking.checked.warnings.end(),
                   [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
  // Returning a member would copy it, with all its pairs, so it is moved explicitly.
  return std::move(checking.checked);
}

}  // namespace lexi::cli
