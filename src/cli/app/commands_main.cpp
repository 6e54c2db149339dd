// lexivanta-commands: the command line of Lexivanta (lists, export, import,
// -C, --help, --version). Lexivanta runs it when it is given arguments; with
// -C and no command it starts the full-screen program in that folder itself.
// The commands' statuses are in cli/app/command_line.h.

#include <cstdio>
#include <exception>
#include <iostream>

#include "cli/app/command_line.h"
#include "cli/app/translation.h"
#include "shell/full_screen.h"

int main(int argc, char* argv[]) {
  lexi::cli::SetUpTranslationWhereUsable();
  try {
    return lexi::cli::RunCommandLine(
        argc, argv, std::cin, std::cout, std::cerr,
        [](const std::string& folder, const lexi::FullScreenEntry& entry) {
          return lexi::RunFullScreen(folder, entry);
        });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
}
