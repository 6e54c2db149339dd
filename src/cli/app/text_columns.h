#pragma once
// Columns of text for a terminal: widths counted in characters, so that
// UTF-8 texts (accented letters, translated headers) line up. Every table
// the command line writes for reading goes through TextTable, which widths
// each column by its widest header or cell, whatever the language.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lexi::cli {

// The text followed by blanks up to `width` characters.
std::string PaddedText(const std::string& utf8, std::size_t width);
// Blanks, then the text, `width` characters in all.
std::string RightAlignedText(const std::string& utf8, std::size_t width);

// A cell of a tab-separated table as spreadsheets and Python's csv module
// (dialect excel-tab) read it: in double quotes, its quotes doubled, when it
// holds a quote, a tab or a line end; else as it is.
std::string TsvField(const std::string& text);

enum class Align { Left, Right };

struct TextColumn {
  TextColumn(std::string header, Align align = Align::Left, std::size_t gapBefore = 2,
             std::size_t minWidth = 0, std::string group = {})
      : header(std::move(header)),
        align(align),
        gapBefore(gapBefore),
        minWidth(minWidth),
        group(std::move(group)) {}

  std::string header;
  Align align = Align::Left;
  std::size_t gapBefore = 2;  // blanks between it and the column before
  std::size_t minWidth = 0;
  // A title over several neighbouring columns ("list 3" over "right" and
  // "due"): columns side by side with the same title share it, on a line
  // above the headers. Empty: none.
  std::string group;
};

class TextTable {
 public:
  explicit TextTable(std::vector<TextColumn> columns);

  // One row of cells, in the columns' order. A row of fewer cells ends with
  // its last cell written whole, however wide (a learner and why their
  // history cannot be read).
  void AddRow(std::vector<std::string> cells);

  std::size_t ColumnCount() const { return columns_.size(); }
  // The characters a line of the whole table takes.
  std::size_t Width() const;

  // The title line (when a column has a group), the header line and the
  // rows, each line without trailing blanks.
  std::string Text() const;
  // The table cut into parts of at most `maxWidth` characters a line, the
  // first `keyColumns` columns (the learner) repeated in every part and the
  // columns of one group kept together; parts one blank line apart. The
  // whole table when it fits.
  std::string TextWithin(std::size_t maxWidth, std::size_t keyColumns) const;

 private:
  std::vector<std::size_t> Widths() const;
  std::string PartText(const std::vector<std::size_t>& shown,
                       const std::vector<std::size_t>& widths) const;
  std::vector<std::vector<std::size_t>> Parts(std::size_t maxWidth, std::size_t keyColumns,
                                              const std::vector<std::size_t>& widths) const;

  std::vector<TextColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace lexi::cli
