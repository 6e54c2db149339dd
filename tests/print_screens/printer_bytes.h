#pragma once
// The bytes a printout begins and ends with for each printer type, and the
// settings files that give those types, for the printout tests.

#include <string>
#include <vector>

namespace lexi::testing {

inline const std::string kIbmSetUp =
    "\x1b"
    "6\r\n";
inline const std::string kLaserSetUp = "\x1b(10U\r\n";
inline const std::string kSixEmptyLines = "\r\n\r\n\r\n\r\n\r\n\r\n";
inline const std::string kFormFeed = "\f\r\n";

inline std::string Dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }
// A text of 32 characters, the longest a pair can hold.
inline const std::string kThirtyTwo = "abcdefghijklmnopqrstuvwxyzabcdef";

struct PrinterTypeBytes {
  const char* settings;  // PRINTER.DTA; nullptr: no file (type 1)
  std::string opening;
  bool plain;  // Spanish texts in plain letters
  std::string ending;
};

// Every kind of type: none stored, 1 to 4, 0 (letters in the file) and 7.
inline const std::vector<PrinterTypeBytes>& EveryPrinterType() {
  static const std::vector<PrinterTypeBytes> types{{nullptr, kIbmSetUp, false, kSixEmptyLines},
                                                   {"1\r\n", kIbmSetUp, false, kSixEmptyLines},
                                                   {"2\r\n", kIbmSetUp, false, kSixEmptyLines},
                                                   {"3\r\n", kIbmSetUp, true, kSixEmptyLines},
                                                   {"4\r\n", kLaserSetUp, false, kFormFeed},
                                                   {"abc\r\n", kIbmSetUp, false, kSixEmptyLines},
                                                   {"7\r\n", "", false, ""}};
  return types;
}

}  // namespace lexi::testing
