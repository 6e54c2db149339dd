#pragma once
// Reads the keyboard's bytes from a descriptor and hands out the keys the
// key decoder makes of them. Waiting is poll(2): for the next byte of an
// unfinished key at most the escape delay, for a new key with no timeout
// (a signal's wake-up descriptor ends that wait too). No curses involved.

#include <optional>

#include "terminal/key_decoder.h"

namespace lexi {

class KeyboardReader {
 public:
  // `keyboard` is read; `wake` becomes readable when a signal arrived.
  KeyboardReader(int keyboard, int wake, KeyDecoder decoder);

  // The next key that is ready now: one decoded earlier, or one the bytes
  // already waiting complete. A lone Esc or an unfinished sequence waits at
  // most the escape delay for its next byte, never longer. Nothing when no
  // key is ready. Throws SessionEnded when the keyboard is closed.
  std::optional<Key> ReadyKey();

  // True when a key or bytes are waiting to be read (a burst of typing is
  // still coming in), without reading anything.
  bool InputWaiting();

  enum class Woken { kByInput, kBySignal };
  // Blocks until the keyboard has something to read, or the wake-up
  // descriptor is readable (the caller empties it and acts on the signal),
  // or a signal interrupted the wait. Throws SessionEnded when the keyboard
  // is closed.
  Woken WaitForInput();

 private:
  // Reads the bytes waiting, if any, into the decoder (never blocks).
  bool ReadWaitingBytes();
  // True when a byte arrives within `ms` milliseconds.
  bool ByteWithin(int ms);

  int keyboard_;
  int wake_;
  KeyDecoder decoder_;
};

}  // namespace lexi
