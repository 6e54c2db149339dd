/*
 * Reads tab-separated text in one forward pass. Rows calls Row until the text is used up, Row
 * calls Plain or Quoted for each field, and all share the position at_ and the line number line_.
 * The text must outlive the reader, while the rows own their strings. A malformed quoted field
 * ends the whole reading with MalformedTable.
 */
#include "import/tab_table.h"

#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

class TabReader {
 public:
  explicit TabReader(std::string_view text) : text_(text) {}

  std::vector<TableRow> Rows() {
    std::vector<TableRow> rows;
    while (at_ < text_.size()) {
      TableRow row = Row();
      bool blank = true;
      for (const std::string& field : row.fields) {
        if (field.find_first_not_of(' ') != std::string::npos) blank = false;
      }
      if (!blank) rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  // A lone CR inside a line is ordinary text; it ends the line only before LF or at the end of the
  // text.
  bool AtLineEnd() const {
    return at_ >= text_.size() || text_[at_] == '\n' ||
           (text_[at_] == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n'));
  }

  void SkipLineEnd() {
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    ++line_;
  }

  TableRow Row() {
    // The line is taken first, as Quoted may move line_ on.
    TableRow row{line_, {}};
    for (;;) {
      row.fields.push_back(at_ < text_.size() && text_[at_] == '"' ? Quoted() : Plain());
      if (AtLineEnd()) break;
      // Plain and Quoted stop only at a tab or a line end. If the text ends right after this tab,
      // Plain still adds an empty last field.
      ++at_;  // the tab
    }
    SkipLineEnd();
    return row;
  }

  std::string Plain() {
    const std::size_t start = at_;
    while (!AtLineEnd() && text_[at_] != '\t') ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  std::string Quoted() {
    const int startLine = line_;
    std::string field;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        throw MalformedTable(startLine, Tr("a quoted text without its closing quote"));
      }
      const char c = text_[at_++];
      // c is already passed, so text_[at_] is the character after it: in """" the middle pair
      // gives one quote and the fourth closes.
      if (c == '"' && at_ < text_.size() && text_[at_] == '"') {
        field.push_back('"');
        ++at_;
      } else if (c == '"') {
        break;
      } else {
        if (c == '\n') ++line_;
        field.push_back(c);
      }
    }
    if (!AtLineEnd() && text_[at_] != '\t') {
      throw MalformedTable(line_, Tr("text after a closing quote: a text holding double quotes "
                                     "is written in quotes with each of its quotes doubled "
                                     "(\"say \"\"hi\"\"\")"));
    }
    return field;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<TableRow> ReadTabbed(std::string_view text) { return TabReader(text).Rows(); }

}  // namespace lexi::cli
