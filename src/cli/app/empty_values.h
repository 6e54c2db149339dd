#pragma once
// "--title=" is the option --title given an empty value. The parser would
// take the argument after it as the value instead ("--title= --to=x.pdf"
// making "--to=x.pdf" the title), so the arguments are put in a form where
// the empty value stands as an argument of its own before they are parsed.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace lexi::cli {

// The arguments after the program's name, in the reversed order the
// parser's parse(std::vector<std::string>&) takes them, with each
// "--NAME=" of an option that takes a value (of the program, or of the
// command given before it) as "--NAME" and an empty argument. Flags, the
// value of an option given as the next argument, and everything after "--"
// stay as they are.
std::vector<std::string> ArgumentsForParser(const CLI::App& app, int argc,
                                            const char* const argv[]);

}  // namespace lexi::cli
