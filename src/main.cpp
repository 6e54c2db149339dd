// Lexivanta: reads the command line; with no command, creates the program
// with the real services and runs it full screen.
//
// Exit status of the full-screen program: 0 after Esc, a closed terminal, or
// SIGTERM, SIGHUP or SIGINT (each a clean stop: files closed, terminal
// restored); non-zero after an error the error trap does not handle (named in
// one line on standard error once the terminal is restored), and 1 when the
// terminal cannot be used. The commands' statuses are in cli/command_line.h.

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "console/cups_print_service.h"
#include "console/curses_terminal.h"
#include "shell/program.h"
#include "shell/run_loop.h"

namespace {

int RunWithRealServices(const std::string& folder, std::string& fatal) {
  lexi::WorkingFolder files(folder);
  std::unique_ptr<lexi::PrintService> printer = lexi::OpenCupsPrintService();
  lexi::SystemClock clock;
  std::unique_ptr<lexi::Terminal> terminal = lexi::OpenCursesTerminal();
  lexi::Program program(*terminal, files, *printer, clock);
  const int status = lexi::RunProgram(program);
  fatal = program.shell.FatalMessage;
  return status;
}  // files closed, then the terminal restored, on the way out

int RunFullScreen(const std::string& folder) {
  std::string fatal;
  int status = 0;
  try {
    status = RunWithRealServices(folder, fatal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
  if (!fatal.empty()) std::fprintf(stderr, "%s\n", fatal.c_str());
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Without arguments nothing is parsed: the full-screen program starts at once.
  if (argc <= 1) return RunFullScreen(".");
  try {
    return lexi::cli::RunCommandLine(argc, argv, std::cin, std::cout, std::cerr, RunFullScreen);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
}
