#pragma once
// Rendered PDFs checked with poppler's tools (poppler-utils): the text as
// pdftotext -layout extracts it, what pdfinfo reports, and whether a page
// that pdftoppm draws holds any ink.

#include <optional>
#include <string>
#include <vector>

namespace lexi::testing {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// A page as pdftoppm draws it in colour, one pixel per point at 72 dpi.
class PagePicture {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0; }
  // The pixel at a point of the page (x, y in points from the top left).
  Rgb At(double x, double y) const;
  // How many pixels of the rectangle are not white.
  int InkIn(double x, double y, double width, double height) const;
  // How many pixels of the rectangle are within `tolerance` of `colour`.
  int CountOf(const Rgb& colour, int tolerance, double x, double y, double width,
              double height) const;

 private:
  friend class PdfFile;
  int width_ = 0;
  int height_ = 0;
  std::string pixels_;  // red, green, blue, row by row
};

// False when pdftotext, pdfinfo or pdftoppm is not installed.
bool PopplerAvailable();

// A word as pdftotext -bbox finds it: its page (from 1), its box in points
// from the page's top left corner, its text.
struct WordBox {
  int page = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

// A PDF in a scratch file of its own, removed with it.
class PdfFile {
 public:
  explicit PdfFile(const std::string& bytes);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  const std::string& path() const { return path_; }
  std::string Text() const;                          // pdftotext -layout
  std::string Info(const std::string& field) const;  // one field of pdfinfo ("Pages")
  int Pages() const;
  std::string RawText() const;  // pdftotext -raw: the texts in the order they were drawn
  std::vector<WordBox> Words() const;  // pdftotext -bbox
  // The share of pixels of page `page` that are not white, drawn at 30 dpi.
  double InkOnPage(int page) const;
  // Page `page` drawn in colour at 72 dpi; empty when pdftoppm fails.
  PagePicture Picture(int page) const;
  // pdffonts' table: one line per font, its columns as pdffonts writes them.
  std::vector<std::string> Fonts() const;

 private:
  std::string path_;
};

// The pages of pdftotext's text, split at its form feeds (an empty end
// left out).
std::vector<std::string> TextPages(const std::string& text);

// The standard output of a shell command.
std::string CommandOutput(const std::string& command);

}  // namespace lexi::testing
