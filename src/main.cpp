// Lexivanta: with no arguments, or with only the folder to work in (-C DIR,
// --directory=DIR), the full-screen program, started at once in this
// process. With other arguments, the command line, which is the program
// lexivanta-commands (see shell/commands_program.h).
//
// Exit status of the full-screen program: see shell/full_screen.h; of the
// commands: cli/app/command_line.h.

#include "files/folder_calls.h"
#include "shell/commands_program.h"
#include "shell/full_screen.h"
#include "shell/start_arguments.h"

int main(int argc, char* argv[]) {
  if (argc <= 1) return lexi::RunFullScreen(".");
  // A folder that cannot be worked in is the command line's to say, in the
  // user's language.
  const std::optional<std::string> folder = lexi::FolderOnlyArguments(argc, argv);
  if (folder && lexi::folder_calls::FolderAccessError(*folder) == 0)
    return lexi::RunFullScreen(*folder);
  return lexi::RunCommandsProgram(argv);
}
