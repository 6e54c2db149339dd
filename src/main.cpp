// Lexivanta: creates the program with the real services and runs it.

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "console/curses_terminal.h"
#include "console/cups_print_service.h"
#include "shell/program.h"
#include "shell/run_loop.h"

int main() {
  int status = 0;
  std::string fatal;
  {
    lexi::WorkingFolder files(".");
    std::unique_ptr<lexi::PrintService> printer = lexi::OpenCupsPrintService();
    lexi::SystemClock clock;
    std::unique_ptr<lexi::Terminal> terminal = lexi::OpenCursesTerminal();
    lexi::Program program(*terminal, files, *printer, clock);
    status = lexi::RunProgram(program);
    fatal = program.shell.FatalMessage;
  }  // the terminal is restored here
  if (!fatal.empty()) std::fprintf(stderr, "%s\n", fatal.c_str());
  return status;
}
