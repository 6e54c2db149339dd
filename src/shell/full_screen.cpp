#include "shell/full_screen.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "history/answer_history.h"
#include "history/history_location.h"
#include "printer/cups_print_service.h"
#include "terminal/curses_terminal.h"
#include "shell/program.h"
#include "shell/run_loop.h"

namespace lexi {
namespace {

int RunWithRealServices(const std::string& folder, const FullScreenEntry& entry,
                        std::string& fatal) {
  WorkingFolder files(folder);
  std::unique_ptr<PrintService> printer = OpenCupsPrintService();
  SystemClock clock;
  std::unique_ptr<Terminal> terminal = OpenCursesTerminal();
  Program program(*terminal, files, *printer, clock);
  history::HistoryFile history(history::HistoryPath().value_or(std::string()));
  program.history = &history;
  const int status = entry ? RunScreens(program, entry(program)) : RunProgram(program);
  fatal = program.shell.FatalMessage;
  return status;
}  // files closed, then the terminal restored, on the way out

}  // namespace

int RunFullScreen(const std::string& folder) { return RunFullScreen(folder, FullScreenEntry()); }

int RunFullScreen(const std::string& folder, const FullScreenEntry& entry) {
  std::string fatal;
  int status = 0;
  try {
    status = RunWithRealServices(folder, entry, fatal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lexivanta: %s\n", e.what());
    return 1;
  }
  if (!fatal.empty()) std::fprintf(stderr, "%s\n", fatal.c_str());
  return status;
}

}  // namespace lexi
