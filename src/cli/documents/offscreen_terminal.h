#pragma once
// The terminal of a Program the command line runs without a screen (to draw
// a worksheet's questions, to send a printout): it shows nothing and has no
// keys, so a wait for one ends the session.

#include "console/errors.h"
#include "console/terminal.h"

namespace lexi::cli {

class OffscreenTerminal : public Terminal {
 public:
  Key WaitKey(const Grid&) override { throw SessionEnded{}; }
  std::optional<Key> PollKey(const Grid&) override { return std::nullopt; }
  void Present(const Grid&) override {}
  bool HasColours() override { return false; }
};

}  // namespace lexi::cli
