/*
 * Takes the whole of one source into memory and tries it as a workbook, then as a deck, then as
 * text, stopping at the first kind that fits. Text is decoded, relieved of its flashcard header
 * lines, split by a separator and handed to CheckRows. Failing to open or read the source, or
 * exceeding a size limit, throws CommandFailed; the content problems found here become refusals in
 * the returned SourcePairs, so a caller must look at checked.refusals before using the pairs.
 */
#include "import/import_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <istream>

#include "import/deck_import.h"
#include "import/file_kinds.h"
#include "import/record_separation.h"
#include "import/workbook_import.h"
#include "import/flashcard_notes.h"
#include "import/list_text.h"
#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// A list of 200 pairs of 32 characters is well below this; anything longer
// is not a word list, and is not read into memory whole.
constexpr std::size_t kLargestInput = 1 << 20;
// A workbook or a deck may carry pictures and sounds besides the words.
constexpr std::size_t kLargestPackage = 64u << 20;

// Raised only once the bytes have proved to be neither a workbook nor a deck, since those may be
// up to 64 MiB.
[[noreturn]] void TooLarge(const std::string& source) {
  throw CommandFailed(Format(Tr("%s: larger than 1 MiB, which no list of 200 pairs is"),
                             SourceLabel(source).c_str()));
}

[[noreturn]] void TooLargePackage(const std::string& source) {
  throw CommandFailed(Format(Tr("%s: larger than 64 MiB, which no workbook or deck of word "
                                "lists is"),
                             SourceLabel(source).c_str()));
}

std::string ReadStream(std::istream& in, const std::string& source) {
  std::string text;
  std::array<char, 65536> chunk{};
  // A last chunk shorter than the buffer makes read() fail although bytes arrived, so gcount()
  // decides whether there is still something to append.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestPackage) TooLargePackage(source);
  }
  // The loop ends both at the end of input and on a failure; only bad() tells a real read error
  // from a plain end.
  if (in.bad()) throw CommandFailed(Format(Tr("%s: cannot be read"), SourceLabel(source).c_str()));
  return text;
}

std::string CurrentFolder() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

// The failure to open or read a file, naming the path tried: a relative name
// is looked for where the command was started, whatever -C says.
[[noreturn]] void CannotRead(const CommandContext& context, const std::string& source,
                             int failure) {
  const std::string reason = std::strerror(failure);
  // The longer message appears only for a relative name while another folder than the current one
  // is set for the lists, the case where a user may expect the file to be looked for there.
  if (!source.empty() && source.front() != '/' && context.folder != ".") {
    throw CommandFailed(Format(Tr("%s: %s (looked for in %s, where the command was started; "
                                  "-C names only the folder of the lists)"),
                               source.c_str(), reason.c_str(), CurrentFolder().c_str()));
  }
  throw CommandFailed(Format(Tr("%s: %s"), source.c_str(), reason.c_str()));
}

std::string ReadFileText(const CommandContext& context, const std::string& source) {
  // The name is opened as given, without context.folder in front, so a relative one is resolved
  // against the process's current folder.
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotRead(context, source, errno);
  std::string text;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    // A signal can interrupt read() before any byte arrives; that is no failure, and the read is
    // tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // errno is saved first because close() may overwrite it, and the message would then give the
      // wrong reason.
      const int failure = errno;
      close(fd);
      CannotRead(context, source, failure);
    }
    if (got == 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(got));
    // Checked after each chunk, so an endless source is given up at most one 64 KiB chunk past the
    // limit. The descriptor is closed by hand before the throw, as nothing else would close it.
    if (text.size() > kLargestPackage) {
      close(fd);
      TooLargePackage(source);
    }
  }
  close(fd);
  return text;
}

// The separator: as asked for, as a format or a flashcard header says, or
// found from the lines (the file's name deciding when nothing separates).
std::string SeparatorFor(const std::string& source, std::string_view text,
                         const ReadingChoice& choice, const NotesHeader& header) {
  if (choice.separator) return *choice.separator;
  if (choice.format) return SeparatorOf(*choice.format);
  if (header.separator) return *header.separator;
  // Standard input has no file name to judge by, so its format is taken from the text. Either way
  // the result is only the fallback given to DetectSeparator.
  const TableFormat named = source == "-" ? FormatOfText(text) : FormatOfFileName(source);
  return DetectSeparator(text, SeparatorOf(named));
}

void ReadPairsOfText(const std::string& source, const std::string& text,
                     const ReadingChoice& choice, SourcePairs& result) {
  const NotesHeader header = ReadNotesHeader(text);
  // The header lines are cut off before the separator is looked for, so that their own punctuation
  // has no say in it.
  const std::string_view body = AfterLines(text, header.lines);
  // With a record separator, detection sees the records laid out as lines, while the rows below
  // are still cut from the body itself.
  const std::string separator =
      choice.recordSeparator
          ? SeparatorFor(source, RecordsAsLines(body, *choice.recordSeparator), choice, header)
          : SeparatorFor(source, body, choice, header);
  result.separator = separator;
  // A copy, because the file's header may add HTML and dropped columns to the user's choice, and
  // these must hold for this source alone.
  PairChoice pairs = choice.pairs;
  pairs.html = pairs.html || header.html;
  pairs.droppedColumns.insert(pairs.droppedColumns.end(), header.droppedColumns.begin(),
                              header.droppedColumns.end());
  CheckedPairs checked;
  try {
    std::vector<TableRow> rows = choice.recordSeparator
                                     ? RecordRows(body, *choice.recordSeparator, separator)
                                     : ReadTable(body, separator);
    for (TableRow& row : rows) row.line += header.lines;
    checked = CheckRows(rows, pairs);
  } catch (const MalformedTable& malformed) {
    // A malformed table leaves no pairs at all, only this one refusal, because the exception comes
    // before CheckRows has returned anything.
    checked.refusals.push_back({malformed.line + header.lines, malformed.what()});
  }
  result.checked = std::move(checked);
}

// The notice of an encoding the bytes were read in without being told.
std::string GuessedText(const DecodedText& decoded) {
  switch (decoded.encoding) {
    case TextEncoding::Windows1252:
      return Tr(
          "not UTF-8: read as Windows-1252 (what a spreadsheet in a Spanish locale saves "
          "as CSV); --encoding=utf-8|windows-1252|macintosh|latin-1 decides");
    case TextEncoding::MacRoman:
      return Tr(
          "not UTF-8: read as Mac Roman (what older Mac programs save; as Windows-1252 "
          "it would have punctuation inside words); "
          "--encoding=utf-8|windows-1252|macintosh|latin-1 decides");
    // Any other guessed encoding gets the UTF-16 notice below, so a new kind of guess needs its
    // own case here.
    default: break;
  }
  return Format(Tr("UTF-16 without a byte order mark (a spreadsheet's \"Unicode text\"): read "
                   "as %s; --encoding=utf-16le|utf-16be decides"),
                EncodingShownName(decoded.encoding));
}

std::string ImplausibleText(const DecodedText& decoded) {
  return Format(Tr("\"%s\" has punctuation inside a word as Windows-1252 and as Mac Roman "
                   "alike, so the encoding is neither guess: "
                   "--encoding=utf-8|windows-1252|macintosh|latin-1 says which it is"),
                Printable(decoded.implausibleWord).c_str());
}

std::string NotTextText(const std::string& kind) {
  return Format(Tr("%s, not text: save the pairs from their program as CSV or as text"),
                kind.c_str());
}

}  // namespace

std::string SourceLabel(const std::string& source) {
  return source == "-" ? Tr("standard input") : source;
}

SourcePairs ReadSourcePairs(CommandContext& context, const std::string& source,
                            const ReadingChoice& choice) {
  const std::string bytes =
      source == "-" ? ReadStream(context.in, source) : ReadFileText(context, source);
  SourcePairs result;
  result.label = SourceLabel(source);
  // A workbook or a package is read by lexivanta-books, started only for
  // bytes that may be one.
  workbooks::BooksProgram books(bytes);
  if (const std::optional<workbooks::WorkbookKind> kind = books.Kind()) {
    ReadWorkbookPairs(books, *kind, choice, result);
    return result;
  }
  // Reached only when the bytes are no workbook, so a --sheet given here cannot apply; it is
  // refused rather than ignored. The --deck test further down works the same way after the deck
  // check.
  if (choice.sheet) {
    result.checked.refusals.push_back(
        {0, Tr("not a workbook: --sheet picks a sheet of an .xlsx, .ods or .xls file")});
    return result;
  }
  if (IsDeckSource(source, books)) {
    ReadDeckPairs(bytes, books, choice, result);
    return result;
  }
  if (choice.deck) {
    result.checked.refusals.push_back(
        {0, Tr("not a flashcard package: --deck picks a deck of an .apkg file")});
    return result;
  }
  if (bytes.size() > kLargestInput) TooLarge(source);
  // Tested before decoding, so that a recognised binary file is refused by its kind and not for
  // its encoding.
  if (const std::optional<BinaryKind> kind = BinaryKindOf(bytes)) {
    result.checked.refusals.push_back({0, NotTextText(BinaryKindText(*kind))});
    return result;
  }
  const DecodedText decoded = DecodeText(bytes, choice.encoding);
  // Zero bytes are looked for after decoding, not before: UTF-16 text is full of them (the letter
  // A is 41 00 in little-endian order), and they vanish once it is UTF-8.
  if (decoded.utf8.find('\0') != std::string::npos) {
    result.checked.refusals.push_back({0, NotTextText(Tr("binary data (it holds zero bytes)"))});
    return result;
  }
  if (decoded.implausibleLine != 0) {
    result.checked.refusals.push_back({decoded.implausibleLine, ImplausibleText(decoded)});
    return result;
  }
  result.encoding = EncodingShownName(decoded.encoding);
  ReadPairsOfText(source, decoded.utf8, choice, result);
  if (decoded.guessed) {
    // Added only after ReadPairsOfText, which replaces result.checked as a whole and would lose an
    // earlier warning. It goes to the front because it concerns the entire input.
    result.checked.warnings.insert(result.checked.warnings.begin(), {0, GuessedText(decoded)});
  }
  return result;
}

}  // namespace lexi::cli
