#pragma once
// --help, --version and usage errors as GNU programs write them: a synopsis,
// one line per command, options spelt "-C, --directory=DIR", where to report
// bugs; a usage error is one line and a pointer to --help.

#include <CLI/CLI.hpp>
#include <string>

namespace lexi::cli {

#ifndef LEXI_BUG_REPORT_ADDRESS
#define LEXI_BUG_REPORT_ADDRESS "https://lexivanta.example/bugs"
#endif

// Where a user reports a fault (the help's last line).
inline constexpr const char* kBugReportAddress = LEXI_BUG_REPORT_ADDRESS;

// Writes the help of the program (its commands and options) and of each
// command (its arguments and options). Set on the program before its
// commands are added, so that they inherit it.
class HelpFormatter : public CLI::FormatterBase {
 public:
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
};

// The --version text: name and version, copyright, licence, warranty.
std::string VersionText();

// The line after a usage error's own.
std::string TryHelpLine();

}  // namespace lexi::cli
