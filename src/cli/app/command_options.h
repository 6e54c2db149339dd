#pragma once
// Arguments and options that several commands share.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace lexi::cli {

// A list number argument, as typed at the program's list-number prompt.
CLI::Option* AddListNumberArgument(CLI::App& command, const std::string& name,
                                   std::string& numberText, const std::string& description);

// [FIRST [LAST]]: a range of lists, every list when neither is given.
void AddOptionalListRange(CLI::App& command, std::string& first, std::string& last);

// A whole number from `min` to `max`, read as the parser reads numbers;
// anything else is refused as "VALUE is not between MIN and MAX". The help
// shows only the option's own placeholder (N); its description gives the
// range where it matters.
CLI::Validator NumberBetween(int min, int max);
// One of `names`; anything else is refused as "VALUE not in {A,B}". The help
// does not describe it (the option's type name lists the names).
CLI::Validator OneOf(const std::vector<std::string>& names);

// Anything but an empty value ("--to=" names no file).
CLI::Validator NotEmpty();

// --format=csv|tsv|excel|anki (the last one given counts).
// With `workbooks`, export's xlsx and ods too.
CLI::Option* AddFormatOption(CLI::App& command, std::string& formatName, bool workbooks = false);

}  // namespace lexi::cli
