/*
 * Reads the "#key:value" lines at the top of an exported notes file and cleans the fields below
 * them. ReadNotesHeader gathers the separator, the HTML flag and the columns to drop; its line
 * count is what AfterLines needs to reach the notes. Once the rows are split, WithoutColumns
 * removes the dropped columns and PlainFromHtml decodes a field. Column numbers start at 1
 * throughout.
 */
#include "import/flashcard_notes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "import/list_text.h"
#include "console/cp437.h"

namespace lexi::cli {

namespace {

// Moves `at` past the line break, or to the end of the text when there is none, so repeated calls
// walk the lines. The view returned has neither "\n" nor a "\r" before it.
std::string_view LineAt(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::optional<std::string> SeparatorNamed(std::string_view value) {
  const std::string name = AsciiLowerCase(TrimBlanks(value));
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNames = {
      {{"tab", "\t"},
       {"comma", ","},
       {"semicolon", ";"},
       {"space", " "},
       {"pipe", "|"},
       {"colon", ":"}}};
  for (const auto& [known, separator] : kNames) {
    if (name == known) return std::string(separator);
  }
  // Tested on the untrimmed value, so a tab or a blank written as itself still counts as a
  // separator.
  if (value.size() == 1) return std::string(value);
  return std::nullopt;
}

// 0 stands for no column: text without a leading number, zero, a negative number or one of 1000
// and more all give it.
int ColumnNumber(std::string_view value) {
  const std::string text(TrimBlanks(value));
  const long number = std::strtol(text.c_str(), nullptr, 10);
  return number > 0 && number < 1000 ? static_cast<int>(number) : 0;
}

// Splits the names by the file's own separator and counts along: "Front", "Back", "Tags" drops
// column 3. The separator must not be empty, or the search would never advance.
void DropTagsColumnNamed(std::string_view names, const std::string& separator,
                         NotesHeader& header) {
  int column = 1;
  for (std::size_t at = 0;; ++column) {
    const std::size_t end = names.find(separator, at);
    const std::string name = AsciiLowerCase(TrimBlanks(names.substr(at, end - at)));
    if (name == "tags") header.droppedColumns.push_back(column);
    if (end == std::string_view::npos) break;
    at = end + separator.size();
  }
}

void ReadHeaderLine(std::string_view key, std::string_view value, NotesHeader& header,
                    std::optional<std::string_view>& columnNames) {
  const std::string name = AsciiLowerCase(TrimBlanks(key));
  if (name == "separator") {
    header.separator = SeparatorNamed(value);
  } else if (name == "html") {
    header.html = AsciiLowerCase(TrimBlanks(value)) == "true";
  } else if (name == "columns") {
    // Kept for later, since the line naming the separator that splits these names may still
    // follow.
    columnNames = value;
  } else if (name == "tags column" || name == "notetype column" || name == "deck column" ||
             name == "guid column") {
    // A number that cannot be read gives 0 and drops nothing.
    if (const int column = ColumnNumber(value)) header.droppedColumns.push_back(column);
  }
}

// The keys of a flashcard program's header lines; a line of any other key
// ("#1: house") is a pair.
bool IsHeaderKey(std::string_view key) {
  const std::string name = AsciiLowerCase(TrimBlanks(key));
  for (std::string_view known :
       {"separator", "html", "columns", "tags", "deck", "notetype", "tags column", "deck column",
        "notetype column", "guid column", "if matches"}) {
    if (name == known) return true;
  }
  return false;
}

struct Entity {
  std::string_view name;
  char32_t code;
};

constexpr std::array<Entity, 24> kEntities = {{
    {"nbsp", 0xA0},   {"amp", '&'},     {"lt", '<'},       {"gt", '>'},        {"quot", '"'},
    {"apos", '\''},   {"aacute", 0xE1}, {"eacute", 0xE9},  {"iacute", 0xED},   {"oacute", 0xF3},
    {"uacute", 0xFA}, {"ntilde", 0xF1}, {"uuml", 0xFC},    {"Aacute", 0xC1},   {"Eacute", 0xC9},
    {"Iacute", 0xCD}, {"Oacute", 0xD3}, {"Uacute", 0xDA},  {"Ntilde", 0xD1},   {"Uuml", 0xDC},
    {"iquest", 0xBF}, {"iexcl", 0xA1},  {"rsquo", 0x2019}, {"hellip", 0x2026},
}};

// Takes what stands between "&" and ";": "#225" and "#xE1" both give 0xE1, while names are matched
// in exact case, as "Ntilde" and "ntilde" are different letters.
std::optional<char32_t> EntityCode(std::string_view name) {
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    // Six digits are enough for 0x10FFFF in hex and keep the number far from overflow.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // Refuses stray characters after the digits, and codes that are no Unicode character: those
    // beyond the last one and the surrogates.
    if (*end != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
    return static_cast<char32_t>(code);
  }
  for (const Entity& entity : kEntities) {
    if (entity.name == name) return entity.code;
  }
  return std::nullopt;
}

bool IsBlankingTag(std::string_view tag) {
  const std::string lower = AsciiLowerCase(tag);
  for (std::string_view name : {"br", "/div", "div", "p", "/p", "li"}) {
    // The name has to end there or be followed by a blank or a slash, so "br/" and "p class=x"
    // count but "pre" does not count as "p".
    if (lower.starts_with(name) &&
        (lower.size() == name.size() || lower[name.size()] == ' ' || lower[name.size()] == '/')) {
      return true;
    }
  }
  return false;
}

}  // namespace

NotesHeader ReadNotesHeader(std::string_view text) {
  NotesHeader header;
  std::optional<std::string_view> columnNames;
  std::size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    // LineAt moves this copy; `at` follows only once the line is accepted, so the line that ends
    // the header stays with the notes.
    std::size_t next = at;
    const std::string_view line = LineAt(text, next);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsHeaderKey(line.substr(1, colon - 1))) break;
    ReadHeaderLine(line.substr(1, colon - 1), line.substr(colon + 1), header, columnNames);
    ++header.lines;
    at = next;
  }
  // Done after the loop, when the separator is known wherever its line stood; a tab is assumed
  // when none was named.
  if (columnNames) DropTagsColumnNamed(*columnNames, header.separator.value_or("\t"), header);
  return header;
}

std::string_view AfterLines(std::string_view text, int lines) {
  std::size_t at = 0;
  // A text with fewer lines leaves an empty view.
  for (int line = 0; line < lines && at < text.size(); ++line) LineAt(text, at);
  return text.substr(at);
}

std::string PlainFromHtml(std::string_view html) {
  std::string plain;
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    // Looks for the end of a tag or of an entity; for an ordinary character the result goes
    // unused.
    const std::size_t close = html.find(c == '<' ? '>' : ';', at);
    if (c == '<' && close != std::string_view::npos) {
      if (IsBlankingTag(html.substr(at + 1, close - at - 1))) plain.push_back(' ');
      at = close + 1;
      continue;
    }
    // Keeps a plain "&" from pairing with a distant ";"; the longest numeric form, "&#x10FFFF;",
    // has its end 9 places on.
    if (c == '&' && close != std::string_view::npos && close - at <= 10) {
      if (const std::optional<char32_t> code = EntityCode(html.substr(at + 1, close - at - 1))) {
        AppendUtf8(plain, *code);
        // Decoded text is not read again, so "&amp;lt;" becomes "&lt;" and not "<".
        at = close + 1;
        continue;
      }
    }
    plain.push_back(c);
    ++at;
  }
  return plain;
}

std::vector<std::string> WithoutColumns(std::vector<std::string> fields,
                                        const std::vector<int>& dropped) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Numbers beyond the row's width or listed twice make no difference, and the kept fields stay
    // in order.
    if (std::find(dropped.begin(), dropped.end(), static_cast<int>(i) + 1) == dropped.end()) {
      kept.push_back(std::move(fields[i]));
    }
  }
  return kept;
}

}  // namespace lexi::cli
