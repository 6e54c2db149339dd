// The ods workbook reader over arbitrary bytes: every sheet of what opens
// is read. Checked: only WorkbookError escapes; rows come in rising order,
// numbered from 1, within the limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "workbooks/sheet_grid.h"
#include "workbooks/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lexi::workbooks;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto reader = OpenWorkbook(bytes, WorkbookKind::Ods);
    const std::size_t sheets = reader->SheetNames().size();
    for (std::size_t i = 0; i < sheets; ++i) {
      const SheetTable table = reader->Sheet(i);
      int last = 0;
      for (const SheetRow& row : table.rows) {
        if (row.number <= last || row.number > kMostRows) std::abort();
        if (row.cells.empty() || row.cells.size() > static_cast<std::size_t>(kMostColumns)) {
          std::abort();
        }
        last = row.number;
      }
    }
  } catch (const WorkbookError&) {
  }
  return 0;
}
