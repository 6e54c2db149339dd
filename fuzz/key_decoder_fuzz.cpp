// The key decoder over arbitrary terminal input. The first byte chooses the
// character set (its low bit: UTF-8 or a single-byte set) and how the rest is
// cut into reads; the rest is what the keyboard sent.
//
// Checked: every key is a well-formed key string; bytes fed in any pieces
// give the same keys as the same bytes fed at once; after the delay nothing
// is pending; no more keys than bytes; plain printable ASCII is its own keys.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"
#include "fuzz_support.h"

namespace {

using lexi::Key;
using lexi::KeyDecoder;

// A single-byte set as a terminal in a Latin-1 locale has it.
std::array<char32_t, 256> Latin1() {
  std::array<char32_t, 256> characters{};
  for (std::size_t b = 0; b < characters.size(); ++b) characters[b] = static_cast<char32_t>(b);
  return characters;
}

KeyDecoder MakeDecoder(bool utf8) {
  KeyDecoder decoder = utf8 ? KeyDecoder() : KeyDecoder(Latin1());
  // Sequences a terminal description may list, beside the built-in table.
  decoder.AddSequence("\x1b[11~", lexi::FunctionKey(1));
  decoder.AddSequence("\x1bOP", lexi::FunctionKey(1));
  decoder.AddSequence("\x1b[Z", lexi::ExtendedKey(15));
  return decoder;
}

void TakeAll(KeyDecoder& decoder, std::vector<Key>& keys) {
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
}

// One character (never NUL, which would be half an extended key), or NUL and
// a scan code.
bool WellFormed(const Key& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0';
}

bool PrintableAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) == 0;
  const unsigned cut = data[0] >> 1;  // 0..127: the pieces' lengths
  const std::string_view input = lexi::fuzz::Bytes(data + 1, size - 1);

  // All at once.
  KeyDecoder whole = MakeDecoder(utf8);
  whole.Feed(input);
  std::vector<Key> wholeKeys;
  TakeAll(whole, wholeKeys);
  whole.DelayExpired();
  FUZZ_REQUIRE(!whole.Pending());
  TakeAll(whole, wholeKeys);

  // In pieces of 1 to 8 bytes, keys taken as they complete.
  KeyDecoder pieces = MakeDecoder(utf8);
  std::vector<Key> pieceKeys;
  std::size_t at = 0;
  for (unsigned step = 0; at < input.size(); ++step) {
    const std::size_t length = 1 + ((cut >> (step % 5)) + step) % 8;
    pieces.Feed(input.substr(at, length));
    at += length;
    TakeAll(pieces, pieceKeys);
  }
  pieces.DelayExpired();
  FUZZ_REQUIRE(!pieces.Pending());
  TakeAll(pieces, pieceKeys);
  FUZZ_REQUIRE(pieceKeys == wholeKeys);

  for (const Key& key : wholeKeys) FUZZ_REQUIRE(WellFormed(key));
  FUZZ_REQUIRE(wholeKeys.size() <= input.size());
  if (utf8) FUZZ_REQUIRE(lexi::DecodeKeys(input) == wholeKeys);
  if (PrintableAscii(input)) {
    FUZZ_REQUIRE(wholeKeys.size() == input.size());
    for (std::size_t i = 0; i < input.size(); ++i) FUZZ_REQUIRE(wholeKeys[i] == Key(1, input[i]));
  }

  // The delay passing between reads (a slow link) may split sequences, but
  // the keys stay well formed and nothing stays pending.
  KeyDecoder slow = MakeDecoder(utf8);
  std::vector<Key> slowKeys;
  for (std::size_t i = 0; i < input.size(); ++i) {
    slow.Feed(input.substr(i, 1));
    if ((cut >> (i % 7)) & 1) slow.DelayExpired();
    TakeAll(slow, slowKeys);
    FUZZ_REQUIRE(slowKeys.size() <= i + 1);
  }
  slow.DelayExpired();
  TakeAll(slow, slowKeys);
  FUZZ_REQUIRE(!slow.Pending());
  for (const Key& key : slowKeys) FUZZ_REQUIRE(WellFormed(key));
  FUZZ_REQUIRE(slowKeys.size() <= input.size());
  return 0;
}
