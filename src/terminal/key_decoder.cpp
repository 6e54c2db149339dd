#include "terminal/key_decoder.h"

#include <optional>
#include <utility>

#include "console/ascii.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace lexi {
namespace {

constexpr char kEscByte = 0x1B;

// The PC's codes for one key alone and with each modifier; 0 where the PC
// has none.
struct ScanCodes {
  int plain;
  int shift;
  int ctrl;
  int alt;
};

constexpr ScanCodes kHomeCodes = {key::kHome, key::kHome, key::kCtrlHome, key::kAltHome};
constexpr ScanCodes kUpCodes = {key::kUp, key::kUp, key::kCtrlUp, key::kAltUp};
constexpr ScanCodes kPageUpCodes = {key::kPageUp, key::kPageUp, key::kCtrlPageUp, key::kAltPageUp};
constexpr ScanCodes kLeftCodes = {key::kLeft, key::kLeft, key::kCtrlLeft, key::kAltLeft};
constexpr ScanCodes kCentreCodes = {key::kCentre, key::kCentre, key::kCtrlCentre, 0};
constexpr ScanCodes kRightCodes = {key::kRight, key::kRight, key::kCtrlRight, key::kAltRight};
constexpr ScanCodes kEndCodes = {key::kEnd, key::kEnd, key::kCtrlEnd, key::kAltEnd};
constexpr ScanCodes kDownCodes = {key::kDown, key::kDown, key::kCtrlDown, key::kAltDown};
constexpr ScanCodes kPageDownCodes = {key::kPageDown, key::kPageDown, key::kCtrlPageDown,
                                      key::kAltPageDown};
constexpr ScanCodes kInsertCodes = {key::kInsert, key::kInsert, key::kCtrlInsert, key::kAltInsert};
constexpr ScanCodes kDeleteCodes = {key::kDelete, key::kDelete, key::kCtrlDelete, key::kAltDelete};
constexpr ScanCodes kBackTabCodes = {key::kShiftTab, key::kShiftTab, key::kCtrlTab, key::kAltTab};
constexpr ScanCodes kNoCodes = {0, 0, 0, 0};

ScanCodes FunctionKeyCodes(int n) {
  if (n >= 1 && n <= 10)
    return {key::kF1 + n - 1, key::kShiftF1 + n - 1, key::kCtrlF1 + n - 1, key::kAltF1 + n - 1};
  if (n == 11) return {key::kF11, key::kShiftF11, key::kCtrlF11, key::kAltF11};
  if (n == 12) return {key::kF12, key::kShiftF12, key::kCtrlF12, key::kAltF12};
  return kNoCodes;  // F13 and up: the PC has no such key
}

// Modifier bits as xterm numbers them: the parameter is 1 + the sum of
// Shift 1, Alt 2, Ctrl 4, Meta 8.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

Modifiers ModifiersOfParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & (2 | 8)) != 0, (bits & 4) != 0};
}

// Ctrl wins over Alt, Alt over Shift, as the PC's keyboard reports them.
Key KeyOf(const ScanCodes& codes, Modifiers held) {
  const int code = held.ctrl    ? codes.ctrl
                   : held.alt   ? codes.alt
                   : held.shift ? codes.shift
                                : codes.plain;
  return ExtendedKey(code != 0 ? code : key::kUnknown);
}

Key UnknownKey() { return ExtendedKey(key::kUnknown); }

// The numbers of a sequence's parameters ("15;5" -> 15, 5); an empty one is
// 0. Nothing when the text holds anything but digits and semicolons.
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> numbers(1, 0);
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& n = numbers.back();
      if (n < 100000) n = n * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The key of "CSI n ~" (VT220, rxvt, Linux console, PuTTY).
ScanCodes TildeKeyCodes(int n) {
  switch (n) {
    case 1:
    case 7: return kHomeCodes;  // Find (VT220), Home (rxvt)
    case 2: return kInsertCodes;
    case 3: return kDeleteCodes;
    case 4:
    case 8: return kEndCodes;  // Select (VT220), End (rxvt)
    case 5: return kPageUpCodes;
    case 6: return kPageDownCodes;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return FunctionKeyCodes(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKeyCodes(n - 11);
    case 23:
    case 24: return FunctionKeyCodes(n - 12);
    default: return kNoCodes;  // F13 and up, and numbers no key sends
  }
}

// The key named by a final letter, in CSI and SS3 alike (xterm, PuTTY).
ScanCodes LetterKeyCodes(char final) {
  switch (final) {
    case 'A': return kUpCodes;
    case 'B': return kDownCodes;
    case 'C': return kRightCodes;
    case 'D': return kLeftCodes;
    case 'E':
    case 'G': return kCentreCodes;
    case 'F': return kEndCodes;
    case 'H': return kHomeCodes;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return FunctionKeyCodes(final - 'P' + 1);
    case 'Z': return kBackTabCodes;
    default: return kNoCodes;
  }
}

// The modifier of a letter-final sequence: "1;5A" or, in older forms, "5A".
Modifiers LetterModifiers(const std::vector<int>& parameters) {
  if (parameters.size() >= 2) return ModifiersOfParameter(parameters[1]);
  return ModifiersOfParameter(parameters[0]);
}

using Meaning = std::optional<std::vector<Key>>;

Meaning OneKey(const Key& k) { return std::vector<Key>{k}; }

// Whether a final letter names a key, in CSI and SS3 alike.
bool IsKeyLetter(char final) { return LetterKeyCodes(final).plain != 0; }

// The program's key for a character typed (a code point), or nothing when
// CP437 has no byte for it: Enter for CR and LF, Backspace for DEL and BS,
// a control character its own code.
std::optional<Key> KeyOfCharacter(char32_t code) {
  if (code == '\r' || code == '\n') return kEnterKey;
  if (code == 127 || code == static_cast<char32_t>(key::kBackspace)) return kBackspaceKey;
  if (code == 0) return std::nullopt;
  if (code < 32) return CharKey(static_cast<char>(code));
  if (std::optional<std::uint8_t> byte = UnicodeToCp437(code))
    return CharKey(static_cast<char>(*byte));
  return std::nullopt;
}

// The keypad's keys in the CSI u form (kitty's private code points), as the
// characters printed on them.
std::optional<char32_t> KeypadCharacter(int code) {
  constexpr int kKeypadZero = 57399;
  constexpr std::string_view kKeypad = "0123456789./*-+\r=";
  if (code < kKeypadZero || code >= kKeypadZero + static_cast<int>(kKeypad.size()))
    return std::nullopt;
  return static_cast<char32_t>(kKeypad[code - kKeypadZero]);
}

// A character reported with its modifiers (xterm's modifyOtherKeys, the CSI
// u form): what a plain terminal sends for it. Shift makes a small letter a
// capital (the report may name the unshifted key), Ctrl a letter or one of
// @ [ \ ] ^ _ its control code, Shift with Tab is Shift-Tab; Alt, as
// everywhere, is Esc before the key.
Meaning ReportedCharacter(int code, Modifiers held) {
  if (std::optional<char32_t> keypad = KeypadCharacter(code)) code = static_cast<int>(*keypad);
  if (code <= 0 || code > 0x10FFFF || (code >= 57344 && code <= 63743))
    return OneKey(UnknownKey());  // a key with no character (kitty's modifier and media keys)
  std::vector<Key> keys;
  if (held.alt) keys.push_back(kEscKey);
  if (code == key::kTab && held.shift) {
    keys.push_back(ExtendedKey(key::kShiftTab));
    return keys;
  }
  if (held.shift && code >= 'a' && code <= 'z') code -= 'a' - 'A';
  if (held.ctrl && ((code >= '@' && code <= '_') || (code >= 'a' && code <= 'z'))) code &= 0x1F;
  const std::optional<Key> typed = KeyOfCharacter(static_cast<char32_t>(code));
  if (!typed) return OneKey(UnknownKey());  // a character CP437 lacks
  keys.push_back(*typed);
  return keys;
}

// The fields of a CSI u report ("99:67;2u"): each a list of numbers
// separated by colons; an empty number is 0. Nothing when another byte is
// present.
std::optional<std::vector<std::vector<int>>> ReportFields(std::string_view text) {
  std::vector<std::vector<int>> fields;
  for (std::string_view rest = text;;) {
    const std::size_t end = rest.find(';');
    std::vector<int> numbers;
    std::string_view field = rest.substr(0, end);
    for (std::size_t at = 0;;) {
      const std::size_t colon = field.find(':', at);
      const std::optional<std::vector<int>> n =
          Parameters(field.substr(at, colon == std::string_view::npos ? colon : colon - at));
      if (!n) return std::nullopt;
      numbers.push_back((*n)[0]);
      if (colon == std::string_view::npos) break;
      at = colon + 1;
    }
    fields.push_back(std::move(numbers));
    if (end == std::string_view::npos) return fields;
    rest = rest.substr(end + 1);
  }
}

// "CSI code[:shifted[:base]] [; modifiers[:event] [; text]] u" (kitty, foot,
// WezTerm, xterm's formatOtherKeys). A release report is no key.
Meaning CsiUKeys(std::string_view parameters) {
  const auto fields = ReportFields(parameters);
  if (!fields || (*fields)[0][0] == 0) return std::nullopt;
  const std::vector<int>& code = (*fields)[0];
  const std::vector<int> modifiers = fields->size() > 1 ? (*fields)[1] : std::vector<int>{1};
  constexpr int kReleased = 3;
  if (modifiers.size() > 1 && modifiers[1] == kReleased) return std::vector<Key>{};
  Modifiers held = ModifiersOfParameter(modifiers[0]);
  if (held.shift && code.size() > 1 && code[1] != 0) {
    held.shift = false;  // the report names the shifted character itself
    return ReportedCharacter(code[1], held);
  }
  return ReportedCharacter(code[0], held);
}

// The keys of "CSI body" (body: what follows ESC [); nothing when no
// terminal sends such a key.
Meaning CsiKeys(std::string_view body) {
  if (body.size() == 2 && body[0] == '[') {  // Linux console: CSI [ A to E
    if (body[1] >= 'A' && body[1] <= 'E')
      return OneKey(KeyOf(FunctionKeyCodes(body[1] - 'A' + 1), {}));
    return std::nullopt;
  }
  const char final = body.back();
  const std::string_view text = body.substr(0, body.size() - 1);
  if (final == 'u') return CsiUKeys(text);
  const std::optional<std::vector<int>> parameters = Parameters(text);
  // Private markers and intermediates: a terminal's report (mouse, device
  // attributes), never typed text, so one key that no screen accepts.
  if (!parameters) return OneKey(UnknownKey());
  const std::vector<int>& p = *parameters;
  const bool numbered = !text.empty();
  switch (final) {
    case '~':
      if (p.size() == 3 && p[0] == 27)  // xterm's modifyOtherKeys: 27 ; modifiers ; code
        return ReportedCharacter(p[2], ModifiersOfParameter(p[1]));
      if (!numbered) return std::nullopt;
      return OneKey(KeyOf(TildeKeyCodes(p[0]), ModifiersOfParameter(p.size() > 1 ? p[1] : 1)));
    case '$':
    case '^':
    case '@': {  // rxvt: Shift, Ctrl, both
      if (!numbered || p.size() != 1) return std::nullopt;
      const Modifiers held = {.shift = final != '^', .ctrl = final != '$'};
      return OneKey(KeyOf(TildeKeyCodes(p[0]), held));
    }
    default:
      if (!IsKeyLetter(final)) return std::nullopt;
      return OneKey(KeyOf(LetterKeyCodes(final), LetterModifiers(p)));
  }
}

// The keys of "SS3 body": the cursor keys, F1-F4 and the keypad's Enter,
// with an old xterm's modifier number before the letter.
Meaning Ss3Keys(std::string_view body) {
  const char final = body.back();
  const std::optional<std::vector<int>> parameters = Parameters(body.substr(0, body.size() - 1));
  if (!parameters) return std::nullopt;
  const bool plain = body.size() == 1;
  if (plain && final == 'M') return OneKey(kEnterKey);
  if (!IsKeyLetter(final) || final == 'G' || final == 'Z') return std::nullopt;
  return OneKey(KeyOf(LetterKeyCodes(final), LetterModifiers(*parameters)));
}

// The keys of a whole control sequence (from its ESC); nothing when it is
// no key a terminal sends.
Meaning SequenceKeys(std::string_view sequence) {
  if (sequence.size() < 3 || sequence[0] != kEscByte) return std::nullopt;
  const std::string_view body = sequence.substr(2);
  if (sequence[1] == '[') return CsiKeys(body);
  if (sequence[1] == 'O') return Ss3Keys(body);
  return std::nullopt;
}

bool IsParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// Whether `next` may follow the bytes of `partial` (no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool Utf8Continues(std::string_view partial, unsigned char next) {
  if (!utf8::IsContinuation(next)) return false;
  if (partial.size() != 1) return true;
  switch (static_cast<unsigned char>(partial[0])) {
    case 0xE0: return next >= 0xA0;
    case 0xED: return next <= 0x9F;
    case 0xF0: return next >= 0x90;
    case 0xF4: return next <= 0x8F;
    default: return true;
  }
}

}  // namespace

Key ControlSequenceKey(std::string_view sequence) {
  const Meaning keys = SequenceKeys(sequence);
  return keys && keys->size() == 1 ? keys->front() : UnknownKey();
}

KeyDecoder::KeyDecoder() = default;

KeyDecoder::KeyDecoder(const std::array<char32_t, 256>& characters)
    : utf8_(false), characters_(characters) {}

void KeyDecoder::AddSequence(std::string_view bytes, const Key& key) {
  if (bytes.size() < 2 || bytes[0] != kEscByte) return;
  const bool controlSequence = bytes.size() >= 3 && (bytes[1] == '[' || bytes[1] == 'O');
  const bool escAndOneByte = bytes.size() == 2 && bytes[1] != '[' && bytes[1] != 'O';
  if (!controlSequence && !escAndOneByte) return;
  for (auto& [listed, listedKey] : listed_)
    if (listed == bytes) {
      listedKey = key;
      return;
    }
  listed_.emplace_back(std::string(bytes), key);
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) FeedByte(static_cast<unsigned char>(c));
}

void KeyDecoder::DelayExpired() {
  switch (state_) {
    case State::kGround: partial_.clear(); break;
    case State::kEscape:
      Emit(kEscKey);
      state_ = State::kGround;
      break;
    default: AbandonSequence(); break;
  }
}

Key KeyDecoder::TakeKey() {
  Key k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void KeyDecoder::FeedByte(unsigned char byte) {
  switch (state_) {
    case State::kGround:
      if (byte == kEscByte) {
        partial_.clear();  // a character cut short by an escape is dropped
        state_ = State::kEscape;
      } else {
        FeedText(byte);
      }
      return;
    case State::kEscape: FeedAfterEscape(byte); return;
    default: FeedSequence(byte); return;
  }
}

// What one byte does to the control sequence being read.
KeyDecoder::SequenceStep KeyDecoder::StepOf(unsigned char byte) const {
  const bool firstAfterIntroducer = sequence_.size() == 2;
  switch (state_) {
    case State::kCsi:
      // rxvt ends a shifted key's number with '$', which is otherwise an
      // intermediate byte.
      if (byte == '$' && !firstAfterIntroducer && IsDigit(sequence_.back()))
        return SequenceStep::kEnds;
      if (IsParameterByte(byte) || IsIntermediateByte(byte)) return SequenceStep::kGoesOn;
      return IsFinalByte(byte) ? SequenceStep::kEnds : SequenceStep::kCutShort;
    case State::kSs3:
      if (IsParameterByte(byte)) return SequenceStep::kGoesOn;
      [[fallthrough]];
    default:  // the Linux console's function keys: CSI [ and one character
      return byte >= 0x20 && byte <= 0x7E ? SequenceStep::kEnds : SequenceStep::kCutShort;
  }
}

void KeyDecoder::FeedAfterEscape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    sequence_.assign({kEscByte, static_cast<char>(byte)});
    overlong_ = false;
    state_ = byte == '[' ? State::kCsi : State::kSs3;
    return;
  }
  state_ = State::kGround;
  const char escAndByte[2] = {kEscByte, static_cast<char>(byte)};
  if (std::optional<Key> listed = ListedKey(std::string_view(escAndByte, 2))) return Emit(*listed);
  Emit(kEscKey);
  FeedByte(byte);
}

void KeyDecoder::FeedSequence(unsigned char byte) {
  if (state_ == State::kCsi && sequence_.size() == 2 && byte == '[') {
    sequence_.push_back('[');
    state_ = State::kLinuxFunctionKey;
    return;
  }
  const SequenceStep step = StepOf(byte);
  if (step == SequenceStep::kCutShort) {
    AbandonSequence();
    FeedByte(byte);  // the byte is read afresh
    return;
  }
  if (sequence_.size() < kMaxSequence) sequence_.push_back(static_cast<char>(byte));
  else
    overlong_ = true;
  if (step == SequenceStep::kEnds) EndSequence();
}

std::optional<Key> KeyDecoder::ListedKey(std::string_view bytes) const {
  for (const auto& [listed, listedKey] : listed_)
    if (listed == bytes) return listedKey;
  return std::nullopt;
}

void KeyDecoder::EndSequence() {
  Meaning keys;
  if (overlong_) {
    keys = OneKey(UnknownKey());
  } else if (std::optional<Key> listed = ListedKey(sequence_)) {
    keys = OneKey(*listed);
  } else {
    keys = SequenceKeys(sequence_);
  }
  if (!keys) return AbandonSequence();
  for (const Key& k : *keys) Emit(k);
  sequence_.clear();
  state_ = State::kGround;
}

// Bytes after ESC that form no key a terminal sends (cut short by the delay
// or by a byte that cannot belong to a sequence, or ended by a final byte
// no key has): Esc typed, then those bytes as the keys they are. A sequence
// grown past kMaxSequence has lost bytes: one key no screen accepts.
void KeyDecoder::AbandonSequence() {
  const std::string typed = sequence_.substr(1);
  const bool lost = overlong_;
  sequence_.clear();
  state_ = State::kGround;
  if (lost) return Emit(UnknownKey());
  Emit(kEscKey);
  for (char c : typed) FeedText(static_cast<unsigned char>(c));
}

void KeyDecoder::FeedText(unsigned char byte) {
  if (utf8_) return FeedUtf8(byte);
  if (byte < 0x80) return EmitCharacter(byte);
  if (characters_[byte] != 0) EmitCharacter(characters_[byte]);
}

void KeyDecoder::FeedUtf8(unsigned char byte) {
  if (!partial_.empty()) {
    if (Utf8Continues(partial_, byte)) {
      partial_.push_back(static_cast<char>(byte));
      if (partial_.size() == utf8::SequenceLength(static_cast<unsigned char>(partial_[0]))) {
        // Every byte was checked on the way in: the whole character decodes.
        EmitCharacter(utf8::DecodeAt(partial_, 0)->code);
        partial_.clear();
      }
      return;
    }
    partial_.clear();  // an unfinished character is dropped; the byte starts afresh
  }
  if (byte < 0x80) return EmitCharacter(byte);
  if (utf8::SequenceLength(byte) != 0) partial_.push_back(static_cast<char>(byte));
  // Any other byte (a stray continuation, a byte UTF-8 never uses) is dropped.
}

void KeyDecoder::EmitCharacter(char32_t code) {
  if (std::optional<Key> k = KeyOfCharacter(code)) Emit(*k);
}

std::vector<Key> DecodeKeys(std::string_view bytes, bool delayExpires) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  if (delayExpires) decoder.DelayExpired();
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

}  // namespace lexi
