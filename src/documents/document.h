#pragma once
// A printed document as lines: what a list printout or a worksheet holds,
// before it is laid out on pages and drawn. Texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

namespace lexi::documents {

// What a line shows; the drawing gives each kind its columns and rules.
// A text never is cut: one that does not fit its column goes on over more
// rows of the line.
enum class LineKind {
  kBlank,          // an empty line
  kHeading,        // one bold text across the page
  kColumnHeads,    // the bold heads of a table (two cells, or three for kFoldRow), ruled below
  kPair,           // the two texts of a table row
  kQuestion,       // a number and a question
  kTypedQuestion,  // a number, a question and a line to write the answer on
  kOptions,        // the options ("a) casa", "b) perro" ...): four across when they fit,
                   // else two, else one a row
  kNameDate,       // two labels ("Name:", "Date:") each followed by a line
  kMatchRow,       // a number, a text, a box for a letter; a letter's text ("c) casa")
  kFoldRow,        // a number, a text, a column to write in, the answer beyond the fold
  kScoreBox,       // a label ("Points:") and the total ("/ 20") in a box at the right
};
inline constexpr LineKind kLastLineKind = LineKind::kScoreBox;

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
// - `startsOddPage`: it opens a page of its own that is an odd page of the
//   file (a blank page before it where needed), so that on paper printed on
//   both sides it begins on a sheet of its own;
// - `numberedApart`: its pages and those of the sections after it are
//   numbered on their own ("1 / 2" counts only them, and the pages before
//   count only themselves);
// - `sideBySide`: its pairs go in two columns of the page, one after the
//   other, when every pair fits the narrower column on one row.
struct Section {
  std::vector<Line> head;
  std::vector<Block> blocks;
  int gapLines = 0;
  bool startsPage = false;
  bool startsOddPage = false;
  bool numberedApart = false;
  bool sideBySide = false;
  bool operator==(const Section&) const = default;
};

// The type the document is drawn in: regular holds a classroom sheet on a
// page (10.5 pt), large is a third larger (14 pt).
enum class TypeSize { kRegular, kLarge };

struct Document {
  std::string title;  // the heading of every page, with the date
  std::string date;
  std::string footerNote;  // printed small at the foot of every page; may be empty
  std::vector<Section> sections;
  TypeSize size = TypeSize::kRegular;
  bool operator==(const Document&) const = default;
};

// The document followed by `after` on pages of its own that begin on an odd
// page and are numbered apart (the answer key at the end of a worksheet).
// `after`'s title and note are not used: its pages show `document`'s.
Document WithPartOnOddPages(Document document, const Document& after);

}  // namespace lexi::documents
