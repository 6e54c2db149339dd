#include "documents/page_layout.h"

#include <algorithm>
#include <cmath>

namespace lexi::documents {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kMarginMillimetres = 18.0;
constexpr double kHeadingPoints = 34.0;
constexpr double kFootPoints = 22.0;
constexpr double kLinePoints = 17.0;

// Fills pages one line at a time for one section after another.
class PageFiller {
 public:
  explicit PageFiller(int linesPerPage) : linesPerPage_(std::max(1, linesPerPage)) {}

  void BeginSection(const Section& section) {
    section_ = &section;
    if (section.startsPage) pageOpen_ = false;
    else if (pageOpen_)
      headShown_ = false;  // the head shows where the section begins
    if (pageOpen_ && !headShown_) PlaceHead();
  }

  void Place(const Block& block) {
    const int size = static_cast<int>(block.lines.size());
    if (size == 0) return;
    const int gap = bodyLinesOnPage_ > 0 ? section_->gapLines : 0;
    if (pageOpen_ && Room() < gap + size && bodyLinesOnPage_ > 0) pageOpen_ = false;
    if (pageOpen_ && bodyLinesOnPage_ > 0) {
      for (int i = 0; i < gap; ++i) pages_.back().lines.push_back(Line{});
    }
    for (const Line& line : block.lines) {
      if (!pageOpen_ || Room() == 0) OpenPage();
      pages_.back().lines.push_back(line);
      ++bodyLinesOnPage_;
    }
  }

  std::vector<Page> Finish(const std::vector<Section>& sections) {
    if (pages_.empty()) {
      pages_.emplace_back();
      if (!sections.empty()) pages_.back().lines = sections.front().head;
      pages_.back().lines.resize(std::min<std::size_t>(pages_.back().lines.size(),
                                                       static_cast<std::size_t>(linesPerPage_)));
    }
    return std::move(pages_);
  }

 private:
  int Room() const { return linesPerPage_ - static_cast<int>(pages_.back().lines.size()); }

  void OpenPage() {
    pages_.emplace_back();
    pageOpen_ = true;
    bodyLinesOnPage_ = 0;
    PlaceHead();
  }

  // The head only where a line of the body still fits below it.
  void PlaceHead() {
    headShown_ = true;
    const auto& head = section_->head;
    if (static_cast<int>(head.size()) >= Room()) return;
    pages_.back().lines.insert(pages_.back().lines.end(), head.begin(), head.end());
  }

  int linesPerPage_;
  const Section* section_ = nullptr;
  std::vector<Page> pages_;
  bool pageOpen_ = false;
  bool headShown_ = false;
  int bodyLinesOnPage_ = 0;
};

}  // namespace

PageGeometry GeometryForPaper(double widthPoints, double heightPoints) {
  return {widthPoints,    heightPoints, kMarginMillimetres * kPointsPerMillimetre,
          kHeadingPoints, kFootPoints,  kLinePoints};
}

int LinesPerPage(const PageGeometry& g) {
  const double body = g.height - 2 * g.margin - g.headingHeight - g.footHeight;
  return std::max(1, static_cast<int>(std::floor(body / g.lineHeight)));
}

std::vector<Page> LayOutPages(const std::vector<Section>& sections, int linesPerPage) {
  PageFiller filler(linesPerPage);
  for (const Section& section : sections) {
    filler.BeginSection(section);
    for (const Block& block : section.blocks) filler.Place(block);
  }
  return filler.Finish(sections);
}

std::string PageNumberText(int number, int count) {
  return std::to_string(number) + " / " + std::to_string(count);
}

}  // namespace lexi::documents
