#include "shell/full_screen.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "printer/cups_print_service.h"
#include "terminal/terminal_signals.h"
#include "terminal/tty_terminal.h"
#include "shell/program.h"
#include "shell/run_loop.h"

namespace lexi {
namespace {

int RunWithRealServices(const std::string& folder, std::string& fatal) {
  WorkingFolder files(folder);
  std::unique_ptr<PrintService> printer = OpenCupsPrintService();
  SystemClock clock;
  std::unique_ptr<Terminal> terminal = OpenTtyTerminal();
  Program program(*terminal, files, *printer, clock);
  const int status = RunProgram(program);
  fatal = program.shell.FatalMessage;
  return status;
}  // files closed, then the terminal restored, on the way out

}  // namespace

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
  std::fflush(stderr);
  terminal_signals::EndByStopSignal();
  return status;
}

}  // namespace lexi
