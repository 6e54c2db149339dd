/*
 * Measures and draws one line of a document within a band of the page. DrawDocumentLine picks the
 * columns by the line's kind and hands each text to a LineDrawing, which notes it and keeps the
 * largest row count. Finish then draws the texts from one shared first baseline and returns the
 * height. Rules and boxes come after that, as many of them hang on the last row. With `draw` false
 * the same path runs without drawing, so measuring and drawing give the same height.
 */
#include "documents/pdf_lines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lexi::documents {

namespace {

constexpr double kColumnGap = 8;  // between two texts side by side
// With rows of 14 the baseline is 10.5 below the top, which leaves 3.5 for descenders.
constexpr double kBaseline = 0.75;  // of a row, from its top

// A missing cell reads as empty. The static string matters: LineDrawing keeps the address of what
// is returned here.
const std::string& CellOf(const Line& line, std::size_t i) {
  static const std::string kEmpty;
  return i < line.cells.size() ? line.cells[i] : kEmpty;
}

// Lays out a line's texts, takes the most rows any of them needs, and
// draws them and the line's rules under that height.
class LineDrawing {
 public:
  LineDrawing(PdfText& text, const LineMeasures& m, double top, bool draw)
      : text_(text), m_(m), top_(top), draw_(draw) {}

  // Keeps a pointer to `cell`, not a copy, so the string must live until Finish. The call with
  // `false` counts the rows and draws nothing. One cell in another font than the body's makes the
  // whole line use the bold row advance.
  void Cell(const std::string& cell, FontRole font, double x, double width,
            Align align = Align::kLeft) {
    cells_.push_back({&cell, font, x, std::max(width, 1.0), align});
    rows_ = std::max(rows_, text_.Cell(cell, font, x, width, 0, align, false));
    if (font != FontRole::kBody) bold_ = true;
  }

  // The first row takes the full row height and each further one the font's advance: row 14,
  // advance 12 and three rows give 14 + 24 = 38. It grows as cells are added, so it is final only
  // after the last Cell.
  double Height() const {
    return m_.row + (rows_ - 1) * text_.RowAdvance(bold_ ? FontRole::kBold : FontRole::kBody);
  }
  double Top() const { return top_; }
  double FirstBaseline() const { return top_ + m_.row * kBaseline; }
  // Measured up from the bottom of the line; with a single row it equals FirstBaseline. Ask for it
  // once all cells are in, or a rule placed by it would cross a wrapped text.
  double LastBaseline() const { return top_ + Height() - m_.row * (1 - kBaseline); }
  bool Drawing() const { return draw_; }

  // Draws the texts; the height of the line.
  double Finish() {
    if (draw_) {
      for (const Placed& c : cells_) text_.Cell(*c.text, c.font, c.x, c.width, FirstBaseline(), c.align, true);
    }
    return Height();
  }

  PdfText& text() { return text_; }

 private:
  struct Placed {
    const std::string* text;
    FontRole font;
    double x;
    double width;
    Align align;
  };
  PdfText& text_;
  const LineMeasures& m_;
  double top_;
  bool draw_;
  std::vector<Placed> cells_;
  int rows_ = 1;
  bool bold_ = false;
};

// The columns of a fold-over list: the text asked, the column to write in,
// the fold, the answer beyond it.
struct FoldColumns {
  double asked, write, fold, answer;
};
// For texts from 50 to 450 the writing column starts at 194, the fold is at 330 and the answer
// starts at 338. Heads and rows both take their columns from here, which keeps them in line.
FoldColumns FoldColumnsOf(double textLeft, double right) {
  const double width = right - textLeft;
  const double write = textLeft + width * 0.36;
  const double fold = write + width * 0.34;
  return {textLeft, write, fold, fold + kColumnGap};
}

double Options(LineDrawing& d, const Line& line, double textLeft, double right) {
  // At least one column, so a line without cells does not divide by zero. Four options over 400
  // points start 100 apart, each 92 wide.
  const std::size_t count = std::max<std::size_t>(1, line.cells.size());
  const double width = (right - textLeft) / static_cast<double>(count);
  for (std::size_t i = 0; i < count; ++i) {
    d.Cell(CellOf(line, i), FontRole::kBody, textLeft + width * static_cast<double>(i),
           width - kColumnGap);
  }
  return d.Finish();
}

double NameDate(LineDrawing& d, const Line& line, const Band& band) {
  const double width = band.right - band.left, half = band.left + width / 2;
  // Each label gets at most a quarter of the band and wraps beyond that, so a line to write on
  // remains: in a band of 400, at least 84 points after the first label and 96 after the second.
  const double cap = width / 4;
  const double name = std::min(d.text().Width(CellOf(line, 0), FontRole::kBody) + 1, cap);
  const double date = std::min(d.text().Width(CellOf(line, 1), FontRole::kBody) + 1, cap);
  d.Cell(CellOf(line, 0), FontRole::kBody, band.left, name);
  d.Cell(CellOf(line, 1), FontRole::kBody, half, date);
  const double height = d.Finish();
  if (d.Drawing()) {
    d.text().Rule(band.left + name + 4, half - 12, d.LastBaseline() + 2);
    d.text().Rule(half + date + 4, band.right, d.LastBaseline() + 2);
  }
  return height;
}

// `d` lends just its text, top and drawing flag; the cells go into `inner`, whose top is lower.
double ScoreBox(LineDrawing& d, const Line& line, const Band& band, const LineMeasures& m) {
  const double width = band.right - band.left;
  const double label = std::min(d.text().Width(CellOf(line, 0), FontRole::kBold) + 1, width / 3);
  const double total = std::min(d.text().Width(CellOf(line, 1), FontRole::kBold) + 1, width / 3);
  // The six rows are room around the texts: half a row at each side and five between them, where
  // the points are written.
  const double boxWidth = label + total + 6 * m.row;
  const double x = band.right - boxWidth;
  const double pad = m.row * 0.3;
  // The texts sit a pad below the top, inside the box.
  LineDrawing inner(d.text(), m, d.Top() + pad, d.Drawing());
  inner.Cell(CellOf(line, 0), FontRole::kBold, x + m.row * 0.5, label);
  inner.Cell(CellOf(line, 1), FontRole::kBold, band.right - total - m.row * 0.5, total);
  const double height = inner.Finish() + 2 * pad;
  if (d.Drawing()) d.text().Box(x, d.Top() + pad / 2, boxWidth, height - pad);
  return height;
}

double MatchRow(LineDrawing& d, const Line& line, const Band& band, const LineMeasures& m) {
  const double half = band.left + (band.right - band.left) / 2;
  const double textLeft = band.left + m.numberWidth + 6;
  const double box = m.row * 1.6;
  // The box ends one gap before the middle. In a band from 0 to 400 with row 14 it is 22.4 wide
  // and runs from 169.6 to 192.
  const double boxLeft = half - kColumnGap - box;
  d.Cell(CellOf(line, 0), FontRole::kBody, band.left, m.numberWidth, Align::kRight);
  d.Cell(CellOf(line, 1), FontRole::kBody, textLeft, boxLeft - kColumnGap - textLeft);
  d.Cell(CellOf(line, 3), FontRole::kBody, half + kColumnGap, band.right - half - kColumnGap);
  const double height = d.Finish();
  // Sized by one row, so the box stays beside the first row when a text wraps.
  if (d.Drawing()) d.text().Box(boxLeft, d.Top() + 1, box, m.row - 2);
  return height;
}

double FoldRow(LineDrawing& d, const Line& line, const Band& band, const LineMeasures& m) {
  const FoldColumns c = FoldColumnsOf(band.left + m.numberWidth + 6, band.right);
  d.Cell(CellOf(line, 0), FontRole::kBody, band.left, m.numberWidth, Align::kRight);
  d.Cell(CellOf(line, 1), FontRole::kBody, c.asked, c.write - kColumnGap - c.asked);
  d.Cell(CellOf(line, 2), FontRole::kBody, c.answer, band.right - c.answer);
  const double height = d.Finish();
  if (d.Drawing()) {
    d.text().Rule(c.write, c.fold - kColumnGap, d.LastBaseline() + 2);
    // Spans the full height, so the fold of rows set one under the other joins into one line.
    d.text().UpRule(c.fold, d.Top(), d.Top() + height, true);
  }
  return height;
}

double ColumnHeads(LineDrawing& d, const Line& line, const Band& band, const LineMeasures& m) {
  const double half = band.left + (band.right - band.left) / 2;
  // Three cells mark the heads of a fold-over list; other counts get the two halves that kPair
  // rows use.
  if (line.cells.size() == 3) {
    const FoldColumns c = FoldColumnsOf(band.left + m.numberWidth + 6, band.right);
    d.Cell(CellOf(line, 0), FontRole::kBold, c.asked, c.write - kColumnGap - c.asked);
    d.Cell(CellOf(line, 1), FontRole::kBold, c.write, c.fold - kColumnGap - c.write);
    d.Cell(CellOf(line, 2), FontRole::kBold, c.answer, band.right - c.answer);
    const double height = d.Finish();
    if (d.Drawing()) d.text().UpRule(c.fold, d.Top(), d.Top() + height, true);
    // One point above the bottom, so the rule stays within the height returned and clear of the
    // next line.
    if (d.Drawing()) d.text().Rule(band.left, band.right, d.Top() + height - 1);
    return height;
  }
  d.Cell(CellOf(line, 0), FontRole::kBold, band.left, half - kColumnGap - band.left);
  d.Cell(CellOf(line, 1), FontRole::kBold, half, band.right - half);
  const double height = d.Finish();
  if (d.Drawing()) d.text().Rule(band.left, band.right, d.Top() + height - 1);
  return height;
}

}  // namespace

// The number column holds three digits and a dot, and shorter numbers are set to its right edge.
// It is measured in the body font, so it follows the type size.
LineMeasures MeasuresOfType(PdfText& text, double row, double gap) {
  return {row, gap, text.Width("000.", FontRole::kBody) + 2};
}

double DrawDocumentLine(PdfText& text, const Line& line, const Band& band,
                        const LineMeasures& m, double top, bool draw) {
  LineDrawing d(text, m, top, draw);
  const double left = band.left, right = band.right;
  const double half = left + (right - left) / 2;
  // Options start here too, which puts them under the text of their question rather than under its
  // number.
  const double textLeft = left + m.numberWidth + 6;
  switch (line.kind) {
    // A blank line is as high as the gap, not a full row: 5.5 against 14, for example.
    case LineKind::kBlank: return m.gap;
    case LineKind::kHeading:
      d.Cell(CellOf(line, 0), FontRole::kBold, left, right - left);
      return d.Finish();
    case LineKind::kColumnHeads: return ColumnHeads(d, line, band, m);
    case LineKind::kPair:
      d.Cell(CellOf(line, 0), FontRole::kBody, left, half - kColumnGap - left);
      d.Cell(CellOf(line, 1), FontRole::kBody, half, right - half);
      return d.Finish();
    case LineKind::kQuestion:
      d.Cell(CellOf(line, 0), FontRole::kBody, left, m.numberWidth, Align::kRight);
      d.Cell(CellOf(line, 1), FontRole::kBody, textLeft, right - textLeft);
      return d.Finish();
    case LineKind::kTypedQuestion: {
      d.Cell(CellOf(line, 0), FontRole::kBody, left, m.numberWidth, Align::kRight);
      d.Cell(CellOf(line, 1), FontRole::kBody, textLeft, half - kColumnGap - textLeft);
      const double height = d.Finish();
      // The answer line sits at the last row of a wrapped question, two points below its baseline.
      if (draw) text.Rule(half, right, d.LastBaseline() + 2);
      return height;
    }
    case LineKind::kOptions: return Options(d, line, textLeft, right);
    case LineKind::kNameDate: return NameDate(d, line, band);
    case LineKind::kMatchRow: return MatchRow(d, line, band, m);
    case LineKind::kFoldRow: return FoldRow(d, line, band, m);
    case LineKind::kScoreBox: return ScoreBox(d, line, band, m);
  }
  // Reached just for a value outside the enumerators, since every case above returns; it then
  // takes one empty row.
  return m.row;
}

}  // namespace lexi::documents
