// Reading the keyboard's bytes from a descriptor (a pipe here) into keys.
#include "terminal/keyboard_reader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "console/errors.h"

namespace lexi {
namespace {

// A keyboard and a wake-up descriptor made of two pipes.
class Pipes {
 public:
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow. If a pipe cannot be made, its descriptors keep the value -1.
  Pipes() {
    EXPECT_EQ(pipe(keyboard_), 0);
    EXPECT_EQ(pipe(wake_), 0);
  }
  ~Pipes() {
    // An end holding -1 was never opened or is closed already. Closing it again by its old number
    // could hit a descriptor opened since.
    for (int fd : {keyboard_[0], keyboard_[1], wake_[0], wake_[1]})
      if (fd >= 0) close(fd);
  }
  void Type(const std::string& bytes) {
    // Nothing reads while this writes, so the bytes must fit the pipe's own buffer. A short write
    // ends the call with a failure.
    ASSERT_EQ(write(keyboard_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Wake() { ASSERT_EQ(write(wake_[1], "w", 1), 1); }
  void CloseKeyboard() {
    close(keyboard_[1]);
    keyboard_[1] = -1;
  }
  // The reader is given the descriptor numbers of the two read ends, so a Pipes object has to be
  // declared before its reader and outlive it.
  KeyboardReader Reader() { return KeyboardReader(keyboard_[0], wake_[0], KeyDecoder()); }

 private:
  int keyboard_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
};

TEST(KeyboardReader, NothingTypedIsNoKey) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  EXPECT_FALSE(reader.InputWaiting());
  EXPECT_EQ(reader.ReadyKey(), std::nullopt);
}

TEST(KeyboardReader, KeysComeInTheOrderTyped) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  // Seven bytes make three keys: the letter, the five bytes ESC [ 1 5 ~ for F5, and a carriage
  // return for Enter.
  pipes.Type("a\x1B[15~\r");
  EXPECT_TRUE(reader.InputWaiting());
  EXPECT_EQ(reader.ReadyKey(), Key("a"));
  EXPECT_TRUE(reader.InputWaiting()) << "the rest of the bytes read is still to come";
  EXPECT_EQ(reader.ReadyKey(), FunctionKey(5));
  EXPECT_EQ(reader.ReadyKey(), kEnterKey);
  EXPECT_FALSE(reader.InputWaiting());
  EXPECT_EQ(reader.ReadyKey(), std::nullopt);
}

TEST(KeyboardReader, LoneEscIsEscOnceTheDelayPassed) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  pipes.Type("\x1B");
  // ESC could also begin a sequence, and nothing else here lets time pass, so this one call has to
  // outlast the delay itself.
  EXPECT_EQ(reader.ReadyKey(), kEscKey);
  EXPECT_EQ(reader.ReadyKey(), std::nullopt);
}

TEST(KeyboardReader, SequenceTypedInTwoPiecesIsOneKey) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  pipes.Type("\x1B[1");
  pipes.Type("1~");
  EXPECT_EQ(reader.ReadyKey(), FunctionKey(1));
  EXPECT_EQ(reader.ReadyKey(), std::nullopt);
}

// A burst of typing is there to be read, key after key, without a wait in
// between: the terminal draws one frame for all of it.
TEST(KeyboardReader, BurstOfAThousandKeysIsReadyAtOnce) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  std::string burst;
  // Each of the 20 rounds adds 25 letters and 25 DEL bytes, which makes 1000 bytes, 500 of each
  // kind.
  for (int i = 0; i < 20; ++i) burst += std::string(25, 'a') + std::string(25, '\x7F');
  pipes.Type(burst);
  int letters = 0;
  int backspaces = 0;
  while (reader.InputWaiting()) {
    std::optional<Key> k = reader.ReadyKey();
    // Stops the test if input is reported but no key comes. Going on would dereference an empty
    // optional.
    ASSERT_TRUE(k.has_value());
    if (*k == Key("a")) {
      ++letters;
    } else {
      EXPECT_EQ(*k, kBackspaceKey);
      ++backspaces;
    }
  }
  EXPECT_EQ(letters, 500);
  EXPECT_EQ(backspaces, 500);
}

TEST(KeyboardReader, ClosedKeyboardEndsTheSession) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  pipes.Type("x");
  // With the write end closed, the pipe still gives out the buffered x and then reports end of
  // file.
  pipes.CloseKeyboard();
  EXPECT_EQ(reader.ReadyKey(), Key("x")) << "what was typed before is still read";
  EXPECT_THROW(reader.ReadyKey(), SessionEnded);
  EXPECT_THROW(reader.WaitForInput(), SessionEnded);
}

TEST(KeyboardReader, WaitEndsForInputOrForTheWakeUp) {
  Pipes pipes;
  KeyboardReader reader = pipes.Reader();
  pipes.Wake();
  EXPECT_EQ(reader.WaitForInput(), KeyboardReader::Woken::kBySignal);
  // The second half has its own pipes, so the wake-up byte written above cannot end this wait.
  Pipes typed;
  KeyboardReader other = typed.Reader();
  typed.Type("q");
  EXPECT_EQ(other.WaitForInput(), KeyboardReader::Woken::kByInput);
  EXPECT_EQ(other.ReadyKey(), Key("q"));
}

}  // namespace
}  // namespace lexi
