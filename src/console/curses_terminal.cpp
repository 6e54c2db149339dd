// Placeholder until the curses backend is built.
#include "console/curses_terminal.h"

#include "console/errors.h"

namespace lexi {
namespace {
class PendingTerminal : public Terminal {
 public:
  Key WaitKey(const Grid&) override { throw SessionEnded{}; }
  std::optional<Key> PollKey(const Grid&) override { return std::nullopt; }
  bool HasColours() override { return true; }
};
}  // namespace
std::unique_ptr<Terminal> OpenCursesTerminal() { return std::make_unique<PendingTerminal>(); }
}  // namespace lexi
