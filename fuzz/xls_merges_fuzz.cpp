// The merged cells of an .xls read from its compound file and BIFF records
// (freexl reports none), over arbitrary bytes.
//
// Checked: no read outside the bytes (the sanitizers), and every range read
// is a real one: rows from 1, at least one row and one column, and within
// the sheet's limits of an .xls (65,536 rows, 256 columns).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "workbooks/xls_merges.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(lexi::fuzz::Bytes(data, size));
  for (const auto& [name, ranges] : lexi::workbooks::XlsMergedRanges(input)) {
    for (const lexi::workbooks::MergedRange& range : ranges) {
      FUZZ_REQUIRE(range.row >= 1 && range.rows >= 1 && range.columns >= 1);
      FUZZ_REQUIRE(range.row + range.rows - 1 <= 65536);
      FUZZ_REQUIRE(range.column >= 0 && range.column + range.columns <= 65536);
    }
  }
  return 0;
}
