#pragma once
// For tests of terminfo look-ups: the description of a terminal type set up
// (setupterm) while the object lives.

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/harness.h"

// Last: its capability macros (lines, columns ...) would clash with names
// in the headers above.
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace lexi::testing {

class TerminalDescription {
 public:
  explicit TerminalDescription(const char* type) {
    int status = 0;
    ok_ = setupterm(type, STDOUT_FILENO, &status) == OK;
  }
  ~TerminalDescription() {
    if (ok_) del_curterm(cur_term);
  }
  TerminalDescription(const TerminalDescription&) = delete;
  TerminalDescription& operator=(const TerminalDescription&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Terminal types of a test's own, compiled from terminfo source into a
// scratch folder that is searched first while the object lives (the
// system's types are still found after it).
class PrivateTerminfo {
 public:
  explicit PrivateTerminfo(const std::string& source) {
    const std::string file = (folder_.path() / "types.src").string();
    std::ofstream(file) << source;
    const std::string command =
        "tic -x -o '" + folder_.path().string() + "' '" + file + "' 2>/dev/null";
    compiled_ = std::system(command.c_str()) == 0;
    setenv("TERMINFO", folder_.path().c_str(), 1);
  }
  ~PrivateTerminfo() { unsetenv("TERMINFO"); }
  PrivateTerminfo(const PrivateTerminfo&) = delete;
  PrivateTerminfo& operator=(const PrivateTerminfo&) = delete;
  bool compiled() const { return compiled_; }

 private:
  ScratchFolder folder_;
  bool compiled_ = false;
};

}  // namespace lexi::testing
