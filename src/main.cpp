// Lexivanta: creates the program with the real services and runs it.
//
// Exit status: 0 after Esc, a closed terminal, or SIGTERM, SIGHUP or SIGINT
// (each a clean stop: files closed, terminal restored); non-zero after an
// error the error trap does not handle (named in one line on standard error
// once the terminal is restored), and 1 when the terminal cannot be used.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "console/cups_print_service.h"
#include "console/curses_terminal.h"
#include "shell/program.h"
#include "shell/run_loop.h"

namespace {

int RunWithRealServices(std::string& fatal) {
  lexi::WorkingFolder files(".");
  std::unique_ptr<lexi::PrintService> printer = lexi::OpenCupsPrintService();
  lexi::SystemClock clock;
  std::unique_ptr<lexi::Terminal> terminal = lexi::OpenCursesTerminal();
  lexi::Program program(*terminal, files, *printer, clock);
  const int status = lexi::RunProgram(program);
  fatal = program.shell.FatalMessage;
  return status;
}  // files closed, then the terminal restored, on the way out

}  // namespace

int main() {
  std::string fatal;
  int status = 0;
  try {
    status = RunWithRealServices(fatal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
  if (!fatal.empty()) std::fprintf(stderr, "%s\n", fatal.c_str());
  return status;
}
