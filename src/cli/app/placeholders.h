#pragma once
// The names the help and the usage errors show for an argument or an
// option's value (FILE, N, DIR, SIZE...), in the user's language. Commands
// define their arguments and options with the English names; these are
// shown in their stead, so that "import N FILE..." reads "import N
// FICHERO..." in Spanish and "--split[=SIZE]" reads "--split[=TAMAÑO]".

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace lexi::cli {

// The placeholder in the user's language; any other name (a list of values
// such as csv|tsv, an empty one) as it is.
std::string ShownPlaceholder(std::string_view english);

// How a message names an option: an argument by its placeholder ("FICHERO"),
// a named option by its longest name ("--split").
std::string ShownName(const CLI::Option& option);

// The placeholder of an option's value ("TAMAÑO" for --split).
std::string ShownValueName(const CLI::Option& option);

}  // namespace lexi::cli
