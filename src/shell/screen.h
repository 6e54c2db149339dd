#pragma once
// Screens are states: a screen function draws, waits for its keys and returns
// the screen that comes next. One loop runs them (run_loop.h), so the call
// stack stays flat however long a session lasts.

namespace lexi {

class Program;

struct Screen {
  using Function = Screen (*)(Program&);
  constexpr Screen(Function f = nullptr) : run(f) {}  // NOLINT: screens convert implicitly
  Function run;
  explicit operator bool() const { return run != nullptr; }
  bool operator==(const Screen&) const = default;
};

// The screen that ends the program.
inline constexpr Screen kEndProgram{};

// Thrown by a routine that leaves its caller for another screen (the Esc
// check of the loaders goes straight to the test menu). The run loop goes on
// with `next`.
struct ScreenJump {
  Screen next;
};

}  // namespace lexi
