// Lexivanta: creates the program with the real services and runs it.
//
// Exit status: 0 after Esc or a closed terminal; non-zero after an error the
// error trap does not handle (named in one line on standard error once the
// terminal is restored). SIGTERM, SIGHUP and SIGINT stop the program
// cleanly (files closed, terminal restored), after which the signal is
// raised again with its default action, so that whoever started the program
// sees that it was stopped by that signal (128 + the signal's number in a
// shell).

#include <csignal>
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

void EndBySignal(int sig) {
  std::fflush(nullptr);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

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
  if (int sig = lexi::ReceivedStopSignal()) EndBySignal(sig);
  return status;
}
