#pragma once
// The display and keyboard. The real one is the tty backend; tests use a
// scripted one. Both receive the grid only when the program waits for input.

#include <optional>

#include "console/grid.h"
#include "console/keys.h"

namespace lexi {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the grid, then blocks until a key arrives. Throws SessionEnded when
  // the input is closed or the program has been told to stop.
  virtual Key WaitKey(const Grid& grid) = 0;

  // A key if one is waiting, without blocking (the loaders' Esc check).
  // May show the grid now and then, so that running counts are seen.
  virtual std::optional<Key> PollKey(const Grid& grid) = 0;

  // Shows the grid now, without waiting. Called before any step that may
  // block (a print submission, a slow file), so that what the screen says
  // during the work is seen. Cheap when nothing changed.
  virtual void Present(const Grid& grid) = 0;

  // True when the display has colours (sets ColourFlag at start-up).
  virtual bool HasColours() = 0;
};

}  // namespace lexi
