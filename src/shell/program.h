#pragma once
// The one object that holds all of the program's state and its services.
// main() makes one with the real services; tests make their own with fakes.

#include <optional>

#include "console/console.h"
#include "files/files.h"
#include "files/folder_listing.h"
#include "history/answer_history.h"
#include "print_service/printer.h"
#include "state/exam_state.h"
#include "state/lists_state.h"
#include "state/results_state.h"
#include "state/shell_state.h"
#include "state/test_record.h"

namespace lexi {

class Program {
 public:
  Program(Terminal& terminal, WorkingFolder& files, PrintService& printService, Clock& clock)
      : terminal(terminal), files(files), printer(printService), clock(clock) {
    // What the screen says while the printer works is shown before it may block.
    printer.SetBeforeBlocking([this] { Present(); });
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the grid and blocks until a key arrives.
  Key WaitKey() { return terminal.WaitKey(screen); }
  // Shows the grid now: before a step that may block.
  void Present() { terminal.Present(screen); }
  // A key if one is waiting, without blocking.
  std::optional<Key> PollKey() { return terminal.PollKey(screen); }

  Grid screen;
  Terminal& terminal;
  WorkingFolder& files;
  PrinterPort printer;
  Clock& clock;
  RandomGenerator random;
  // Where every answer is kept beyond the session; none keeps nothing.
  history::AnswerHistory* history = nullptr;

  ShellState shell;
  ListsState lists;
  ExamState exam;
  TestRecord record;
  ResultsState results;
};

}  // namespace lexi
