#pragma once
// Writing to the terminal without ever being stuck in write(2). The bytes go
// out through a descriptor of the terminal's own that does not block; while
// the terminal takes nothing (output held with Ctrl-S further up, a client
// that stopped reading) the writer waits in poll(2) for the terminal to take
// more or for a signal's wake-up, so that a signal is acted on at once.

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace lexi {

class TerminalOutput {
 public:
  using Clock = std::chrono::steady_clock;

  // Writes to the terminal on `fd`; `wake` becomes readable when a signal
  // arrived. The terminal is opened once more, without blocking, so that the
  // shell's own descriptor of it is never changed; where it cannot be, `fd`
  // itself is used, set not to block for each write alone.
  TerminalOutput(int fd, int wake);
  ~TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  enum class Outcome {
    kWritten,  // every byte was taken
    kGivenUp,  // `woken` said so when a signal woke the wait, or the deadline passed
    kClosed,   // the terminal is gone (the keyboard says so next)
  };
  // Called when a signal woke the wait: empties the wake-up descriptor and
  // says whether to give up the bytes left.
  using Woken = std::function<bool()>;

  // Writes `bytes`, waiting while the terminal takes nothing, until `woken`
  // says to give up or `deadline`, when there is one, passes.
  Outcome Write(std::string_view bytes, const Woken& woken,
                std::optional<Clock::time_point> deadline = std::nullopt);

  // Writes `bytes` for at most `bound`; when the terminal has not taken them
  // by then, what it has not read of the program's output is dropped and
  // the bytes are offered once more. For the bytes that give the terminal
  // back: an earlier frame the terminal never read does not matter then.
  Outcome WriteWithin(std::string_view bytes, Clock::duration bound, const Woken& woken);

  // The descriptor written to (for the async-signal-safe restore of a crash).
  int Descriptor() const { return fd_; }
  // True when the descriptor is the terminal's own (set not to block).
  bool OwnDescriptor() const { return own_; }

 private:
  // One write(2) without blocking: the count written, 0 when the terminal
  // takes nothing now, -1 when it is gone.
  long WriteNow(std::string_view bytes);
  enum class Ready { kWritable, kWoken, kTimedOut, kClosed };
  Ready WaitWritable(std::optional<Clock::time_point> deadline);

  int fd_ = -1;
  int wake_ = -1;
  bool own_ = false;
};

}  // namespace lexi
