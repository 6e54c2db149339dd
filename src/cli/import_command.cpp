/*
 * Turns a table of pairs from a file or standard input into a numbered list, or writes nothing at
 * all. ImportCommand reads the whole input into memory, picks the format, has CheckRows sort the
 * rows into pairs, refusals and warnings, and calls WriteList only when no refusal was noted. Bad
 * rows are gathered and reported together, while failures to read or write end the command with
 * CommandFailed. The writing helpers share the file number kListFile, so each closes it before the
 * next step opens or renames.
 */
#include "cli/import_command.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "cli/export_command.h"
#include "cli/list_text.h"
#include "console/errors.h"
#include "files/files.h"
#include "shell/word_table.h"

namespace lexi::cli {

namespace {

// A list of 200 pairs of 32 characters is well below this; anything longer
// is not a word list, and is not read into memory whole.
constexpr std::size_t kLargestInput = 1 << 20;
// Limits the report, not the checking: with 25 refusals, 20 are printed and a last line says "5
// more lines refused".
constexpr std::size_t kRefusalsShown = 20;
// The scratch file the full-screen program creates new lists with.
constexpr const char* kNewListScratch = "dummy";

// ---------------------------------------------------------------------------
// The input.

std::string SourceLabel(const std::string& source) {
  return source == "-" ? "standard input" : source;
}

std::string SourcePath(const CommandContext& context, const std::string& source) {
  return PathInFolder(context, source);
}

[[noreturn]] void TooLarge(const std::string& source) {
  throw CommandFailed(SourceLabel(source) + ": larger than 1 MiB, which no list of 200 pairs is");
}

std::string ReadStream(std::istream& in, const std::string& source) {
  std::string text;
  std::array<char, 65536> chunk{};
  // A short last read sets the stream's fail state but still delivers bytes, which gcount()
  // reveals. 70000 bytes arrive as 65536, then 4464 with the stream failed, and the third read
  // gives 0 and ends the loop. Without the gcount() test the tail would be lost.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Tested after each chunk, so at most one chunk beyond the limit is ever held. Exactly 1 MiB
    // still passes.
    if (text.size() > kLargestInput) TooLarge(source);
  }
  // The loop ends alike at the end of input and on a read error; only bad() tells the error apart.
  if (in.bad()) throw CommandFailed(SourceLabel(source) + ": cannot be read");
  return text;
}

std::string ReadFileText(const std::string& path, const std::string& source) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw CommandFailed(SourceLabel(source) + ": " + std::strerror(errno));
  std::string text;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    // A signal interrupted the read before any data came; nothing is lost by trying again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, because close() may overwrite errno before the message is built.
      const int failure = errno;
      close(fd);
      throw CommandFailed(SourceLabel(source) + ": " + std::strerror(failure));
    }
    if (got == 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(got));
    if (text.size() > kLargestInput) {
      // TooLarge throws, and the descriptor is a plain int that nothing else would close.
      close(fd);
      TooLarge(source);
    }
  }
  close(fd);
  return text;
}

// A UTF-16 byte order mark, in either byte order.
bool IsUtf16(std::string_view text) {
  // The bytes FE and FF never occur in UTF-8, so a valid UTF-8 text cannot be mistaken for UTF-16
  // here.
  return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

// ---------------------------------------------------------------------------
// Headers.

// Lower-case ASCII, accented vowels and ñ as plain letters, blanks trimmed.
std::string FoldedName(std::string_view utf8) {
  static constexpr std::array<std::pair<std::string_view, char>, 12> kAccented = {{
      {"á", 'a'}, {"Á", 'a'}, {"é", 'e'}, {"É", 'e'}, {"í", 'i'}, {"Í", 'i'},
      {"ó", 'o'}, {"Ó", 'o'}, {"ú", 'u'}, {"Ú", 'u'}, {"ñ", 'n'}, {"Ñ", 'n'}}};
  std::string folded;
  const std::string_view text = TrimBlanks(utf8);
  // Walks over bytes, not characters: an accented letter takes several bytes in UTF-8, so a match
  // advances by the letter's whole length and adds one plain letter. "Español" becomes "Espanol"
  // here and "espanol" on return. Bytes that match no entry are copied one by one.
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
    folded.push_back(text[at++]);
  }
  // ASCII lower-casing is enough at this point, as the table has already turned accented capitals
  // into small plain letters.
  return AsciiLowerCase(folded);
}

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  for (std::string_view candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Checking.

std::string Shown(std::string_view utf8) { return "\"" + Printable(utf8) + "\""; }

std::string FieldsShown(const std::vector<std::string>& fields) {
  std::string shown;
  for (const std::string& field : fields) {
    if (!shown.empty()) shown += ", ";
    shown += Shown(field);
  }
  return shown;
}

// The text of one side as a list holds it; nothing, with the refusal noted,
// when it cannot be stored.
std::optional<std::string> CheckedText(const std::string& utf8, PairSide side, int line,
                                       CheckedPairs& checked) {
  const char* sideName = side == PairSide::English ? "English" : "Spanish";
  std::string problem;
  std::optional<std::string> text = ListText(utf8, problem);
  if (!text) {
    checked.refusals.push_back({line, std::string(sideName) + " text " + Shown(utf8) + ": " + problem});
    return std::nullopt;
  }
  // Measured after conversion to CP437, where each character is one byte. "ñ" counts as 1 here,
  // though it takes two bytes in the UTF-8 input.
  if (text->size() > kLongestText) {
    checked.refusals.push_back({line, std::string(sideName) + " text " + Shown(utf8) + " is " +
                                          std::to_string(text->size()) +
                                          " characters long; a list text holds at most 32"});
    return std::nullopt;
  }
  return text;
}

// Takes the text in both forms: the CP437 one is tested, the UTF-8 one is quoted in the message.
// It only warns, so the pair is still accepted.
void NoteUntypable(const std::string& cp437, const std::string& utf8, PairSide side, int line,
                   CheckedPairs& checked) {
  const std::string characters = UntypableCharacters(side, cp437);
  if (characters.empty()) return;
  checked.warnings.push_back(
      {line, std::string(side == PairSide::English ? "English" : "Spanish") + " text " +
                 Shown(utf8) + " holds characters the entry editor cannot type (" +
                 SeparatedCharacters(Printable(characters)) + "): a typed answer holding them can never be entered"});
}

// Stops at the first problem, so a row adds at most one refusal, and a row adds either a refusal
// or a pair. The English side is checked completely before the Spanish one.
void CheckRow(const TableRow& row, CheckedPairs& checked) {
  if (row.fields.size() != 2) {
    checked.refusals.push_back({row.line, std::to_string(row.fields.size()) +
                                              (row.fields.size() == 1 ? " field" : " fields") +
                                              ", not 2: " + FieldsShown(row.fields)});
    return;
  }
  const std::optional<std::string> english =
      CheckedText(row.fields[0], PairSide::English, row.line, checked);
  if (!english) return;
  if (english->empty()) {
    checked.refusals.push_back({row.line, "empty English text: " + FieldsShown(row.fields)});
    return;
  }
  const std::optional<std::string> spanish =
      CheckedText(row.fields[1], PairSide::Spanish, row.line, checked);
  if (!spanish) return;
  // Counts accepted pairs, not rows: with 200 pairs accepted, each further row that passes the
  // text checks is refused, while rows refused earlier took no place.
  if (checked.pairs.size() == static_cast<std::size_t>(kMaxPairs)) {
    checked.refusals.push_back(
        {row.line, "a 201st pair: a list holds at most 200 (" + FieldsShown(row.fields) + ")"});
    return;
  }
  // Warnings wait until nothing can refuse the row any more, so a refused row never brings
  // warnings along.
  NoteUntypable(*english, row.fields[0], PairSide::English, row.line, checked);
  NoteUntypable(*spanish, row.fields[1], PairSide::Spanish, row.line, checked);
  if (spanish->empty()) {
    checked.warnings.push_back(
        {row.line, "empty Spanish text: a typed answer can never match it"});
  }
  checked.pairs.push_back({*english, *spanish});
}

// ---------------------------------------------------------------------------
// Writing.

void WriteRecords(WorkingFolder& files, const std::vector<WordPair>& pairs) {
  for (const WordPair& pair : pairs) AppendRecord(files, kListFile, pair.english, pair.spanish);
}

// Tests by opening the file for input. Only "file not found" means no; any other error is passed
// on, so that an unreadable list is not taken for a free name. On success the file is closed
// again, leaving kListFile free for the writing that follows.
bool ListExists(WorkingFolder& files, const std::string& name) {
  try {
    files.Open(kListFile, name, FileMode::Input);
  } catch (const ErrorRaised& failure) {
    if (failure.number() == error::kFileNotFound) return false;
    throw;
  }
  files.CloseAll();
  return true;
}

// Written whole to a scratch file that replaces the list when complete.
void ReplaceList(WorkingFolder& files, const std::string& name, const std::vector<WordPair>& pairs) {
  files.Open(kListFile, name, FileMode::Replace);
  WriteRecords(files, pairs);
  files.CloseAll();
}

// Written whole as the program's scratch file for new lists (itself put in
// place only when complete, so a failed write leaves nothing behind), which
// is then renamed to the list's name; the rename never replaces a file of
// that name in any letter case.
void CreateList(WorkingFolder& files, const std::string& name, const std::vector<WordPair>& pairs) {
  files.Open(kListFile, kNewListScratch, FileMode::Replace);
  WriteRecords(files, pairs);
  files.CloseAll();
  // Comes after CloseAll, so that the list's name only ever appears on a completely written file.
  files.Rename(kNewListScratch, name);
}

void WriteList(CommandContext& context, const ImportRequest& request,
               const std::vector<WordPair>& pairs) {
  const std::string name = ListFileNameFromText(request.numberText);
  const std::string label = ListLabel(request.numberText);
  try {
    // This early test spares the writing and can point to --replace. It is not the guarantee: a
    // list created between this test and the rename is caught by the rename itself, which raises
    // the kFileExists handled below.
    if (!request.replace && ListExists(context.files, name)) {
      throw CommandFailed(label + " exists (in some letter case); nothing written; "
                                  "--replace replaces it");
    }
    if (request.replace) {
      ReplaceList(context.files, name, pairs);
    } else {
      CreateList(context.files, name, pairs);
    }
  } catch (const ErrorRaised& failure) {
    // A failure halfway can leave kListFile open, so it is closed before the error is reported.
    try {
      context.files.CloseAll();
    } catch (const ErrorRaised&) {
      // the first failure is the one to report
    }
    if (failure.number() == error::kFileExists) {
      throw CommandFailed(label + " appeared meanwhile; it was not replaced");
    }
    throw CommandFailed(label + ": not written: " + FileErrorText(failure));
  }
}

void ReportRefusals(CommandContext& context, const std::string& source,
                    const std::vector<LineNote>& refusals) {
  const std::string label = SourceLabel(source);
  for (std::size_t i = 0; i < refusals.size() && i < kRefusalsShown; ++i) {
    context.err << kProgramName << ": " << label << ":" << refusals[i].line << ": "
                << refusals[i].text << '\n';
  }
  if (refusals.size() > kRefusalsShown) {
    context.err << kProgramName << ": " << label << ": "
                << refusals.size() - kRefusalsShown << " more lines refused\n";
  }
}

}  // namespace

// Both fields must match, each its own set of names: "Inglés" and "Español" fold to "ingles" and
// "espanol" and make a header, while "word" beside "palabra" is an ordinary pair.
bool IsHeaderRow(const TableRow& row) {
  if (row.fields.size() != 2) return false;
  return IsOneOf(FoldedName(row.fields[0]),
                 {"english", "ingles", "en", "front", "term", "word", "question"}) &&
         IsOneOf(FoldedName(row.fields[1]),
                 {"spanish", "espanol", "castellano", "es", "back", "definition", "translation",
                  "traduccion", "answer", "meaning"});
}

CheckedPairs CheckRows(const std::vector<TableRow>& rows) {
  CheckedPairs checked;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Only the very first row can be a header; the same words further down are checked as a pair.
    // No rows, or a header alone, give no pairs and no refusals.
    if (i == 0 && IsHeaderRow(rows[i])) continue;
    CheckRow(rows[i], checked);
  }
  return checked;
}

// Returns 1 when the input's content is refused and 0 once the list is written; failures to read
// or write leave as CommandFailed. The list files are not touched before every row has been
// checked.
int ImportCommand(CommandContext& context, const ImportRequest& request) {
  const bool fromStandardInput = request.source == "-";
  const std::string text = fromStandardInput
                               ? ReadStream(context.in, request.source)
                               : ReadFileText(SourcePath(context, request.source), request.source);
  // A format given in the request wins. Otherwise a file is judged by its name, and standard
  // input, having none, by its text.
  const TableFormat format = request.format.value_or(
      fromStandardInput ? FormatOfText(text) : FormatOfFileName(request.source));
  CheckedPairs checked;
  try {
    if (IsUtf16(text)) {
      checked.refusals.push_back({1, "UTF-16 text (a spreadsheet's \"Unicode text\"), not UTF-8: "
                                     "save it as UTF-8, or convert it with iconv -f UTF-16 -t UTF-8"});
    } else {
      checked = CheckRows(ReadTable(text, format));
    }
  } catch (const MalformedTable& malformed) {
    // When ReadTable throws, the assignment to checked never takes place, so this is the only
    // refusal reported, even if earlier rows were faulty too.
    checked.refusals.push_back({malformed.line, std::string("not readable as CSV: ") + malformed.what()});
  }
  if (!checked.refusals.empty()) {
    ReportRefusals(context, request.source, checked.refusals);
    return 1;
  }
  WriteList(context, request, checked.pairs);
  // Given only after WriteList has succeeded, so the warnings speak of pairs that are in the list.
  for (const LineNote& warning : checked.warnings) {
    Warn(context.err, SourceLabel(request.source) + ":" + std::to_string(warning.line) + ": " +
                          warning.text);
  }
  return 0;
}

CommandDefinition DefineImportCommand(CLI::App& app) {
  struct Arguments {
    ImportRequest request;
    std::string formatName;
  };
  // Shared with the lambda because the parser writes into these fields after this function has
  // returned.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "import", "UTF-8 pairs from FILE (- for standard input) become list N");
  AddListNumberArgument(*command, "N", arguments->request.numberText, "the list number")
      ->required();
  command->add_option("FILE", arguments->request.source, "the pairs; - for standard input")
      ->type_name("")
      ->required();
  AddFormatOption(*command, arguments->formatName);
  command->add_flag("--replace", arguments->request.replace, "replace list N when it exists");
  return {command, [arguments](CommandContext& context) {
            // Translated at run time, once the option is parsed. When FormatNamed yields nothing,
            // the format stays open and ImportCommand chooses it.
            arguments->request.format = FormatNamed(arguments->formatName);
            return ImportCommand(context, arguments->request);
          }};
}

}  // namespace lexi::cli
