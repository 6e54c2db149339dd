#pragma once
// A command line the parser refused, in the user's language: CLI11's own
// messages are recognised by their kind and form and said in our words.

#include <CLI/CLI.hpp>
#include <string>

namespace lexi::cli {

// The one line (without "lexivanta: " and the line end) that says what is
// wrong with the command line `app` refused with `failure`.
std::string UsageErrorText(const CLI::App& app, const CLI::ParseError& failure);

}  // namespace lexi::cli
