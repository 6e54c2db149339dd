/*
 * Feeds the bytes waiting on a keyboard descriptor to a KeyDecoder and hands out the finished
 * keys, throwing SessionEnded once the keyboard hangs up or fails. ReadyKey drains the input and
 * times an unfinished key, while WaitForInput blocks until there is something to read.
 * WaitForInput looks at the descriptors and not at the decoder's queue, so take keys until
 * ReadyKey returns nothing before calling it.
 */
#include "terminal/keyboard_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "console/errors.h"

namespace lexi {
namespace {

bool Closed(const pollfd& fd) { return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace

KeyboardReader::KeyboardReader(int keyboard, int wake, KeyDecoder decoder)
    : keyboard_(keyboard), wake_(wake), decoder_(std::move(decoder)) {}

std::optional<Key> KeyboardReader::ReadyKey() {
  for (;;) {
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ReadWaitingBytes()) continue;
    if (!decoder_.Pending()) return std::nullopt;
    // After a lone ESC and 25 ms of silence, DelayExpired queues Esc and the next pass returns it;
    // an unfinished character is dropped, and that pass returns nothing.
    if (!ByteWithin(KeyDecoder::kEscDelayMs)) decoder_.DelayExpired();
  }
}

// Waiting bytes count even if they complete no key; a hang-up alone gives false and does not
// throw.
bool KeyboardReader::InputWaiting() {
  if (decoder_.HasKey()) return true;
  pollfd fd = {keyboard_, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

KeyboardReader::Woken KeyboardReader::WaitForInput() {
  pollfd fds[2] = {{keyboard_, POLLIN, 0}, {wake_, POLLIN, 0}};
  const int ready = poll(fds, wake_ >= 0 ? 2 : 1, -1);
  if (ready < 0) {
    if (errno == EINTR) return Woken::kBySignal;
    throw SessionEnded{0};
  }
  // Wins over typed bytes, which stay unread for a later call. Nothing here reads wake_, so it
  // stays ready until drained elsewhere.
  if (wake_ >= 0 && fds[1].revents != 0) return Woken::kBySignal;
  if ((fds[0].revents & POLLIN) == 0 && Closed(fds[0])) throw SessionEnded{0};
  return Woken::kByInput;
}

bool KeyboardReader::ReadWaitingBytes() {
  pollfd fd = {keyboard_, POLLIN, 0};
  if (poll(&fd, 1, 0) <= 0) return false;
  // What was typed before a hang-up is still read; then nothing more can
  // come.
  if ((fd.revents & POLLIN) == 0) throw SessionEnded{0};
  char buffer[4096];
  const ssize_t got = read(keyboard_, buffer, sizeof buffer);
  if (got > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  throw SessionEnded{0};  // end of input, or the keyboard failed
}

// Waits for the keyboard alone: a signal that arrives meanwhile is acted on
// once the delay is over, at most kEscDelayMs later.
bool KeyboardReader::ByteWithin(int ms) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so that repeated signals cannot stretch the wait.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd = {keyboard_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) throw SessionEnded{0};
  }
}

}  // namespace lexi
