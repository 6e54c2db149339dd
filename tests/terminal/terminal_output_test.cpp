// Writing to a terminal that may stop reading: through a pseudo-terminal
// whose output queue is filled up, a write waits, gives up when a signal's
// wake-up says so or at its deadline, and the bytes that give the terminal
// back still reach it; a pipe (which cannot be opened again) is written to
// with the shared descriptor left blocking.
#include "terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace lexi {
namespace {

using namespace std::chrono_literals;
using Outcome = TerminalOutput::Outcome;

// A pseudo-terminal whose program side is `slave` and whose reading side
// the test holds; `wake` plays the signal pipe.
class Pty {
 public:
  Pty() {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(pipe2(wake_, O_NONBLOCK), 0);
  }
  ~Pty() {
    for (int fd : {master_, slave_, wake_[0], wake_[1]})
      if (fd >= 0) close(fd);
  }
  int slave() const { return slave_; }
  int wake() const { return wake_[0]; }
  void Signal() { ASSERT_EQ(write(wake_[1], "w", 1), 1); }
  void Drain() {
    char buffer[64];
    while (read(wake_[0], buffer, sizeof buffer) > 0) {
    }
  }

  // Fills the output queue from a descriptor of its own, until the
  // terminal takes nothing more.
  void Hold() {
    const int filler = open(ttyname(slave_), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    close(filler);
  }

  // Everything the terminal holds for its reader.
  std::string ReadAll() {
    std::string got;
    char buffer[65536];
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 100) <= 0) return got;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return got;
      got.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void CloseReader() {
    close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  int wake_[2] = {-1, -1};
};

bool Blocking(int fd) { return (fcntl(fd, F_GETFL) & O_NONBLOCK) == 0; }

TEST(TerminalOutput, WritesThroughADescriptorOfItsOwn) {
  Pty pty;
  TerminalOutput output(pty.slave(), pty.wake());
  EXPECT_TRUE(output.OwnDescriptor());
  EXPECT_NE(output.Descriptor(), pty.slave());
  EXPECT_FALSE(Blocking(output.Descriptor()));
  EXPECT_TRUE(Blocking(pty.slave())) << "the shared descriptor was changed";
  EXPECT_EQ(output.Write("frame", [] { return false; }), Outcome::kWritten);
  EXPECT_EQ(pty.ReadAll(), "frame");
}

// Held output: the write waits; a wake-up that does not ask to give up
// lets it wait on, the next that does ends it.
TEST(TerminalOutput, HeldOutputWaitsUntilAWakeUpGivesUp) {
  Pty pty;
  TerminalOutput output(pty.slave(), pty.wake());
  pty.Hold();
  int wakeUps = 0;
  pty.Signal();
  const Outcome outcome = output.Write(std::string(8192, 'f'), [&] {
    pty.Drain();
    if (++wakeUps == 1) pty.Signal();  // a resize, say: the frame goes on
    return wakeUps == 2;               // then a signal that ends the program
  });
  EXPECT_EQ(outcome, Outcome::kGivenUp);
  EXPECT_EQ(wakeUps, 2);
}

TEST(TerminalOutput, HeldOutputGivesUpAtTheDeadline) {
  Pty pty;
  TerminalOutput output(pty.slave(), pty.wake());
  pty.Hold();
  EXPECT_EQ(output.Write(
                std::string(8192, 'f'), [] { return false; }, TerminalOutput::Clock::now() + 20ms),
            Outcome::kGivenUp);
}

// The bytes that give the terminal back reach a terminal that never read:
// what it did not read of the program's output is dropped for them.
TEST(TerminalOutput, GivingBackDropsWhatTheTerminalNeverRead) {
  Pty pty;
  TerminalOutput output(pty.slave(), pty.wake());
  pty.Hold();
  EXPECT_EQ(output.WriteWithin("<given back>", 20ms, [] { return false; }), Outcome::kWritten);
  const std::string got = pty.ReadAll();
  ASSERT_GE(got.size(), 12u);
  EXPECT_EQ(got.substr(got.size() - 12), "<given back>");
}

TEST(TerminalOutput, ClosedTerminal) {
  Pty pty;
  TerminalOutput output(pty.slave(), pty.wake());
  pty.CloseReader();
  EXPECT_EQ(output.Write("frame", [] { return false; }), Outcome::kClosed);
}

// A descriptor that cannot be opened again is written to itself, set not
// to block only while it is written to.
TEST(TerminalOutput, SharedDescriptorIsLeftBlocking) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Pty pty;  // for its wake-up pipe
  {
    TerminalOutput output(fds[1], pty.wake());
    EXPECT_FALSE(output.OwnDescriptor());
    EXPECT_EQ(output.Descriptor(), fds[1]);
    EXPECT_EQ(output.Write("frame", [] { return false; }), Outcome::kWritten);
    EXPECT_TRUE(Blocking(fds[1]));
    pty.Signal();
    // More than a pipe holds: it waits, and gives up at the wake-up.
    EXPECT_EQ(output.Write(std::string(1 << 20, 'f'), [] { return true; }), Outcome::kGivenUp);
    EXPECT_TRUE(Blocking(fds[1]));
  }
  char buffer[5];
  EXPECT_EQ(read(fds[0], buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), "frame");
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace lexi
