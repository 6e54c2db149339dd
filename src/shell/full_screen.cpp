#include "shell/full_screen.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "history/answer_history.h"
#include "history/history_location.h"
#include "print_service/cups_print_service.h"
#include "shell/program.h"
#include "shell/run_loop.h"
#include "terminal/terminal_signals.h"
#include "terminal/tty_terminal.h"

namespace lexi {
namespace {

// `run` runs the program's screens; a template, so that the program started
// with no arguments carries no code of the other entries.
template <typename Run>
int RunWithRealServices(const std::string& folder, const Run& run, std::string& fatal) {
  WorkingFolder files(folder);
  std::unique_ptr<PrintService> printer = OpenCupsPrintService();
  SystemClock clock;
  std::unique_ptr<Terminal> terminal = OpenTtyTerminal();
  Program program(*terminal, files, *printer, clock);
  history::HistoryFile history(history::HistoryPath().value_or(std::string()));
  program.history = &history;
  const int status = run(program);
  fatal = program.shell.FatalMessage;
  return status;
}  // files closed, then the terminal restored, on the way out

template <typename Run>
int RunReportingFailures(const std::string& folder, const Run& run) {
  std::string fatal;
  int status = 0;
  try {
    status = RunWithRealServices(folder, run, fatal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
  if (!fatal.empty()) std::fprintf(stderr, "%s\n", fatal.c_str());
  std::fflush(stderr);
  terminal_signals::EndByStopSignal();
  return status;
}

}  // namespace

int RunFullScreen(const std::string& folder) {
  return RunReportingFailures(folder, [](Program& p) { return RunProgram(p); });
}

int RunFullScreen(const std::string& folder, const FullScreenEntry& entry) {
  if (!entry) return RunFullScreen(folder);
  return RunReportingFailures(folder, [&entry](Program& p) { return RunScreens(p, entry(p)); });
}

}  // namespace lexi
