#pragma once
// Arguments and options that several commands share.

#include <CLI/CLI.hpp>
#include <string>

namespace lexi::cli {

// A list number argument, as typed at the program's list-number prompt.
CLI::Option* AddListNumberArgument(CLI::App& command, const std::string& name,
                                   std::string& numberText, const std::string& description);

// [FIRST [LAST]]: a range of lists, every list when neither is given.
void AddOptionalListRange(CLI::App& command, std::string& first, std::string& last);

// --format=csv|tsv|excel|anki (the last one given counts).
// With `workbooks`, export's xlsx and ods too.
CLI::Option* AddFormatOption(CLI::App& command, std::string& formatName, bool workbooks = false);

}  // namespace lexi::cli
