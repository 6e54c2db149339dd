#pragma once
// Laying a document out on pages, in whole lines: how many lines a page
// holds, where pages break, what each page shows. No drawing here; the PDF
// renderer draws what this decides.

#include <string>
#include <vector>

#include "documents/document.h"

namespace lexi::documents {

// A page's measures in points (1/72 inch). The body holds whole lines between
// the heading (title, date and a rule) and the foot (page number, note).
struct PageGeometry {
  double width = 0;
  double height = 0;
  double margin = 0;  // on every side
  double headingHeight = 0;
  double footHeight = 0;
  double lineHeight = 0;
};

// 18 mm margins (a printer's unprintable edge is at most about 6 mm), a
// heading and a foot of fixed heights, lines 17 points apart.
PageGeometry GeometryForPaper(double widthPoints, double heightPoints);

// The lines of the body of one page; at least 1.
int LinesPerPage(const PageGeometry& geometry);

struct Page {
  std::vector<Line> lines;
};

// The document's sections on pages of `linesPerPage` lines:
// - a section's head opens each of its pages;
// - a block goes whole on the page under way when it fits there (with the
//   section's gap before it when it is not the page's first), else it opens
//   the next page; a block longer than a page is split where pages end;
// - a section that starts a page opens one unless nothing is on the page yet;
// - a page exists only for a line of a block, so no page is ever blank, and
//   a document without blocks is one page with its first section's head.
std::vector<Page> LayOutPages(const std::vector<Section>& sections, int linesPerPage);

// "2 / 3"
std::string PageNumberText(int number, int count);

}  // namespace lexi::documents
