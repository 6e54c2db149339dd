#pragma once
// Rendered PDFs checked with poppler's tools (poppler-utils): the text as
// pdftotext -layout extracts it, what pdfinfo reports, and whether a page
// that pdftoppm draws holds any ink.

#include <optional>
#include <string>
#include <vector>

namespace lexi::testing {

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

 private:
  std::string path_;
};

// The pages of pdftotext's text, split at its form feeds (an empty end
// left out).
std::vector<std::string> TextPages(const std::string& text);

// The standard output of a shell command.
std::string CommandOutput(const std::string& command);

}  // namespace lexi::testing
