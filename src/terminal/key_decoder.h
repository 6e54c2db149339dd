#pragma once
// Turns the bytes a terminal's keyboard sends into the program's key strings.
// No terminal is involved: the backend reads bytes and feeds them here, and
// tells the decoder when the escape delay has passed without a further byte.
//
// The rules:
// - A lone ESC becomes Esc once the delay passes with nothing after it.
// - ESC followed by `[` (CSI) or `O` (SS3) starts a control sequence, read
//   whole (CSI to its final byte, SS3 to its one character). It is one key
//   only when it is a key some terminal really sends: a known key by the
//   PC's scan codes (F1-F12, Shift/Ctrl/Alt with them, Shift-Tab, the cursor
//   and editing keys with their modifiers, the keypad's Enter) in the xterm,
//   VT220, rxvt, Linux console and PuTTY forms, whether or not the
//   terminal's description lists them; a character reported by xterm's
//   modifyOtherKeys (CSI 27;m;c~) or the CSI u form (kitty, foot, WezTerm,
//   xterm's formatOtherKeys), as the character or key it stands for (Alt
//   with it is Esc before it); a well-formed key or report the PC has no
//   code for (F13 and up, a mouse report) one extended key that no screen
//   accepts (key::kUnknown). Anything else, cut short or not, is Esc and
//   then its bytes as the keys they are: Esc typed quickly before "Oso" or
//   "[a" stays Esc and those letters. The keypad's application mode (SS3
//   and a small letter) is such text too: the program keeps the keypad in
//   its numeric mode, where it types its digits.
// - ESC followed by any other byte is Esc, then that byte's key: a terminal
//   cannot tell Alt-x from Esc and x typed quickly. Two ESCs are two Escs.
// - CR and LF are Enter; DEL (127) and BS (8) Backspace; other control
//   characters their own code (NUL is dropped: it would look like the first
//   half of an extended key); text (UTF-8, or the locale's single-byte
//   character set) arrives as CP437 bytes; a character without a CP437 byte,
//   or bytes that are no character, are dropped.

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace lexi {

class KeyDecoder {
 public:
  // How long a lone ESC, an unfinished control sequence or an unfinished
  // character waits for its next byte.
  static constexpr int kEscDelayMs = 25;
  // A control sequence longer than this is still read to its end, and is an
  // unknown key.
  static constexpr std::size_t kMaxSequence = 32;

  // Text arrives as UTF-8.
  KeyDecoder();
  // Text arrives in a single-byte character set: `characters[b]` is the
  // character of byte b (0 for a byte that is no character). Bytes below 128
  // are ASCII whatever the table says.
  explicit KeyDecoder(const std::array<char32_t, 256>& characters);

  // A sequence the terminal's own description gives for a key. A control
  // sequence (ESC [ or ESC O ...) wins over the built-in table when a whole
  // sequence read matches it; ESC and one other byte (the Linux console's
  // Shift-Tab, ESC Tab) is that key instead of Esc and the byte's key. Any
  // other form is never matched.
  void AddSequence(std::string_view bytes, const Key& key);

  // Takes bytes as they were read, in any pieces; the keys they complete
  // join the queue.
  void Feed(std::string_view bytes);
  // True while the bytes fed so far end in an unfinished key (a lone ESC,
  // part of a control sequence, part of a character). The caller then waits
  // at most kEscDelayMs for the next byte, and calls DelayExpired() if none
  // comes.
  bool Pending() const { return state_ != State::kGround || !partial_.empty(); }
  // The delay passed with no further byte: a lone ESC becomes Esc, an
  // unfinished control sequence Esc and the keys of its bytes, an
  // unfinished character is dropped. Nothing happens when nothing is pending.
  void DelayExpired();

  bool HasKey() const { return !keys_.empty(); }
  // The oldest key decoded and not yet taken. Only when HasKey().
  Key TakeKey();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunctionKey };
  enum class SequenceStep { kGoesOn, kEnds, kCutShort };

  void FeedByte(unsigned char byte);
  void FeedText(unsigned char byte);
  void FeedUtf8(unsigned char byte);
  void FeedAfterEscape(unsigned char byte);
  void FeedSequence(unsigned char byte);
  SequenceStep StepOf(unsigned char byte) const;
  void EndSequence();
  std::optional<Key> ListedKey(std::string_view bytes) const;
  void AbandonSequence();
  void Emit(const Key& key) { keys_.push_back(key); }
  void EmitCharacter(char32_t code);

  State state_ = State::kGround;
  std::string sequence_;   // the control sequence read so far, from ESC
  bool overlong_ = false;  // the sequence outgrew kMaxSequence
  std::string partial_;    // the bytes of an unfinished UTF-8 character
  bool utf8_ = true;
  std::array<char32_t, 256> characters_{};
  std::vector<std::pair<std::string, Key>> listed_;
  std::deque<Key> keys_;
};

// The key of one whole control sequence (from its ESC, CSI or SS3, to its
// final byte) by the built-in table; key::kUnknown when it is none the table
// knows as one key.
Key ControlSequenceKey(std::string_view sequence);

// All the keys of `bytes` fed at once, then (when `delayExpires`) the delay
// passed. For tables of cases and for the fuzz target.
std::vector<Key> DecodeKeys(std::string_view bytes, bool delayExpires = true);

}  // namespace lexi
