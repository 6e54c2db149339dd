#pragma once
// The arguments that only name the folder to work in start the full-screen
// program in this process, exactly as a start there without arguments
// would: the command line (a program of its own, with its parser, streams
// and messages) is run for a command only.

#include <optional>
#include <string>

namespace lexi {

// The folder of arguments that name one and nothing else: -C DIR, -CDIR,
// --directory DIR, --directory=DIR, repeated or not (the last one counts,
// as with the command line). Nothing for any other arguments, and for a
// folder that is empty or looks like an option, which the command line
// judges and words.
std::optional<std::string> FolderOnlyArguments(int argc, const char* const argv[]);

}  // namespace lexi
