/*
 * Lays out tables as text, counting characters rather than bytes. Widths are worked out once from
 * all rows, then the columns are shared out into parts that fit the line limit, and each part is
 * drawn on its own with those same widths. Parts, widths and titles rely on one grouping of
 * neighbouring columns, so a shared title is measured, kept together and drawn over the same run.
 * Column numbers within a part run upwards, which the drawing of short rows depends on.
 */
#include "cli/app/text_columns.h"

#include <algorithm>
#include <utility>

#include "console/utf8.h"

namespace lexi::cli {

namespace {

std::string Aligned(const std::string& text, std::size_t width, Align align) {
  return align == Align::Left ? PaddedText(text, width) : RightAlignedText(text, width);
}

// Puts `text` at character `at` of `line`, which holds only ASCII blanks
// past its last text, so its characters are counted once.
void PlaceAt(std::string& line, std::size_t& lineWidth, std::size_t at, const std::string& text) {
  // A place already passed adds no blanks: the text then follows directly on what is there.
  if (at > lineWidth) {
    line.append(at - lineWidth, ' ');
    lineWidth = at;
  }
  line += text;
  lineWidth += utf8::CharacterCount(text);
}

std::string WithoutTrailingBlanks(std::string line) {
  // For a line of blanks only, the search gives npos, and adding 1 wraps it to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// Runs of neighbouring columns (of `shown`) that share a title, or stand alone.
std::vector<std::pair<std::size_t, std::size_t>> Units(const std::vector<TextColumn>& columns,
                                                       const std::vector<std::size_t>& shown) {
  std::vector<std::pair<std::size_t, std::size_t>> units;  // [first, last] places in `shown`
  for (std::size_t place = 0; place < shown.size(); ++place) {
    const std::string& group = columns[shown[place]].group;
    // Groups "", "list 3", "list 3", "" give the runs {0,0}, {1,2}, {3,3}; columns without a group
    // never join, though their empty titles are equal.
    if (!units.empty() && !group.empty() && columns[shown[units.back().second]].group == group) {
      units.back().second = place;
    } else {
      units.push_back({place, place});
    }
  }
  return units;
}

}  // namespace

std::string PaddedText(const std::string& utf8, std::size_t width) {
  const std::size_t count = utf8::CharacterCount(utf8);
  // Text as wide or wider is returned uncut; the test also keeps the unsigned subtraction from
  // wrapping.
  return count >= width ? utf8 : utf8 + std::string(width - count, ' ');
}

std::string RightAlignedText(const std::string& utf8, std::size_t width) {
  const std::size_t count = utf8::CharacterCount(utf8);
  return count >= width ? utf8 : std::string(width - count, ' ') + utf8;
}

std::string TsvField(const std::string& text) {
  if (text.find_first_of("\"\t\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A cell a"b comes out as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

TextTable::TextTable(std::vector<TextColumn> columns) : columns_(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

std::vector<std::size_t> TextTable::Widths() const {
  std::vector<std::size_t> widths;
  for (const TextColumn& column : columns_) {
    widths.push_back(std::max(column.minWidth, utf8::CharacterCount(column.header)));
  }
  for (const std::vector<std::string>& row : rows_) {
    // The last cell of a short row must not widen its column for all the others: with three
    // columns, a row of two cells counts only for the first.
    const bool whole = row.size() == columns_.size();
    for (std::size_t i = 0; i < row.size() && i < columns_.size(); ++i) {
      if (!whole && i + 1 == row.size()) break;  // written whole, takes no width
      widths[i] = std::max(widths[i], utf8::CharacterCount(row[i]));
    }
  }
  std::vector<std::size_t> every(columns_.size());
  for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
  for (const auto& [first, last] : Units(columns_, every)) {
    if (columns_[first].group.empty()) continue;
    std::size_t span = 0;
    for (std::size_t i = first; i <= last; ++i)
      span += widths[i] + (i > first ? columns_[i].gapBefore : 0);
    const std::size_t title = utf8::CharacterCount(columns_[first].group);
    // A title wider than its columns widens the first of them. Two columns of width 1 with a gap
    // of 2 span 4; the title "list 3" needs 6, so the first becomes 3 wide.
    if (title > span) widths[first] += title - span;
  }
  return widths;
}

std::size_t TextTable::Width() const {
  const std::vector<std::size_t> widths = Widths();
  std::size_t width = 0;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    width += widths[i] + (i > 0 ? columns_[i].gapBefore : 0);
  }
  return width;
}

std::string TextTable::PartText(const std::vector<std::size_t>& shown,
                                const std::vector<std::size_t>& widths) const {
  std::vector<std::size_t> starts;
  std::size_t at = 0;
  for (std::size_t place = 0; place < shown.size(); ++place) {
    // The first column shown starts at 0 whatever its gap, as in Width.
    if (place > 0) at += columns_[shown[place]].gapBefore;
    starts.push_back(at);
    at += widths[shown[place]];
  }
  std::string text;
  std::string titles;
  std::size_t titlesWidth = 0;
  for (const auto& [first, last] : Units(columns_, shown)) {
    const std::string& group = columns_[shown[first]].group;
    if (group.empty()) continue;
    // From the start of the first column to the end of the last: starts 5 and 10 with a last width
    // of 4 give 9, so a title of 6 characters gets 3 blanks before it.
    const std::size_t span = starts[last] + widths[shown[last]] - starts[first];
    PlaceAt(titles, titlesWidth, starts[first], RightAlignedText(group, span));
  }
  // Stays 0 when no column of this part has a group, and then the part has no title line.
  if (titlesWidth > 0) text += WithoutTrailingBlanks(titles);
  std::string header;
  std::size_t headerWidth = 0;
  for (std::size_t place = 0; place < shown.size(); ++place) {
    const TextColumn& column = columns_[shown[place]];
    PlaceAt(header, headerWidth, starts[place],
            Aligned(column.header, widths[shown[place]], column.align));
  }
  text += WithoutTrailingBlanks(header);
  for (const std::vector<std::string>& row : rows_) {
    // Cells beyond the last column are never drawn, since only column numbers are looked up.
    const bool whole = row.size() >= columns_.size();
    std::string line;
    std::size_t lineWidth = 0;
    for (std::size_t place = 0; place < shown.size(); ++place) {
      const std::size_t column = shown[place];
      if (column >= row.size()) break;
      if (!whole && column + 1 == row.size()) break;
      PlaceAt(line, lineWidth, starts[place],
              Aligned(row[column], widths[column], columns_[column].align));
    }
    if (!whole && !row.empty()) {
      // The row's last cell, whole, where the first column from its own stands.
      for (std::size_t place = 0; place < shown.size(); ++place) {
        // The last cell's own column may be in another part. For a row of two cells in a part
        // showing columns 0, 3 and 4, column 0 is passed over and the cell goes at column 3, so
        // later parts repeat it. A part whose columns all come before the cell's leaves it out.
        if (shown[place] + 1 < row.size()) continue;
        PlaceAt(line, lineWidth, starts[place], row.back());
        break;
      }
    }
    text += WithoutTrailingBlanks(line);
  }
  return text;
}

std::vector<std::vector<std::size_t>> TextTable::Parts(
    std::size_t maxWidth, std::size_t keyColumns, const std::vector<std::size_t>& widths) const {
  std::vector<std::size_t> keys;
  std::vector<std::size_t> others;
  std::size_t keyWidth = 0;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i < keyColumns) {
      keyWidth += widths[i] + (i > 0 ? columns_[i].gapBefore : 0);
      keys.push_back(i);
    } else {
      others.push_back(i);
    }
  }
  std::vector<std::vector<std::size_t>> parts;
  std::vector<std::size_t> part = keys;
  std::size_t partWidth = keyWidth;
  for (const auto& [first, last] : Units(columns_, others)) {
    std::size_t unitWidth = 0;
    for (std::size_t place = first; place <= last; ++place) {
      unitWidth += widths[others[place]] + columns_[others[place]].gapBefore;
    }
    // A part takes at least one run beyond the keys, so a run too wide for the limit still gets a
    // part, with lines longer than the limit. With keys of 10, runs of 8 and a limit of 30, two
    // runs make 26; a third would make 34 and opens a new part at 18.
    if (part.size() > keys.size() && partWidth + unitWidth > maxWidth) {
      parts.push_back(part);
      part = keys;
      partWidth = keyWidth;
    }
    for (std::size_t place = first; place <= last; ++place) part.push_back(others[place]);
    partWidth += unitWidth;
  }
  // The part still being filled is added here, so there is at least one even when all columns are
  // keys.
  parts.push_back(part);
  return parts;
}

// No sum of widths exceeds the largest size_t, so everything stays in one part.
std::string TextTable::Text() const { return TextWithin(static_cast<std::size_t>(-1), 0); }

std::string TextTable::TextWithin(std::size_t maxWidth, std::size_t keyColumns) const {
  const std::vector<std::size_t> widths = Widths();
  std::string text;
  for (const std::vector<std::size_t>& part : Parts(maxWidth, keyColumns, widths)) {
    if (!text.empty()) text += '\n';
    text += PartText(part, widths);
  }
  return text;
}

}  // namespace lexi::cli
