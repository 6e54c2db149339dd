#include "import/import_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <istream>

#include "import/flashcard_notes.h"
#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// A list of 200 pairs of 32 characters is well below this; anything longer
// is not a word list, and is not read into memory whole.
constexpr std::size_t kLargestInput = 1 << 20;

[[noreturn]] void TooLarge(const std::string& source) {
  throw CommandFailed(Format(Tr("%s: larger than 1 MiB, which no list of 200 pairs is"),
                             SourceLabel(source).c_str()));
}

std::string ReadStream(std::istream& in, const std::string& source) {
  std::string text;
  std::array<char, 65536> chunk{};
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestInput) TooLarge(source);
  }
  if (in.bad()) throw CommandFailed(Format(Tr("%s: cannot be read"), SourceLabel(source).c_str()));
  return text;
}

std::string CurrentFolder() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

// The failure to open or read a file, naming the path tried: a relative name
// is looked for where the command was started, whatever -C says.
[[noreturn]] void CannotRead(const CommandContext& context, const std::string& source, int failure) {
  const std::string reason = std::strerror(failure);
  if (!source.empty() && source.front() != '/' && context.folder != ".") {
    throw CommandFailed(Format(Tr("%s: %s (looked for in %s, where the command was started; "
                                  "-C names only the folder of the lists)"),
                               source.c_str(), reason.c_str(), CurrentFolder().c_str()));
  }
  throw CommandFailed(Format(Tr("%s: %s"), source.c_str(), reason.c_str()));
}

std::string ReadFileText(const CommandContext& context, const std::string& source) {
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotRead(context, source, errno);
  std::string text;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int failure = errno;
      close(fd);
      CannotRead(context, source, failure);
    }
    if (got == 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(got));
    if (text.size() > kLargestInput) {
      close(fd);
      TooLarge(source);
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
  const TableFormat named = source == "-" ? FormatOfText(text) : FormatOfFileName(source);
  return DetectSeparator(text, SeparatorOf(named));
}

CheckedPairs PairsOfText(const std::string& source, const std::string& text,
                         const ReadingChoice& choice) {
  const NotesHeader header = ReadNotesHeader(text);
  const std::string_view body = AfterLines(text, header.lines);
  const std::string separator = SeparatorFor(source, body, choice, header);
  PairChoice pairs = choice.pairs;
  pairs.html = pairs.html || header.html;
  pairs.droppedColumns.insert(pairs.droppedColumns.end(), header.droppedColumns.begin(),
                              header.droppedColumns.end());
  CheckedPairs checked;
  try {
    std::vector<TableRow> rows = ReadTable(body, separator);
    for (TableRow& row : rows) row.line += header.lines;
    checked = CheckRows(rows, pairs);
  } catch (const MalformedTable& malformed) {
    checked.refusals.push_back(
        {malformed.line + header.lines,
         Format(Tr("not readable as CSV: %s"), malformed.what())});
  }
  return checked;
}

}  // namespace

std::string SourceLabel(const std::string& source) {
  return source == "-" ? Tr("standard input") : source;
}

SourcePairs ReadSourcePairs(CommandContext& context, const std::string& source,
                            const ReadingChoice& choice) {
  const std::string bytes =
      source == "-" ? ReadStream(context.in, source) : ReadFileText(context, source);
  SourcePairs result{SourceLabel(source), {}};
  if (IsUtf16(bytes)) {
    result.checked.refusals.push_back(
        {1, Tr("UTF-16 text (a spreadsheet's \"Unicode text\"), not UTF-8: save it as UTF-8, "
               "or convert it with iconv -f UTF-16 -t UTF-8")});
    return result;
  }
  const DecodedText decoded = DecodeText(bytes, choice.encoding);
  result.checked = PairsOfText(source, decoded.utf8, choice);
  if (decoded.readAsWindows1252) {
    result.checked.warnings.insert(
        result.checked.warnings.begin(),
        {0, Tr("not UTF-8: read as Windows-1252 (what a spreadsheet in a Spanish locale saves "
               "as CSV); --encoding=utf-8|windows-1252|latin-1 decides")});
  }
  return result;
}

}  // namespace lexi::cli
