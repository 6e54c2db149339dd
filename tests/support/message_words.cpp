/*
 * Reads the glossary and the message catalogue into plain structures and looks for whole words in
 * text. Both readers split the text with Lines and count the lines, so that an entry can be traced
 * to its place in the file. The glossary goes through Columns and Listed, the catalogue through
 * Unescaped. HoldsWord and WithoutWord share MatchAt, so they agree on where a word begins and
 * ends.
 */
#include "support/message_words.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lexi::testing {

std::string SourceFile(const std::string& relative) {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  const std::string path = std::string(source != nullptr ? source : ".") + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  // Throws so that a wrong folder does not pass for an empty file.
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last line may lack its line end. "a\n\nb\n" gives "a", "" and "b": blank lines stay,
    // which keeps line counts right, but no empty line is added at the end.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A row's columns, two blanks or more apart.
std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  while (start < line.size()) {
    // Single blanks stay inside a column: "left out   omitido" gives "left out" and "omitido". An
    // indented line yields an empty first piece, which is dropped below.
    std::size_t gap = line.find("  ", start);
    if (gap == std::string::npos) gap = line.size();
    const std::string column = Trimmed(line.substr(start, gap - start));
    if (!column.empty()) columns.push_back(column);
    start = line.find_first_not_of(' ', gap);
    if (start == std::string::npos) break;
  }
  return columns;
}

// "a, b, c" as its parts.
std::vector<std::string> Listed(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    // The separator is a comma with a blank, so "a,b" stays one part.
    const std::size_t comma = std::min(text.find(", ", start), text.size());
    const std::string part = Trimmed(text.substr(start, comma - start));
    if (!part.empty()) parts.push_back(part);
    start = comma + 2;
  }
  return parts;
}

// "archive (zip, 7-Zip, RAR)": the words before the note.
std::vector<std::string> EnglishWords(const std::string& column) {
  // The note is cut off before the split, or its own commas would make extra words: the example
  // gives just "archive".
  return Listed(Trimmed(column.substr(0, column.find(" ("))));
}

bool IsWordByte(char c) {
  // The cast matters: isalnum on a negative char is undefined. Digits and "_" count as part of a
  // word, and so does any byte from 0x80 up, which covers accented letters in UTF-8.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) != 0 || c == '_';
}

bool SameByte(char a, char b, bool anyCase) {
  if (!anyCase) return a == b;
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Where `word` stands at `at` of `text`, the length of the match with its
// plural ending; 0 when it does not.
std::size_t MatchAt(std::string_view text, std::size_t at, std::string_view word, bool anyCase,
                    bool plural) {
  // Returns the matched length, ending included, if no word byte touches either side. "file" in
  // "files" fails with the empty ending because "s" follows, then matches with "s" and returns 5.
  if (at + word.size() > text.size()) return 0;
  if (at > 0 && IsWordByte(text[at - 1])) return 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!SameByte(text[at + i], word[i], anyCase)) return 0;
  }
  const std::size_t end = at + word.size();
  std::vector<std::string_view> endings = {""};
  if (plural) endings = {"", "s", "es"};
  for (std::string_view ending : endings) {
    const std::size_t after = end + ending.size();
    if (after > text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < ending.size(); ++i)
      same = same && SameByte(text[end + i], ending[i], anyCase);
    if (same && (after == text.size() || !IsWordByte(text[after]))) return after - at;
  }
  return 0;
}

std::string Unescaped(const std::string& quoted) {
  std::string text;
  // Skips the first and last bytes as the quotes, so the closing quote must end the line.
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\' || i + 2 >= quoted.size()) {
      text += quoted[i];
      continue;
    }
    const char next = quoted[++i];
    // Other escaped characters stand for themselves, which covers the quote and the backslash.
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return text;
}

}  // namespace

Glossary ReadGlossary(const std::string& text) {
  Glossary glossary;
  enum class Table { None, Terms, Placeholders } table = Table::None;
  // Set between a heading row and the next blank line; prose between "Terms:" and the heading is
  // passed over.
  bool inRows = false;
  int number = 0;
  for (const std::string& line : Lines(text)) {
    ++number;
    if (line.rfind("Terms:", 0) == 0) table = Table::Terms, inRows = false;
    if (line.rfind("Placeholders:", 0) == 0) table = Table::Placeholders, inRows = false;
    if (table == Table::None) continue;
    const std::vector<std::string> columns = Columns(line);
    if (columns.size() >= 2 && columns[0] == "English" && columns[1] == "Spanish") {
      inRows = true;
      continue;
    }
    if (!inRows) continue;
    if (Trimmed(line).empty()) {
      inRows = false;
      continue;
    }
    // A row whose columns are just one blank apart reads as a single column; it stops the test
    // with its line number instead of being lost.
    if (columns.size() < 2) throw std::runtime_error("GLOSSARY line " + std::to_string(number));
    if (table == Table::Terms) {
      glossary.terms.push_back(
          {EnglishWords(columns[0]), columns[1],
           columns.size() > 2 ? Listed(columns[2]) : std::vector<std::string>{}, number});
    } else {
      glossary.placeholders.push_back({columns[0], columns[1]});
    }
  }
  return glossary;
}

std::vector<PoEntry> ReadCatalogue(const std::string& text) {
  std::vector<PoEntry> entries;
  // Points into the last entry. Growing either vector can move its strings, so each branch that
  // adds an element sets this again before it is used.
  std::string* open = nullptr;  // the text continuation lines add to
  int number = 0;
  for (const std::string& line : Lines(text)) {
    ++number;
    const std::size_t quote = line.find('"');
    if (line.rfind("msgid ", 0) == 0) {
      entries.push_back({});
      entries.back().line = number;
      open = &entries.back().msgid;
    } else if (line.rfind("msgid_plural ", 0) == 0 && !entries.empty()) {
      open = &entries.back().msgidPlural;
    } else if (line.rfind("msgstr", 0) == 0 && !entries.empty()) {
      // Plural forms are stored in the order they appear; the number in "msgstr[1]" is not read.
      entries.back().msgstrs.emplace_back();
      open = &entries.back().msgstrs.back();
    } else if (line.rfind('"', 0) != 0) {
      open = nullptr;  // a comment, an obsolete entry, a blank line
      continue;
    }
    // Keyword and continuation lines both end up here: msgid "" followed by "ab" and "cd" builds
    // "abcd".
    if (open != nullptr && quote != std::string::npos) *open += Unescaped(line.substr(quote));
  }
  // The header is the entry with an empty msgid. This can be judged only after reading, as a
  // wrapped msgid also starts with "".
  if (!entries.empty() && entries.front().msgid.empty()) entries.erase(entries.begin());
  return entries;
}

bool HoldsWord(std::string_view text, std::string_view word, bool anyCase, bool plural) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (MatchAt(text, at, word, anyCase, plural) > 0) return true;
  }
  return false;
}

std::string WithoutWord(std::string text, std::string_view word) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t length = MatchAt(text, at, word, false, false);
    // Blanks of the same length keep later positions unchanged. Take longer terms out first:
    // without "file name", the text "file name or file" still holds "file" once but no longer
    // "name".
    if (length > 0) text.replace(at, length, std::string(length, ' '));
  }
  return text;
}

}  // namespace lexi::testing
