#pragma once
// What lexivanta-books does with each request (workbooks/book_messages.h):
// the bytes loaded once, the workbook opened when its sheets' names are
// asked for and kept open for its sheets, a package read, a workbook made.

#include <memory>
#include <string>
#include <string_view>

#include "workbooks/workbook.h"

namespace lexi::workbooks {

class BookService {
 public:
  // The encoded answer to the encoded request; a failure for bytes that
  // are no request, or a sheet asked for before the names.
  std::string Answer(std::string_view message);

 private:
  std::string bytes_;
  std::unique_ptr<WorkbookReader> reader_;
};

}  // namespace lexi::workbooks
