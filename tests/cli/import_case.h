#pragma once
// One imported file as a table case: its name and bytes, the options, and
// the outcome byte by byte (the list written, or the refusal with the folder
// left as it was, and all of standard error).

#include <string>
#include <vector>

namespace lexi::testing {

struct ImportCase {
  const char* name;
  std::string fileName;
  std::string bytes;
  std::vector<std::string> options;
  std::string list;  // UTF-8; empty: refused
  std::string err;   // all of standard error
};

inline const std::string kWarning = "lexivanta: warning: ";
inline const std::string kNothingWritten =
    "lexivanta: nothing written: no list was created or changed\n";

// The bytes of a file kept under the source tree's tests/ ("decks/oldest.apkg").
std::string TestData(const std::string& path);

// Imports the case's file as list 20 into a folder holding list 7, and
// checks the outcome.
void ExpectImportOutcome(const ImportCase& c);

}  // namespace lexi::testing
