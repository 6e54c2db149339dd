#pragma once
// The options of `import`, as typed and as the request they make.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>

namespace lexi::cli {

struct ImportRequest;

// What the options were given as, before they become the request.
struct ImportOptionTexts {
  std::string formatName;
  std::string separator;
  std::string encodingName;
  std::string columns;          // "E,S"
  std::string sheet;            // "": the first
  std::string deck;             // "": every deck
  std::string recordSeparator;  // "": a line end
  bool header = false;
  bool noHeader = false;
  std::string split;  // "": not given
};

// --format, --separator, --record-separator, --encoding, --sheet, --deck, --columns, --header/--no-header,
// --allow-empty, --split[=SIZE], --replace and --dry-run; malformed values
// are usage errors.
void AddImportOptions(CLI::App& command, ImportRequest& request, ImportOptionTexts& texts);
// Puts the parsed texts into the request.
void ApplyImportOptions(const ImportOptionTexts& texts, ImportRequest& request);

// "2,1" as the English and Spanish columns; nothing unless two different
// numbers from 1 to 99.
std::optional<std::pair<int, int>> ColumnsNamed(const std::string& text);
// The separator a --separator text stands for: "tab" and "\t" are a tab.
std::string SeparatorNamed(const std::string& text);

}  // namespace lexi::cli
