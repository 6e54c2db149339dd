#pragma once
// The command line is a program of its own, lexivanta-commands: its parser
// and the C++ streams it uses are then neither loaded nor set up when
// Lexivanta starts full screen, which keeps that start quick and small.

namespace lexi::cli {

// Replaces this process with the commands program, handing it `argv` as it
// is: the one beside the running program (a build folder, or both in one bin
// folder), else the one in ../libexec/lexivanta from it (an installation).
// Returns only when neither runs, with the exit status to end with (the
// reason on standard error).
int RunCommandsProgram(char* argv[]);

}  // namespace lexi::cli
