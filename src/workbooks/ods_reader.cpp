// .ods: a zip whose content.xml holds every sheet as <table:table>, rows
// and cells repeated by attribute rather than written out, the text of a
// cell as its paragraphs (<text:p>) as the sheet shows them.
#include <algorithm>
#include <cstdlib>

#include "cli/app/translation.h"
#include "workbooks/sheet_grid.h"
#include "workbooks/workbook_readers.h"
#include "workbooks/xml_tree.h"
#include "workbooks/zip_archive.h"

namespace lexi::workbooks {

namespace {

int Count(const XmlNode* node, std::string_view attribute) {
  const std::optional<std::string> text = Attribute(node, attribute);
  if (!text) return 1;
  const long count = std::strtol(text->c_str(), nullptr, 10);
  return count < 1 ? 1 : static_cast<int>(std::min<long>(count, kMostRows));
}

// A paragraph's text: runs joined, <text:s text:c="N"/> as N blanks, tabs
// and line breaks as themselves; notes (<office:annotation>) left out.
void AppendParagraph(const XmlNode* node, std::string& text) {
  for (XmlNode* child : AllChildren(node)) {
    if (IsText(child)) {
      text += NodeText(child);
    } else if (IsElement(child, "s")) {
      text.append(static_cast<std::size_t>(std::min(Count(child, "c"), 1000)), ' ');
    } else if (IsElement(child, "tab")) {
      text += '\t';
    } else if (IsElement(child, "line-break")) {
      text += '\n';
    } else if (!IsElement(child, "annotation")) {
      AppendParagraph(child, text);
    }
  }
}

std::string CellText(const XmlNode* cell) {
  std::string text;
  bool first = true;
  for (XmlNode* paragraph : Children(cell)) {
    if (!IsElement(paragraph, "p")) continue;
    if (!first) text += '\n';
    AppendParagraph(paragraph, text);
    first = false;
  }
  return text;
}

// The rows of a table, also inside header rows and row groups.
void CollectRows(const XmlNode* node, std::vector<XmlNode*>& rows) {
  for (XmlNode* child : Children(node)) {
    if (IsElement(child, "table-row")) {
      rows.push_back(child);
    } else if (IsElement(child, "table-header-rows") || IsElement(child, "table-row-group") ||
               IsElement(child, "table-rows")) {
      CollectRows(child, rows);
    }
  }
}

// Whether a row holds any text (an empty row may be repeated a million times
// to the sheet's end, and is never written out).
bool HoldsText(const XmlNode* row) {
  for (XmlNode* cell : Children(row)) {
    if (!CellText(cell).empty()) return true;
  }
  return false;
}

void ReadRow(const XmlNode* row, int number, SheetGrid& grid) {
  int column = 0;
  for (XmlNode* cell : Children(row)) {
    const bool covered = IsElement(cell, "covered-table-cell");
    if (!covered && !IsElement(cell, "table-cell")) continue;
    const int repeated = std::min(Count(cell, "number-columns-repeated"), kMostColumns);
    const std::string text = covered ? std::string() : CellText(cell);
    for (int i = 0; i < repeated && column < kMostColumns; ++i, ++column) {
      if (text.empty()) continue;
      grid.Set(number, column, text);
      grid.Merge(number, column, Count(cell, "number-rows-spanned"),
                 Count(cell, "number-columns-spanned"));
    }
  }
}

class OdsReader : public WorkbookReader {
 public:
  explicit OdsReader(std::string_view bytes) : zip_(bytes) {
    std::optional<std::string> content = zip_.Read("content.xml");
    if (!content) throw WorkbookError(cli::Format(cli::Tr("%s is missing"), "content.xml"));
    content_ = std::move(*content);
    tree_ = std::make_unique<XmlTree>(content_, "content.xml");
    tables_ = Descendants(tree_->Root(), "table");
    if (tables_.empty()) throw WorkbookError(cli::Tr("a workbook without sheets"));
  }

  std::vector<std::string> SheetNames() const override {
    std::vector<std::string> names;
    for (const XmlNode* table : tables_) names.push_back(Attribute(table, "name").value_or(""));
    return names;
  }

  SheetTable Sheet(std::size_t index) override {
    std::vector<XmlNode*> rows;
    CollectRows(tables_.at(index), rows);
    SheetGrid grid;
    int number = 1;
    for (const XmlNode* row : rows) {
      const int repeated = Count(row, "number-rows-repeated");
      if (HoldsText(row)) {
        for (int i = 0; i < repeated && number + i <= kMostRows; ++i)
          ReadRow(row, number + i, grid);
      }
      number = std::min(number + repeated, kMostRows + 1);
    }
    return grid.Table();
  }

 private:
  ZipArchive zip_;
  std::string content_;
  std::unique_ptr<XmlTree> tree_;
  std::vector<XmlNode*> tables_;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenOds(std::string_view bytes) {
  return std::make_unique<OdsReader>(bytes);
}

}  // namespace lexi::workbooks
