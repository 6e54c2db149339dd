#pragma once
// The command line: with no command the full-screen program starts; `lists`,
// `export` and `import` work on the lists without it. -C DIR applies to all.

#include <functional>
#include <iosfwd>
#include <string>

#include "shell/full_screen.h"

namespace lexi::cli {

// Starts the full-screen program on the lists of `folder`, at its title
// screen or, with an entry, where the entry says; its exit status.
using FullScreenStart = std::function<int(const std::string& folder, const FullScreenEntry& entry)>;

// Parses the arguments and runs what they ask. Exit status: 0 done (also
// --help and --version, on `out`); 1 a command that failed or a folder that
// cannot be used (one line on `err`); 2 a command line that cannot be parsed
// (one usage line on `err`); otherwise the full-screen program's own.
int RunCommandLine(int argc, const char* const argv[], std::istream& in, std::ostream& out,
                   std::ostream& err, const FullScreenStart& fullScreen);

}  // namespace lexi::cli
