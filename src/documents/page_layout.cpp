#include "documents/page_layout.h"

#include <algorithm>

#include "console/whole_numbers.h"

namespace lexi::documents {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Slack for rounding, so that heights that add up to the body's exactly
// still fit.
constexpr double kSlack = 1e-6;

struct SizeMeasures {
  double marginMillimetres;
  double heading;
  double foot;
  double line;
  double gap;
};

constexpr SizeMeasures kRegular{15, 28, 18, 14, 5.5};
constexpr SizeMeasures kLarge{18, 36, 24, 22, 9};

// The pages, and for each the blocks that begin on it.
struct Filled {
  std::vector<Page> pages;
  std::vector<int> blocksBegun;
  std::vector<int> sectionPages;  // for each section, the pages its blocks begin on
  bool lightLastPage = false;     // a section ends on a page of one or two of its blocks
};

// Fills pages one line at a time for one section after another.
class PageFiller {
 public:
  // `pagesOfSections`, when given, is the pages each section is to take:
  // each of its pages then holds its share of the blocks still to place.
  PageFiller(const PageRoom& room, double bodyHeight, bool closeGaps,
             const std::vector<int>* pagesOfSections)
      : room_(room), bodyHeight_(bodyHeight), closeGaps_(closeGaps), shares_(pagesOfSections) {}

  void BeginSection(const Section& section) {
    EndSection();
    section_ = &section;
    heightLeft_ = 0;
    for (const Block& block : section.blocks) heightLeft_ += BlockHeight(block) + Gap();
    pagesLeft_ =
        shares_ != nullptr && sectionIndex_ < shares_->size() ? (*shares_)[sectionIndex_] : 0;
    ++sectionIndex_;
    share_ = 0;
    twoColumns_ = room_.sideBySide && section.sideBySide;
    if (section.numberedApart) newNumbering_ = true;
    if (section.startsPage || section.startsOddPage || section.numberedApart) pageOpen_ = false;
    oddPage_ = section.startsOddPage;
    if (pageOpen_) {
      // The section goes on below everything on the page.
      column_ = 0;
      columnTop_ = pageBottom_;
      y_ = pageBottom_;
      bodyInColumn_ = 0;
      PlaceHead();
    }
    blocksOfSection_ = 0;
    blocksOnLastPage_ = 0;
  }

  void Place(const Block& block) {
    if (block.lines.empty()) return;
    const double height = BlockHeight(block);
    const int gapLines = closeGaps_ ? 0 : section_->gapLines;
    const Line blank{};
    const double gap = Gap();
    // The page's share is taken once the block would end more than half
    // past it.
    const bool shareTaken = share_ > 0 && blocksOnLastPage_ > 0 &&
                            y_ - shareStart_ + gap + height / 2 > share_ + kSlack;
    if (pageOpen_ && bodyInColumn_ > 0 && (shareTaken || Room() + kSlack < gap + height)) {
      NextColumn();
    }
    if (pageOpen_ && bodyInColumn_ > 0) {
      for (int i = 0; i < gapLines; ++i) Put(blank);
    }
    bool first = true;
    for (const Line& line : block.lines) {
      if (!pageOpen_ || (bodyInColumn_ > 0 && Room() + kSlack < Height(line))) NextColumn();
      if (first) {
        if (blocksOnLastPage_ == 0) {
          ++sectionPages_;
          TakeShare();
        }
        ++filled_.blocksBegun.back();
        ++blocksOfSection_;
        ++blocksOnLastPage_;
        first = false;
      }
      Put(line);
      ++bodyInColumn_;
    }
    heightLeft_ -= height + gap;
  }

  Filled Finish(const std::vector<Section>& sections) {
    EndSection();
    if (filled_.pages.empty()) {
      Page& page = filled_.pages.emplace_back();
      filled_.blocksBegun.push_back(0);
      groups_.push_back(0);
      double top = 0;
      if (!sections.empty()) {
        for (const Line& line : sections.front().head) {
          if (top + Height(line) > bodyHeight_ + kSlack) break;
          page.lines.push_back(line);
          page.places.push_back({1, 0, top});
          top += Height(line);
        }
      }
    }
    Number();
    return std::move(filled_);
  }

 private:
  double Height(const Line& line) const { return room_.lineHeight(line); }
  double Room() const { return bodyHeight_ - y_; }

  void EndSection() {
    if (section_ == nullptr) return;
    if (blocksOfSection_ > 2 && blocksOnLastPage_ > 0 && blocksOnLastPage_ <= 2) {
      filled_.lightLastPage = true;
    }
    filled_.sectionPages.push_back(sectionPages_);
    sectionPages_ = 0;
  }

  double BlockHeight(const Block& block) const {
    double height = 0;
    for (const Line& line : block.lines) height += Height(line);
    return height;
  }
  double Gap() const { return (closeGaps_ ? 0 : section_->gapLines) * Height(Line{}); }

  // The height of this page's blocks: what is left shared among the pages
  // left.
  void TakeShare() {
    if (pagesLeft_ <= 0 || twoColumns_) return;
    share_ = heightLeft_ / pagesLeft_;
    shareStart_ = y_;
    --pagesLeft_;
  }

  void Put(const Line& line) {
    filled_.pages.back().lines.push_back(line);
    filled_.pages.back().places.push_back({twoColumns_ ? 2 : 1, column_, y_});
    y_ += Height(line);
    pageBottom_ = std::max(pageBottom_, y_);
  }

  void NextColumn() {
    if (pageOpen_ && twoColumns_ && column_ == 0) {
      column_ = 1;
      y_ = columnTop_;
      bodyInColumn_ = 0;
      PlaceHead();
      return;
    }
    OpenPage();
  }

  void OpenPage() {
    if (oddPage_ && filled_.pages.size() % 2 == 1) {
      filled_.pages.emplace_back();  // the blank back of the page before
      filled_.blocksBegun.push_back(0);
      groups_.push_back(-1);
    }
    oddPage_ = false;
    if (newNumbering_ && !filled_.pages.empty()) ++group_;
    newNumbering_ = false;
    filled_.pages.emplace_back();
    filled_.blocksBegun.push_back(0);
    groups_.push_back(group_);
    pageOpen_ = true;
    column_ = 0;
    columnTop_ = y_ = pageBottom_ = 0;
    bodyInColumn_ = 0;
    blocksOnLastPage_ = 0;
    PlaceHead();
  }

  // The head only where a line of the body still fits below it.
  void PlaceHead() {
    double height = 0;
    for (const Line& line : section_->head) height += Height(line);
    if (section_->head.empty() || height + room_.lineHeight(Line{}) > Room() + kSlack) return;
    for (const Line& line : section_->head) Put(line);
  }

  // Each page's number within its group of pages numbered together.
  void Number() {
    for (std::size_t i = 0; i < filled_.pages.size(); ++i) {
      if (groups_[i] < 0) continue;
      int number = 0, count = 0;
      for (std::size_t j = 0; j < filled_.pages.size(); ++j) {
        if (groups_[j] != groups_[i]) continue;
        ++count;
        if (j <= i) ++number;
      }
      filled_.pages[i].number = number;
      filled_.pages[i].count = count;
    }
  }

  const PageRoom& room_;
  double bodyHeight_;
  bool closeGaps_;
  const std::vector<int>* shares_;
  std::size_t sectionIndex_ = 0;
  double heightLeft_ = 0;
  int pagesLeft_ = 0;
  double share_ = 0;
  double shareStart_ = 0;
  int sectionPages_ = 0;
  const Section* section_ = nullptr;
  Filled filled_;
  std::vector<int> groups_;  // each page's numbering group; -1 for a blank page
  int group_ = 0;
  bool newNumbering_ = false;
  bool oddPage_ = false;
  bool twoColumns_ = false;
  bool pageOpen_ = false;
  int column_ = 0;
  double columnTop_ = 0;
  double y_ = 0;
  double pageBottom_ = 0;
  int bodyInColumn_ = 0;
  int blocksOfSection_ = 0;
  int blocksOnLastPage_ = 0;
};

Filled Fill(const std::vector<Section>& sections, const PageRoom& room, bool closeGaps,
            const std::vector<int>* pagesOfSections = nullptr) {
  PageFiller filler(room, room.bodyHeight, closeGaps, pagesOfSections);
  for (const Section& section : sections) {
    filler.BeginSection(section);
    for (const Block& block : section.blocks) filler.Place(block);
  }
  return filler.Finish(sections);
}

SizeMeasures Measures(TypeSize size) { return size == TypeSize::kLarge ? kLarge : kRegular; }

}  // namespace

PageGeometry GeometryForPaper(double widthPoints, double heightPoints, TypeSize size) {
  const SizeMeasures m = Measures(size);
  return {widthPoints, heightPoints, m.marginMillimetres * kPointsPerMillimetre, m.heading, m.foot,
          m.line,      m.gap};
}

double BodyHeight(const PageGeometry& g) {
  return std::max(g.lineHeight, g.height - 2 * g.margin - g.headingHeight - g.footHeight);
}

int LinesPerPage(const PageGeometry& g) {
  return std::max(1, static_cast<int>(FloorOf(BodyHeight(g) / g.lineHeight + kSlack)));
}

std::vector<Page> LayOutPages(const std::vector<Section>& sections, const PageRoom& room) {
  Filled full = Fill(sections, room, false);
  if (!room.balance || full.pages.size() <= 1) return std::move(full.pages);
  if (full.lightLastPage) {
    Filled closed = Fill(sections, room, true);
    if (closed.pages.size() < full.pages.size() && !closed.lightLastPage) {
      Filled even = Fill(sections, room, true, &closed.sectionPages);
      return std::move(even.pages.size() <= closed.pages.size() ? even.pages : closed.pages);
    }
  }
  // The same pages, each holding its share of the blocks; the full fill
  // where sharing would take more pages (blocks of very unequal heights).
  Filled even = Fill(sections, room, false, &full.sectionPages);
  if (even.pages.size() > full.pages.size()) return std::move(full.pages);
  return std::move(even.pages);
}

std::vector<Page> LayOutPages(const std::vector<Section>& sections, int linesPerPage) {
  PageRoom room;
  room.bodyHeight = std::max(1, linesPerPage);
  room.lineHeight = [](const Line&) { return 1.0; };
  return LayOutPages(sections, room);
}

std::string PageNumberText(int number, int count) {
  return std::to_string(number) + " / " + std::to_string(count);
}

}  // namespace lexi::documents
