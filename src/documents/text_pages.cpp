#include "documents/text_pages.h"

#include <algorithm>

#include "console/utf8.h"
#include "documents/page_layout.h"

namespace lexi::documents {

namespace {

constexpr int kNumberColumns = 4;  // "12." right-aligned, then a blank
constexpr int kHalf = kTextPageColumns / 2;
// The heading and foot of a page: title, rule, empty line; empty line, foot.
constexpr int kHeadingLines = 3;
constexpr int kFootLines = 2;

// UTF-8 texts counted in characters, not bytes.
int Characters(const std::string& text) { return static_cast<int>(utf8::CharacterCount(text)); }

// The first `columns` characters of `text`.
std::string Cut(const std::string& text, int columns) {
  if (columns <= 0) return {};
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!utf8::IsContinuation(static_cast<unsigned char>(text[i])) && count++ == columns) {
      return text.substr(0, i);
    }
  }
  return text;
}

// `text` in a column of `width` characters, blanks after it.
std::string Padded(const std::string& text, int width) {
  width = std::max(width, 0);
  std::string cut = Cut(text, width);
  cut.append(static_cast<std::size_t>(width - Characters(cut)), ' ');
  return cut;
}

std::string RightAligned(const std::string& text, int width) {
  width = std::max(width, 0);
  std::string cut = Cut(text, width);
  return std::string(static_cast<std::size_t>(width - Characters(cut)), ' ') + cut;
}

const std::string& Cell(const Line& line, std::size_t i) {
  static const std::string kEmpty;
  return i < line.cells.size() ? line.cells[i] : kEmpty;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Underline(int width) {
  return std::string(static_cast<std::size_t>(std::max(width, 0)), '_');
}

// A fold-over row: the text asked, a line to write on, the answer beyond
// the fold (":").
constexpr int kFoldAsked = 26;
constexpr int kFoldWrite = 22;
std::string FoldRow(const std::string& number, const std::string& asked,
                    const std::string& write, const std::string& answer) {
  const int answerColumns = kTextPageColumns - kNumberColumns - kFoldAsked - kFoldWrite - 3;
  return Trimmed(number + Padded(asked, kFoldAsked) + Padded(write, kFoldWrite) + " : " +
                 Cut(answer, answerColumns));
}

constexpr int kOptionColumns = kHalf - kNumberColumns;

// Whether the two texts of an options line or a table row fit side by
// side, the first with a blank after it; a line of one text always does.
bool FitsSideBySide(const Line& line) {
  if (line.cells.size() < 2) return true;
  const int first = line.kind == LineKind::kOptions ? kOptionColumns : kHalf;
  return Characters(line.cells[0]) < first && Characters(line.cells[1]) <= kHalf;
}

// The lines a line takes on a text page: two texts that do not fit side
// by side (two long options, two long answers of the key) go one a line.
std::vector<Line> TextLines(const Line& line) {
  if ((line.kind != LineKind::kOptions && line.kind != LineKind::kPair) || FitsSideBySide(line)) {
    return {line};
  }
  std::vector<Line> lines;
  for (const std::string& cell : line.cells) lines.push_back(Line{line.kind, {cell}});
  return lines;
}

std::vector<Line> TextLines(const std::vector<Line>& lines) {
  std::vector<Line> split;
  for (const Line& line : lines) {
    for (Line& part : TextLines(line)) split.push_back(std::move(part));
  }
  return split;
}

// The document's sections with every line as text pages show it.
std::vector<Section> TextSections(const std::vector<Section>& sections) {
  std::vector<Section> text = sections;
  for (Section& section : text) {
    section.head = TextLines(section.head);
    for (Block& block : section.blocks) block.lines = TextLines(block.lines);
  }
  return text;
}

}  // namespace

std::string LineAsText(const Line& line) {
  const std::string number = RightAligned(Cell(line, 0), kNumberColumns - 1) + " ";
  const int textColumns = kOptionColumns;
  const bool alone = line.cells.size() < 2;
  switch (line.kind) {
    case LineKind::kBlank: return {};
    case LineKind::kHeading: return Cut(Cell(line, 0), kTextPageColumns);
    case LineKind::kColumnHeads:
      if (line.cells.size() == 3) {
        return FoldRow(std::string(kNumberColumns, ' '), Cell(line, 0), Cell(line, 1),
                       Cell(line, 2));
      }
      [[fallthrough]];
    case LineKind::kPair:
      if (alone) return Cut(Cell(line, 0), kTextPageColumns);
      return Trimmed(Padded(Cell(line, 0), kHalf) + Cut(Cell(line, 1), kHalf));
    case LineKind::kQuestion:
      return Trimmed(number + Cut(Cell(line, 1), kTextPageColumns - kNumberColumns));
    case LineKind::kTypedQuestion:
      return number + Padded(Cell(line, 1), textColumns) + Underline(kHalf);
    case LineKind::kOptions:
      if (alone) {
        return std::string(kNumberColumns, ' ') +
               Cut(Cell(line, 0), kTextPageColumns - kNumberColumns);
      }
      return Trimmed(std::string(kNumberColumns, ' ') + Padded(Cell(line, 0), textColumns) +
                     Cut(Cell(line, 1), kHalf));
    case LineKind::kNameDate: {
      constexpr int kLabelColumns = 12;
      const std::string name = Cut(Cell(line, 0), kLabelColumns) + " ";
      const std::string date = Cut(Cell(line, 1), kLabelColumns) + " ";
      return name + Underline(kHalf - 2 - Characters(name)) + "  " + date +
             Underline(kHalf - Characters(date));
    }
    case LineKind::kMatchRow:
      return Trimmed(number + Padded(Cell(line, 1), textColumns - 5) + "[__] " +
                     Cut(Cell(line, 3), kHalf));
    case LineKind::kFoldRow:
      return FoldRow(number, Cell(line, 1), Underline(kFoldWrite - 2), Cell(line, 2));
    case LineKind::kScoreBox: {
      const std::string box = "[ " + Cut(Cell(line, 0), 20) + " ______ " + Cut(Cell(line, 1), 12) + " ]";
      return RightAligned(box, kTextPageColumns);
    }
  }
  return {};
}

std::vector<std::vector<std::string>> TextPages(const Document& document, int linesPerPage) {
  const std::vector<Page> pages =
      LayOutPages(TextSections(document.sections), linesPerPage - kHeadingLines - kFootLines);
  const int count = static_cast<int>(pages.size());
  const int titleColumns = kTextPageColumns - 1 - Characters(document.date);
  std::vector<std::vector<std::string>> text;
  for (int number = 1; number <= count; ++number) {
    const Page& page = pages[static_cast<std::size_t>(number - 1)];
    std::vector<std::string>& lines = text.emplace_back();
    if (page.number == 0) continue;  // the blank back of a page
    lines.push_back(Padded(document.title, titleColumns) + " " + document.date);
    lines.push_back(std::string(kTextPageColumns, '='));
    lines.emplace_back();
    for (const Line& line : page.lines) {
      lines.push_back(LineAsText(line));
    }
    lines.emplace_back();
    const std::string pageNumber = PageNumberText(page.number, page.count);
    lines.push_back(Trimmed(Padded(document.footerNote, kHalf - 3) + pageNumber));
  }
  return text;
}

}  // namespace lexi::documents
