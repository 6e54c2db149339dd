/*
 * Examines a rendered PDF by running poppler's command-line tools on it and parsing what they
 * print. PdfFile's constructor puts the bytes into a scratch file, and its queries name that file
 * in a shell command whose output CommandOutput collects. Plain text is returned as it comes,
 * fields and word boxes are searched out of lines and tags, and page drawings arrive as Netpbm
 * maps with a text header before the pixels. Nothing is cached, so each query runs its tool again.
 */
#include "support/pdf_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lexi::testing {

// The exit status is dropped: a pipe that cannot be opened and a command that prints nothing both
// give an empty string, so callers judge by the output alone.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

bool PopplerAvailable() {
  return std::system(
             "command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && "
             "command -v pdftoppm >/dev/null") == 0;
}

PdfFile::PdfFile(const std::string& bytes) {
  // mkstemp replaces the X's in place, so this has to be a writable array; afterwards it holds the
  // real file name.
  char pattern[] = "/tmp/lexivanta-pdf-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd >= 0) {
    path_ = pattern;
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) path_.clear();
    close(fd);
  }
}

PdfFile::~PdfFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

std::string PdfFile::Text() const { return CommandOutput("pdftotext -layout " + path_ + " -"); }

std::string PdfFile::Info(const std::string& field) const {
  std::istringstream lines(CommandOutput("pdfinfo " + path_));
  std::string line;
  while (std::getline(lines, line)) {
    // Searching backwards from position 0 tests the line's start only, and the colon keeps a field
    // from matching a longer one. For "Pages:   3" the value is sought from index 6, past the
    // colon, and "3" is returned.
    if (line.rfind(field + ":", 0) == 0) {
      const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return {};
}

// atoi turns an empty string into 0, so a missing field or a failed pdfinfo reads as no pages.
int PdfFile::Pages() const { return std::atoi(Info("Pages").c_str()); }

std::string PdfFile::RawText() const { return CommandOutput("pdftotext -raw " + path_ + " -"); }

namespace {

double Attribute(const std::string& tag, const std::string& name) {
  // The space before the name keeps it from matching the tail of a longer attribute. The number
  // starts name.size() + 3 past the match (space, equals sign, quote), 7 for xMin, and atof stops
  // at the closing quote. A missing attribute gives -1.
  const std::size_t at = tag.find(" " + name + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + name.size() + 3);
}

// pdftotext writes &amp; &lt; &gt; &quot; &apos; for those characters.
std::string Unescaped(std::string text) {
  // The ampersand has to come last: "&amp;lt;" stands for the text "&lt;", and decoding it earlier
  // would turn that into "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::char_traits<char>::length(entity), character);
    }
  }
  return text;
}

}  // namespace

std::vector<WordBox> PdfFile::Words() const {
  const std::string html = CommandOutput("pdftotext -bbox " + path_ + " -");
  std::vector<WordBox> words;
  int page = 0;
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    const std::size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = html.substr(at, end - at);
    // Counted before the words that follow it, so those of the first page carry 1.
    if (tag.rfind("<page", 0) == 0) ++page;
    if (tag.rfind("<word", 0) != 0) continue;
    const std::size_t close = html.find("</word>", end);
    words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                     Attribute(tag, "yMax"), Unescaped(html.substr(end + 1, close - end - 1))});
  }
  return words;
}

double PdfFile::InkOnPage(int page) const {
  const std::string number = std::to_string(page);
  // A plain (P5) grey map on standard output.
  const std::string pgm =
      CommandOutput("pdftoppm -gray -r 30 -f " + number + " -l " + number + " " + path_);
  std::istringstream in(pgm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more would lose pixels
  // whose value happens to be that of a space or line break.
  in.get();
  if (magic != "P5" || width <= 0 || height <= 0) return -1;
  const std::string pixels = pgm.substr(static_cast<std::size_t>(in.tellg()));
  std::size_t dark = 0;
  // Greys from 200 up are left out, so pale tints do not count as ink.
  for (unsigned char value : pixels) dark += value < 200;
  return static_cast<double>(dark) / static_cast<double>(pixels.size());
}

std::vector<std::string> TextPages(const std::string& text) {
  // One page is open from the start, so text without a form feed is one page. "a\fb\f" gives "a",
  // "b" and an empty third, which the check at the end drops; a blank page in the middle stays.
  std::vector<std::string> pages{""};
  for (char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else {
      pages.back() += c;
    }
  }
  if (pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
  return pages;
}

PagePicture PdfFile::Picture(int page) const {
  const std::string number = std::to_string(page);
  // A binary (P6) colour map on standard output.
  const std::string ppm = CommandOutput("pdftoppm -r 72 -aa no -aaVector no -f " + number +
                                        " -l " + number + " " + path_);
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  PagePicture picture;
  // Only a maximum of 255 means one byte per channel on the full scale, which At and CountOf rely
  // on.
  if (magic != "P6" || width <= 0 || height <= 0 || maximum != 255) return picture;
  const std::size_t start = static_cast<std::size_t>(in.tellg());
  // At indexes the pixels by width and height alone, so a map cut short must not be kept.
  if (ppm.size() - start < static_cast<std::size_t>(width) * height * 3) return picture;
  picture.width_ = width;
  picture.height_ = height;
  picture.pixels_ = ppm.substr(start);
  return picture;
}

Rgb PagePicture::At(double x, double y) const {
  const int column = static_cast<int>(x), row = static_cast<int>(y);
  if (column < 0 || row < 0 || column >= width_ || row >= height_) return {-1, -1, -1};
  // Three bytes per pixel: on a page 612 wide, column 2 of row 1 starts at (612 + 2) * 3 = 1842.
  // The casts below keep 255 from reading as -1 where char is signed.
  const std::size_t at = (static_cast<std::size_t>(row) * width_ + column) * 3;
  return {static_cast<unsigned char>(pixels_[at]), static_cast<unsigned char>(pixels_[at + 1]),
          static_cast<unsigned char>(pixels_[at + 2])};
}

int PagePicture::CountOf(const Rgb& colour, int tolerance, double x, double y, double width,
                         double height) const {
  int count = 0;
  // Both edges are cut to whole pixels and the far one is left out: x 10 and width 2.5 cover
  // columns 10 and 11.
  for (int row = static_cast<int>(y); row < static_cast<int>(y + height); ++row) {
    for (int column = static_cast<int>(x); column < static_cast<int>(x + width); ++column) {
      const Rgb pixel = At(column, row);
      if (std::abs(pixel.red - colour.red) <= tolerance &&
          std::abs(pixel.green - colour.green) <= tolerance &&
          std::abs(pixel.blue - colour.blue) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

int PagePicture::InkIn(double x, double y, double width, double height) const {
  const int area = static_cast<int>(width) * static_cast<int>(height);
  // Counts white exactly and takes the rest as ink; a point off the page reads as -1 and so is not
  // white.
  return area - CountOf({255, 255, 255}, 0, x, y, width, height);
}

std::vector<std::string> PdfFile::Fonts() const {
  std::istringstream lines(CommandOutput("pdffonts " + path_));
  std::vector<std::string> fonts;
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    if (++row > 2 && !line.empty()) fonts.push_back(line);  // past the heads and the rule
  }
  return fonts;
}

}  // namespace lexi::testing
