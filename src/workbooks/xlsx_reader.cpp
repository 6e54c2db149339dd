// .xlsx: a zip of XML members. xl/workbook.xml names the sheets and their
// relationship ids, xl/_rels/workbook.xml.rels says which member each is,
// xl/sharedStrings.xml holds the texts most cells point to.
#include <map>

#include "cli/app/translation.h"
#include "workbooks/sheet_grid.h"
#include "workbooks/workbook_readers.h"
#include "workbooks/xml_tree.h"
#include "workbooks/zip_archive.h"

namespace lexi::workbooks {

namespace {

// The text of a shared or inline string: its <t> runs joined, the
// phonetic guides (<rPh>) left out.
std::string RichText(const XmlNode* node) {
  // Only t and r children add text, which is how the phonetic guides drop out. A run r holds its
  // own t, hence the recursion: runs "ab" and "cd" give "abcd".
  std::string text;
  for (XmlNode* child : Children(node)) {
    if (IsElement(child, "t")) {
      text += TextOf(child);
    } else if (IsElement(child, "r")) {
      text += RichText(child);
    }
  }
  return text;
}

// Turns a relationship's target into a member name of the zip. A leading slash counts from the
// package root, otherwise the target is relative to xl/: both /xl/worksheets/sheet1.xml and
// worksheets/sheet1.xml give xl/worksheets/sheet1.xml.
std::string MemberOf(const std::string& target) {
  if (target.starts_with("/")) return target.substr(1);
  return "xl/" + target;
}

// Construction reads the sheet list and the shared texts once; a sheet's own XML is read and
// parsed at each call of Sheet, which needs both lists in place.
class XlsxReader : public WorkbookReader {
 public:
  explicit XlsxReader(std::string_view bytes) : zip_(bytes) {
    ReadSheetList();
    ReadSharedStrings();
  }

  std::vector<std::string> SheetNames() const override {
    std::vector<std::string> names;
    for (const auto& sheet : sheets_) names.push_back(sheet.name);
    return names;
  }

  SheetTable Sheet(std::size_t index) override {
    // An index past the last sheet throws std::out_of_range, not WorkbookError.
    const std::string& member = sheets_.at(index).member;
    const std::optional<std::string> text = zip_.Read(member);
    if (!text) throw WorkbookError(cli::Format(cli::Tr("%s is missing"), member.c_str()));
    const XmlTree tree(*text, member);
    SheetGrid grid;
    // A sheet without this element is no error: its grid simply gets no cells.
    if (XmlNode* data = Child(tree.Root(), "sheetData")) ReadRows(data, grid);
    if (XmlNode* merges = Child(tree.Root(), "mergeCells")) ReadMerges(merges, grid);
    return grid.Table();
  }

 private:
  struct SheetEntry {
    std::string name;
    std::string member;
  };

  std::string Required(const std::string& member) const {
    std::optional<std::string> text = zip_.Read(member);
    if (!text) throw WorkbookError(cli::Format(cli::Tr("%s is missing"), member.c_str()));
    return *text;
  }

  void ReadSheetList() {
    std::map<std::string, std::string> targets;
    // The relationships are optional: without them targets stays empty and each sheet falls back
    // to a name made from its position.
    if (std::optional<std::string> rels = zip_.Read("xl/_rels/workbook.xml.rels")) {
      const XmlTree tree(*rels, "xl/_rels/workbook.xml.rels");
      for (XmlNode* relation : Descendants(tree.Root(), "Relationship")) {
        targets[Attribute(relation, "Id").value_or("")] =
            Attribute(relation, "Target").value_or("");
      }
    }
    const XmlTree tree(Required("xl/workbook.xml"), "xl/workbook.xml");
    // Counts every sheet, also those with a target, so that a third sheet without one becomes
    // xl/worksheets/sheet3.xml even if the first two were found by id.
    int position = 0;
    for (XmlNode* sheet : Descendants(tree.Root(), "sheet")) {
      ++position;
      // Attribute compares names without their prefix, so "id" finds r:id; sheetId is a different
      // name and does not match.
      const auto target = targets.find(Attribute(sheet, "id").value_or(""));
      const std::string member = target != targets.end()
                                     ? MemberOf(target->second)
                                     : "xl/worksheets/sheet" + std::to_string(position) + ".xml";
      sheets_.push_back({Attribute(sheet, "name").value_or(""), member});
    }
    if (sheets_.empty()) throw WorkbookError(cli::Tr("a workbook without sheets"));
  }

  void ReadSharedStrings() {
    const std::optional<std::string> text = zip_.Read("xl/sharedStrings.xml");
    // A workbook may have no shared texts, for instance when its cells hold numbers or inline
    // strings.
    if (!text) return;
    const XmlTree tree(*text, "xl/sharedStrings.xml");
    for (XmlNode* item : Children(tree.Root())) {
      // An item with no text is still added as an empty string, since cells refer to items by
      // position and skipping one would shift those after it.
      if (IsElement(item, "si")) shared_.push_back(RichText(item));
    }
  }

  // The cell's type decides how its value is read; a cell without one counts as "n", a number.
  // Types not handled by name, numbers included, return the value as the file stores it, with no
  // number format applied.
  std::string CellText(const XmlNode* cell) const {
    const std::string type = Attribute(cell, "t").value_or("n");
    if (type == "inlineStr") {
      const XmlNode* inlineText = Child(cell, "is");
      return inlineText != nullptr ? RichText(inlineText) : std::string();
    }
    const XmlNode* value = Child(cell, "v");
    if (value == nullptr) return {};
    const std::string text = TextOf(value);
    if (type == "s") {
      const unsigned long index = std::strtoul(text.c_str(), nullptr, 10);
      // The value is a position from 0, so "2" means the third shared text. A position past the
      // end gives an empty cell rather than an error.
      return index < shared_.size() ? shared_[index] : std::string();
    }
    if (type == "b") return text == "1" ? "TRUE" : "FALSE";
    return text;
  }

  void ReadRows(const XmlNode* data, SheetGrid& grid) const {
    int rowNumber = 0;
    for (XmlNode* row : Children(data)) {
      if (!IsElement(row, "row")) continue;
      const std::optional<std::string> r = Attribute(row, "r");
      // A row without a number follows the one before it: after row 5 comes 6, and the first is 1.
      rowNumber = r ? std::atoi(r->c_str()) : rowNumber + 1;
      // Starts before column 0, so that a first cell without a reference lands in column 0.
      int column = -1;
      for (XmlNode* cell : Children(row)) {
        if (!IsElement(cell, "c")) continue;
        int referencedRow = 0;
        const std::optional<std::string> reference = Attribute(cell, "r");
        // A cell without a usable reference goes one column right of the previous cell. The row in
        // a reference is ignored in favour of the enclosing row's number.
        if (!reference || !CellReference(*reference, column, referencedRow)) ++column;
        grid.Set(rowNumber, column, CellText(cell));
      }
    }
  }

  // Turns corner references into a start and a size, both ends included: B2:D5 becomes row 2,
  // column 1, with 5 - 2 + 1 = 4 rows and 3 - 1 + 1 = 3 columns. An entry without a colon or with
  // an unreadable corner is skipped, and the rest still apply.
  static void ReadMerges(const XmlNode* merges, SheetGrid& grid) {
    for (XmlNode* merge : Children(merges)) {
      const std::string reference = Attribute(merge, "ref").value_or("");
      const std::size_t colon = reference.find(':');
      int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
      if (colon == std::string::npos ||
          !CellReference(std::string_view(reference).substr(0, colon), firstColumn, firstRow) ||
          !CellReference(std::string_view(reference).substr(colon + 1), lastColumn, lastRow)) {
        continue;
      }
      grid.Merge(firstRow, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1);
    }
  }

  ZipArchive zip_;
  std::vector<SheetEntry> sheets_;
  std::vector<std::string> shared_;
};

}  // namespace

// The lists are read during construction, so a missing xl/workbook.xml or an empty sheet list
// throws here, before any sheet is asked for.
std::unique_ptr<WorkbookReader> OpenXlsx(std::string_view bytes) {
  return std::make_unique<XlsxReader>(bytes);
}

}  // namespace lexi::workbooks
