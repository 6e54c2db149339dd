#pragma once
// The reader of each kind of workbook (OpenWorkbook picks one).

#include <memory>
#include <string_view>

#include "workbooks/workbook.h"

namespace lexi::workbooks {

std::unique_ptr<WorkbookReader> OpenXlsx(std::string_view bytes);
std::unique_ptr<WorkbookReader> OpenOds(std::string_view bytes);
std::unique_ptr<WorkbookReader> OpenXls(std::string_view bytes);

}  // namespace lexi::workbooks
