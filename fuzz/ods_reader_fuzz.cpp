// The ods workbook reader over arbitrary bytes: every sheet of what opens
// is read. Checked: only WorkbookError escapes; rows come in rising order,
// numbered from 1, within the limits.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lexi::fuzz::ReadEveryWorkbookSheet(lexi::fuzz::Bytes(data, size),
                                     lexi::workbooks::WorkbookKind::Ods);
  return 0;
}
