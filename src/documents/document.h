#pragma once
// A printed document as lines: what a list printout or a worksheet holds,
// before it is laid out on pages and drawn. Texts are UTF-8.

#include <string>
#include <vector>

namespace lexi::documents {

// What a line shows; the drawing gives each kind its columns and rules.
enum class LineKind {
  kBlank,          // an empty line
  kHeading,        // one bold text across the page
  kColumnHeads,    // the bold heads of a two-column table, ruled below
  kPair,           // the two texts of a table row
  kQuestion,       // a number and a question
  kTypedQuestion,  // a number, a question and a line to write the answer on
  kOptions,        // one or two options ("a) casa", "b) perro") side by side
  kNameDate,       // two labels ("Name:", "Date:") each followed by a line
};

struct Line {
  LineKind kind = LineKind::kBlank;
  std::vector<std::string> cells;
  bool operator==(const Line&) const = default;
};

// Lines kept together on one page when they fit on one (a question with its
// options).
struct Block {
  std::vector<Line> lines;
  bool operator==(const Block&) const = default;
};

// A part of the document: its blocks in order, the lines repeated at the top
// of each of its pages (a table's column heads), the empty lines between two
// of its blocks on a page, and whether it opens a page of its own.
struct Section {
  std::vector<Line> head;
  std::vector<Block> blocks;
  int gapLines = 0;
  bool startsPage = false;
  bool operator==(const Section&) const = default;
};

struct Document {
  std::string title;  // the heading of every page, with the date
  std::string date;
  std::string footerNote;  // printed small at the foot of every page; may be empty
  std::vector<Section> sections;
  bool operator==(const Document&) const = default;
};

}  // namespace lexi::documents
