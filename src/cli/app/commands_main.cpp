// lexivanta-commands: the command line of Lexivanta (lists, export, import,
// -C, --help, --version). Lexivanta runs it when it is given arguments; with
// -C and no command it starts the full-screen program in that folder itself.
// The commands' statuses are in cli/app/command_line.h.

#include <unistd.h>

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
          // Said here, in the user's language, before the full-screen
          // program (whose texts are never translated) would say it.
          if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            std::fprintf(stderr, "lexivanta: %s\n",
                         lexi::cli::Tr("standard input and output must be a terminal"));
            return 1;
          }
          return lexi::RunFullScreen(folder, entry);
        });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
}
