// Reading PRINTER.DTA over arbitrary bytes: the reading never fails, leaves
// no file open, takes one digit as its code, and the printer type it sets
// always gives one of the known set-up and ending sequences.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "print_screens/printer_output.h"
#include "start/start_up.h"

namespace {

constexpr int kUnchanged = 1;

// A file opening with one digit and then a field end holds that code.
bool IsDigitCode(std::string_view bytes) {
  if (bytes.empty() || bytes[0] < '0' || bytes[0] > '9') return false;
  return bytes.size() == 1 || bytes[1] == ',' || bytes[1] == '\r' || bytes[1] == '\n' ||
         bytes[1] == '\x1a';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::FuzzProgram rig("PRINTER.DTA", bytes);
  Program& p = rig.program;
  p.shell.PrinterType = kUnchanged;

  ReadPrinterSettings(p);  // must not throw: a bad file is no failure
  const int type = p.shell.PrinterType;
  FUZZ_REQUIRE(!p.files.AnyOpen());
  if (IsDigitCode(bytes)) FUZZ_REQUIRE(type == bytes[0] - '0');
  // An empty file (or one that ends at once) has no field to read.
  if (bytes.empty() || bytes[0] == '\x1a') FUZZ_REQUIRE(type == kUnchanged);

  // Whatever the code, a print job opens and ends with one of the sequences
  // of the three kinds of printer, or with none at all.
  PrintJobOpening(p);
  p.printer.SendRaw("x");
  PrintJobEnding(p);
  const std::string& job = rig.printer.lastJob;
  FUZZ_REQUIRE(rig.printer.jobs == 1);
  FUZZ_REQUIRE(job ==
                   "\x1b"
                   "6\r\nx\r\n\r\n\r\n\r\n\r\n\r\n" ||
               job == "\x1b(10U\r\nx\f\r\n" || job == "x");
  const bool ibm = type < 4;
  FUZZ_REQUIRE(ibm == (job[0] == '\x1b' && job[1] == '6'));
  return 0;
}
