/*
 * Turns the typed options of an import into an ImportRequest in two steps. AddImportOptions
 * declares them on the command: plain switches write straight into the request, while options that
 * need converting land in ImportOptionTexts as text. ApplyImportOptions then converts those texts,
 * so it has to run after the parse. The columns and encoding validators call the same functions as
 * the conversion, so a value that gets past the parse also converts. An empty text stands for an
 * option that was not given.
 */
#include "cli/commands/import_options.h"

#include <cstdlib>

#include "cli/app/command_options.h"
#include "cli/commands/import_command.h"
#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// The largest SIZE that --split accepts. The size a bare --split stands for is written separately,
// as the literal in "--split{200}" and in its help text, so a change here has to be made there
// too.
constexpr int kDefaultSplit = 200;

// Gives 0 for whatever is not a column number; "0" and "00" come out as 0 too, so callers need
// only one test for refusal.
int ColumnNumber(const std::string& text) {
  // At most two digits reach atoi, so it cannot overflow, and a sign or blank is refused: the " 1"
  // of "2, 1" gives 0.
  if (text.empty() || text.size() > 2 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  return std::atoi(text.c_str());
}

CLI::Validator ColumnsValidator() {
  // A CLI11 validator answers with an empty string to accept and with the message to refuse. The
  // parsed columns are dropped here; ApplyImportOptions parses the text again.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return ColumnsNamed(text)
                   ? std::string()
                   : Format(Tr("not two different column numbers such as 2,1: %s"), text.c_str());
      },
      "", "Columns");
}

CLI::Validator EncodingValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The names in the message are written by hand, so they have to follow what EncodingNamed
        // accepts.
        return EncodingNamed(text) ? std::string()
                                   : Format(Tr("not utf-8, windows-1252, macintosh, latin-1, "
                                               "utf-16le or utf-16be: %s"),
                                            text.c_str());
      },
      "", "Encoding");
}

CLI::Validator SeparatorValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Looks at the text as typed, before SeparatorNamed: "tab" and a backslash followed by t
        // pass as ordinary characters and become a tab only later.
        const bool bad = text.empty() || text.find_first_of("\r\n\"") != std::string::npos;
        return bad ? Format(Tr("not a separator (empty, or holding a line end or a double "
                               "quote): %s"),
                            text.c_str())
                   : std::string();
      },
      "", "Separator");
}

// --split's size, 1 to 200. The option holds text, empty while not given:
// CLI11 2.4 checks an option's default too, and a number's default (0)
// would fail the range on every command line.
CLI::Validator SplitSizeValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? std::string() : NumberBetween(1, kDefaultSplit)(text);
      },
      "", "SplitSize");
}

}  // namespace

// Splits at the first comma: "2,1" gives English 2 and Spanish 1, while "1,2,3" leaves "2,3" as
// the second part, which ColumnNumber refuses. Numbers are compared, not texts, so "2,02" is
// refused as the same column twice. An empty text has no comma and gives nothing, which is how
// columns that were not given stay unset.
std::optional<std::pair<int, int>> ColumnsNamed(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const int english = ColumnNumber(text.substr(0, comma));
  const int spanish = ColumnNumber(text.substr(comma + 1));
  if (english == 0 || spanish == 0 || english == spanish) return std::nullopt;
  return std::pair{english, spanish};
}

std::string SeparatorNamed(const std::string& text) {
  return text == "tab" || text == "\\t" ? std::string("\t") : text;
}

// CLI11 keeps references to the bound fields and fills them during the parse, so request and texts
// must outlive it. With take_last a repeated option is no error: the last value counts.
void AddImportOptions(CLI::App& command, ImportRequest& request, ImportOptionTexts& texts) {
  AddFormatOption(command, texts.formatName);
  command
      .add_option("--separator", texts.separator,
                  Tr("what separates English from Spanish on a line: a character (; , |) or "
                     "a text such as ' - '; tab for a tab (found from the lines when not "
                     "given)"))
      ->type_name("SEP")
      ->check(SeparatorValidator())
      ->take_last();
  command
      .add_option("--record-separator", texts.recordSeparator,
                  Tr("what separates one pair from the next when it is not a line end, as "
                     "in a flashcard site's export with a card separator such as ; (line "
                     "ends inside a pair are then written as blanks)"))
      ->type_name("SEP")
      ->check(SeparatorValidator())
      ->take_last();
  command
      .add_option("--encoding", texts.encodingName,
                  Tr("the text's encoding: utf-8, windows-1252, macintosh (Mac Roman), latin-1, "
                     "utf-16le or utf-16be (when not given: UTF-16 by its byte order mark, "
                     "text that is not UTF-8 as windows-1252 or macintosh, whichever reads "
                     "as words)"))
      ->type_name("ENC")
      ->check(EncodingValidator())
      ->take_last();
  command
      .add_option("--sheet", texts.sheet,
                  Tr("the sheet of a workbook (.xlsx, .ods, .xls) to read, by its name or its "
                     "number from 1 (the first when not given)"))
      ->type_name("NAME|NUMBER")
      ->check(NotEmpty())
      ->take_last();
  command
      .add_option("--deck", texts.deck,
                  Tr("the deck of a flashcard package (.apkg) to read, by its name, with the "
                     "decks inside it (every deck when not given)"))
      ->type_name("NAME")
      ->check(NotEmpty())
      ->take_last();
  command
      .add_option("--columns", texts.columns,
                  Tr("the English and the Spanish column, such as 2,1 for a sheet with "
                     "Spanish first"))
      ->type_name("E,S")
      ->check(ColumnsValidator())
      ->take_last();
  CLI::Option* header = command.add_flag("--header", texts.header,
                                         Tr("the first line names the columns: leave it out"));
  CLI::Option* noHeader =
      command.add_flag("--no-header", texts.noHeader, Tr("the first line is a pair too"));
  // The exclusion works in both directions, so ApplyImportOptions never sees both flags set.
  header->excludes(noHeader);
  command.add_flag("--allow-empty", request.reading.pairs.allowEmpty,
                   Tr("accept pairs with an empty Spanish text"));
  // A flag with a default value: --split alone stores "200" and --split=50 stores "50". The size
  // needs the equals sign, since a flag does not take the next argument as its value.
  command
      .add_flag("--split{200}", texts.split,
                Tr("write lists N, N+1, ... of at most SIZE pairs each (200 when not given)"))
      ->type_name("SIZE")
      ->check(SplitSizeValidator())
      ->take_last();
  command.add_flag("--replace", request.replace, Tr("replace lists that exist"));
  command.add_flag("--dry-run", request.dryRun,
                   Tr("show how each file is read and its first pairs, and which lists would "
                      "be written with how many pairs; write nothing"));
  command.add_flag("--keep-going", request.keepGoing,
                   Tr("import the lines that can be read and list the others, instead of "
                      "refusing the whole file"));
}

void ApplyImportOptions(const ImportOptionTexts& texts, ImportRequest& request) {
  ReadingChoice& reading = request.reading;
  reading.format = FormatNamed(texts.formatName);
  if (!texts.separator.empty()) reading.separator = SeparatorNamed(texts.separator);
  reading.encoding = EncodingNamed(texts.encodingName);
  reading.pairs.columns = ColumnsNamed(texts.columns);
  if (!texts.sheet.empty()) reading.sheet = texts.sheet;
  if (!texts.deck.empty()) reading.deck = texts.deck;
  if (!texts.recordSeparator.empty()) {
    reading.recordSeparator = SeparatorNamed(texts.recordSeparator);
  }
  // Two flags make three states: with neither given, the header choice stays as the request had
  // it.
  if (texts.header) reading.pairs.header = true;
  if (texts.noHeader) reading.pairs.header = false;
  // The validator has let only a size in range through, so stoi gets a number; without --split the
  // request's own value stays.
  if (!texts.split.empty()) request.split = std::stoi(texts.split);
}

}  // namespace lexi::cli
