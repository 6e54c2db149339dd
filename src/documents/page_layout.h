#pragma once
// Laying a document out on pages: how tall each line is comes from the
// caller (the PDF renderer measures its texts, the text pages count one row
// a line); this decides where pages break, what each page shows and how the
// pages are numbered. No drawing here.

#include <functional>
#include <string>
#include <vector>

#include "documents/document.h"

namespace lexi::documents {

// A page's measures in points (1/72 inch), for a type size. The body lies
// between the heading (title, date and a rule) and the foot (page number,
// note); `lineHeight` is a row of text, `gapHeight` the space between two
// blocks of a section with gaps.
struct PageGeometry {
  double width = 0;
  double height = 0;
  double margin = 0;  // on every side
  double headingHeight = 0;
  double footHeight = 0;
  double lineHeight = 0;
  double gapHeight = 0;
};

// Regular type: 15 mm margins (a printer's unprintable edge is at most
// about 6 mm), rows 14 points apart; large type: 18 mm and 22 points. The
// heading's height is that of a one-row title; the renderer makes it taller
// for a title that takes more rows.
PageGeometry GeometryForPaper(double widthPoints, double heightPoints,
                              TypeSize size = TypeSize::kRegular);

// The room of the body: its height, and in how many columns a side-by-side
// section may go.
double BodyHeight(const PageGeometry& geometry);

// The rows of one row-high lines the body holds; at least 1.
int LinesPerPage(const PageGeometry& geometry);

// Where a line stands on its page: in how many columns its section goes
// (2 for a side-by-side section), its column (0, or 1 for the second) and
// its top, from the top of the body, in the caller's units.
struct Placement {
  int columns = 1;
  int column = 0;
  double top = 0;
  bool operator==(const Placement&) const = default;
};

// One page: its lines with their places (the same count), its number and
// the count of the pages numbered with it. A blank page (the one before a
// part that starts on an odd page) has no lines and number 0.
struct Page {
  std::vector<Line> lines;
  std::vector<Placement> places;
  int number = 0;
  int count = 0;
};

// How the body is filled: its height, the height of each line (a kBlank
// line of a gap included), whether a side-by-side section goes in two
// columns, and whether the pages are evened out.
struct PageRoom {
  double bodyHeight = 1;
  std::function<double(const Line&)> lineHeight;
  bool sideBySide = false;
  // Even the pages out: no page left with a question or two alone. A
  // section whose last page would hold one or two of its blocks first tries
  // to fit on fewer pages with the gaps between blocks closed; otherwise
  // its blocks go over as many pages as a full fill takes, each page
  // holding its share of their height (13 like blocks on 4 pages: 4, 3, 3,
  // 3). The columns of a side-by-side section fill one after the other.
  bool balance = false;
};

// The document's sections on pages:
// - a section's head opens each of its pages (and each column);
// - a block goes whole on the page under way when it fits there (with the
//   section's gap before it when it is not the page's first), else it opens
//   the next page; a block taller than a page is split where pages end;
// - a section that starts a page opens one unless nothing is on the page yet;
//   one that starts an odd page opens the next odd page;
// - a page exists only for a line of a block (or as the blank page before an
//   odd one), so no page is blank by mistake, and a document without blocks
//   is one page with its first section's head.
std::vector<Page> LayOutPages(const std::vector<Section>& sections, const PageRoom& room);

// The same with every line one row high, on pages of `linesPerPage` rows,
// in one column, not evened out (the pages of plain text).
std::vector<Page> LayOutPages(const std::vector<Section>& sections, int linesPerPage);

// "2 / 3"
std::string PageNumberText(int number, int count);

}  // namespace lexi::documents
