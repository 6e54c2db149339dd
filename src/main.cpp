// Lexivanta: with no arguments, the full-screen program in the current
// folder, started at once (nothing is parsed). With arguments, the command
// line, which is the program lexivanta-commands (see shell/commands_program.h).
//
// Exit status of the full-screen program: see shell/full_screen.h; of the
// commands: cli/app/command_line.h.

#include "shell/commands_program.h"
#include "shell/full_screen.h"

int main(int argc, char* argv[]) {
  if (argc <= 1) return lexi::RunFullScreen(".");
  return lexi::cli::RunCommandsProgram(argv);
}
