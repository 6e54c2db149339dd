// What the key decoder makes of the bytes terminals send.
#include "terminal/key_decoder.h"

#include "console/cp437.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace lexi {
namespace {

using Keys = std::vector<Key>;

// The scan code is an int so that a row can reach a key by its offset in a run of neighbouring
// codes: key::kCtrlF1 + 9 is Ctrl-F10 and key::kAltF1 + 3 is Alt-F4.
Key Ext(int scan) { return ExtendedKey(scan); }
// What a well-formed sequence gives when the PC has no such key. It has to stay above
// kSequenceCases, whose rows copy it: objects in one source file are initialised in the order they
// are defined.
const Key kUnknownKey = ExtendedKey(key::kUnknown);

// Writes keys as numbers, so that a failed comparison shows codes instead of control bytes and
// CP437 bytes the test log can't display. Key("a") and Key("1") become "chr97 chr49". No keys give
// an empty string, which is how a row whose input is dropped whole compares.
std::string Readable(const Keys& keys) {
  std::string out;
  for (const Key& k : keys) {
    if (!out.empty()) out += ' ';
    // The prefix keeps the two kinds of key apart: a scan code and a character may have the same
    // number, and without it they would compare equal.
    if (IsExtended(k)) out += "ext" + std::to_string(ScanCode(k));
    else
      out += "chr" + std::to_string(FirstCode(k));
  }
  return out;
}

// One row of the table: what a terminal sends and the keys it must give once the delay after the
// last byte has run out. The rows cut short on purpose depend on that last part.
struct SequenceCase {
  // Tells the rows apart in the output of the tests; it plays no part in the decoding.
  const char* name;
  // A std::string rather than a pointer, since a row may hold a NUL: that one is built with its
  // length, 2, because a bare literal would end at the NUL and be empty. It also lets the overlong
  // rows be put together from a repeated digit.
  std::string bytes;
  Keys expected;
};

// The number after the semicolon is one more than a sum of modifiers: 1 Shift, 2 Alt, 4 Ctrl, 8
// Meta. So 5 is Ctrl, 6 is Ctrl with Shift (expected as Ctrl), and 9 is Meta (expected as Alt).
// Literals are split where a hex escape meets a character that is itself a hex digit: written in
// one piece, ESC and "1" would be read as the single escape 1B1. "[" and "O" are no hex digits and
// need no split.
const SequenceCase kSequenceCases[] = {
    // Text and control characters.
    {"letters", "ab", {Key("a"), Key("b")}},
    {"digits and blank", "1 2", {Key("1"), Key(" "), Key("2")}},
    {"capital and tilde", "Q~", {Key("Q"), Key("~")}},
    {"utf-8 n tilde is its CP437 byte", "\xC3\xB1", {Key("\xA4")}},
    {"utf-8 capital n tilde", "\xC3\x91", {Key("\xA5")}},
    {"utf-8 a acute", "\xC3\xA1", {Key("\xA0")}},
    {"utf-8 u diaeresis", "\xC3\xBC", {Key("\x81")}},
    {"utf-8 CJK has no byte", "\xE4\xB8\xAD", {}},
    {"utf-8 C1 control has no byte", "\xC2\x85", {}},
    {"utf-8 inverted question mark", "\xC2\xBF", {Key("\xA8")}},
    {"utf-8 box drawing", "\xE2\x95\x90", {Key("\xCD")}},
    {"utf-8 character without a CP437 byte is dropped",
     "\xE2\x82\xAC"
     "a",
     {Key("a")}},
    {"four-byte character without a CP437 byte is dropped",
     "\xF0\x9F\x98\x80"
     "a",
     {Key("a")}},
    {"stray continuation byte is dropped",
     "\x80"
     "a",
     {Key("a")}},
    {"overlong form is dropped",
     "\xC0\xAF"
     "a",
     {Key("a")}},
    {"surrogate is dropped",
     "\xED\xA0\x80"
     "a",
     {Key("a")}},
    {"cut character then a letter",
     "\xC3"
     "a",
     {Key("a")}},
    {"unfinished character at the delay is dropped", "a\xE2\x95", {Key("a")}},
    {"carriage return is Enter", "\r", {kEnterKey}},
    {"line feed is Enter", "\n", {kEnterKey}},
    {"delete is Backspace", "\x7F", {kBackspaceKey}},
    {"ctrl-h is Backspace", "\x08", {kBackspaceKey}},
    {"tab", "\t", {Key("\t")}},
    {"ctrl-a", "\x01", {Key("\x01")}},
    {"ctrl-c is a key", "\x03", {Key("\x03")}},
    {"nul is dropped", std::string("\0a", 2), {Key("a")}},

    // Esc and what follows it.
    {"lone Esc after the delay", "\x1B", {kEscKey}},
    {"Esc then a digit",
     "\x1B"
     "1",
     {kEscKey, Key("1")}},
    {"Esc then a letter",
     "\x1B"
     "x",
     {kEscKey, Key("x")}},
    {"Esc then Enter", "\x1B\r", {kEscKey, kEnterKey}},
    {"two Escs", "\x1B\x1B", {kEscKey, kEscKey}},
    {"three Escs", "\x1B\x1B\x1B", {kEscKey, kEscKey, kEscKey}},
    {"two Escs then a sequence", "\x1B\x1B\x1B[A", {kEscKey, kEscKey, Ext(key::kUp)}},
    {"Esc then a utf-8 letter", "\x1B\xC3\xB1", {kEscKey, Key("\xA4")}},

    // xterm and its kin.
    {"xterm F1", "\x1BOP", {FunctionKey(1)}},
    {"xterm F2", "\x1BOQ", {FunctionKey(2)}},
    {"xterm F3", "\x1BOR", {FunctionKey(3)}},
    {"xterm F4", "\x1BOS", {FunctionKey(4)}},
    {"F5", "\x1B[15~", {FunctionKey(5)}},
    {"F6", "\x1B[17~", {FunctionKey(6)}},
    {"F7", "\x1B[18~", {FunctionKey(7)}},
    {"F8", "\x1B[19~", {FunctionKey(8)}},
    {"F9", "\x1B[20~", {FunctionKey(9)}},
    {"F10", "\x1B[21~", {FunctionKey(10)}},
    {"F11", "\x1B[23~", {Ext(key::kF11)}},
    {"F12", "\x1B[24~", {Ext(key::kF12)}},
    {"xterm shift-F1", "\x1B[1;2P", {Ext(key::kShiftF1)}},
    {"xterm ctrl-F2", "\x1B[1;5Q", {Ext(key::kCtrlF1 + 1)}},
    {"xterm alt-F4", "\x1B[1;3S", {Ext(key::kAltF1 + 3)}},
    {"xterm shift-F5", "\x1B[15;2~", {Ext(key::kShiftF1 + 4)}},
    {"xterm ctrl-F10", "\x1B[21;5~", {Ext(key::kCtrlF1 + 9)}},
    {"xterm alt-F8", "\x1B[19;3~", {Ext(key::kAltF1 + 7)}},
    {"xterm meta-F8 is Alt", "\x1B[19;9~", {Ext(key::kAltF1 + 7)}},
    {"xterm shift-F11", "\x1B[23;2~", {Ext(key::kShiftF11)}},
    {"xterm shift-F12", "\x1B[24;2~", {Ext(key::kShiftF12)}},
    {"xterm ctrl-F11", "\x1B[23;5~", {Ext(key::kCtrlF11)}},
    {"xterm ctrl-F12", "\x1B[24;5~", {Ext(key::kCtrlF12)}},
    {"xterm alt-F11", "\x1B[23;3~", {Ext(key::kAltF11)}},
    {"xterm alt-F12", "\x1B[24;3~", {Ext(key::kAltF12)}},
    {"ctrl-shift-F1 is Ctrl", "\x1B[1;6P", {Ext(key::kCtrlF1)}},
    {"old xterm modifier after SS3", "\x1BO2P", {Ext(key::kShiftF1)}},
    {"old xterm modifier alone", "\x1B[5A", {Ext(key::kCtrlUp)}},
    {"up", "\x1B[A", {Ext(key::kUp)}},
    {"down", "\x1B[B", {Ext(key::kDown)}},
    {"right", "\x1B[C", {Ext(key::kRight)}},
    {"left", "\x1B[D", {Ext(key::kLeft)}},
    {"application up", "\x1BOA", {Ext(key::kUp)}},
    {"application down", "\x1BOB", {Ext(key::kDown)}},
    {"application right", "\x1BOC", {Ext(key::kRight)}},
    {"application left", "\x1BOD", {Ext(key::kLeft)}},
    {"home", "\x1B[H", {Ext(key::kHome)}},
    {"end", "\x1B[F", {Ext(key::kEnd)}},
    {"application home", "\x1BOH", {Ext(key::kHome)}},
    {"application end", "\x1BOF", {Ext(key::kEnd)}},
    {"keypad centre", "\x1B[E", {Ext(key::kCentre)}},
    {"shift-up is up", "\x1B[1;2A", {Ext(key::kUp)}},
    {"shift-left is left", "\x1B[1;2D", {Ext(key::kLeft)}},
    {"ctrl-up", "\x1B[1;5A", {Ext(key::kCtrlUp)}},
    {"ctrl-down", "\x1B[1;5B", {Ext(key::kCtrlDown)}},
    {"ctrl-right", "\x1B[1;5C", {Ext(key::kCtrlRight)}},
    {"ctrl-left", "\x1B[1;5D", {Ext(key::kCtrlLeft)}},
    {"alt-up", "\x1B[1;3A", {Ext(key::kAltUp)}},
    {"alt-left", "\x1B[1;3D", {Ext(key::kAltLeft)}},
    {"ctrl-home", "\x1B[1;5H", {Ext(key::kCtrlHome)}},
    {"alt-end", "\x1B[1;3F", {Ext(key::kAltEnd)}},
    {"ctrl-page-up", "\x1B[5;5~", {Ext(key::kCtrlPageUp)}},
    {"alt-page-down", "\x1B[6;3~", {Ext(key::kAltPageDown)}},
    {"ctrl-delete", "\x1B[3;5~", {Ext(key::kCtrlDelete)}},
    {"alt-insert", "\x1B[2;3~", {Ext(key::kAltInsert)}},
    {"shift-delete is delete", "\x1B[3;2~", {Ext(key::kDelete)}},
    {"alt with the keypad centre has no code", "\x1B[1;3E", {kUnknownKey}},
    {"shift-tab", "\x1B[Z", {Ext(key::kShiftTab)}},
    {"ctrl-shift-tab", "\x1B[1;5Z", {Ext(key::kCtrlTab)}},
    {"xterm F13 (shift-F1 of some) is unknown",
     "\x1B[1;2P"
     "\x1B[25~",
     {Ext(key::kShiftF1), kUnknownKey}},
    {"xterm keypad enter", "\x1BOM", {kEnterKey}},

    // The keypad types what is printed on it: the terminal's keypad is kept in
    // its numeric mode, so its keys arrive as these characters.
    {"keypad digits and point",
     "7894561230.",
     {Key("7"), Key("8"), Key("9"), Key("4"), Key("5"), Key("6"), Key("1"), Key("2"), Key("3"),
      Key("0"), Key(".")}},
    {"keypad operators", "+-*/", {Key("+"), Key("-"), Key("*"), Key("/")}},
    // A terminal left in the application mode sends SS3 and a small letter,
    // the same bytes as Esc and a capital O typed before a word.
    {"Esc before a word with a capital O", "\x1BOso", {kEscKey, Key("O"), Key("s"), Key("o")}},
    {"Esc, O and each small letter",
     "\x1BOp\x1BOy\x1BOj\x1BOn",
     {kEscKey, Key("O"), Key("p"), kEscKey, Key("O"), Key("y"), kEscKey, Key("O"), Key("j"),
      kEscKey, Key("O"), Key("n")}},
    {"Esc before an opening bracket and a letter", "\x1B[a", {kEscKey, Key("["), Key("a")}},
    {"Esc before a bracket and a small word",
     "\x1B[abc",
     {kEscKey, Key("["), Key("a"), Key("b"), Key("c")}},
    {"Esc, O and a digit at the delay", "\x1BO5", {kEscKey, Key("O"), Key("5")}},

    // VT220, PuTTY, Linux console, rxvt.
    {"PuTTY F1", "\x1B[11~", {FunctionKey(1)}},
    {"PuTTY F2", "\x1B[12~", {FunctionKey(2)}},
    {"PuTTY F3", "\x1B[13~", {FunctionKey(3)}},
    {"PuTTY F4", "\x1B[14~", {FunctionKey(4)}},
    {"VT220 find is home", "\x1B[1~", {Ext(key::kHome)}},
    {"insert", "\x1B[2~", {Ext(key::kInsert)}},
    {"delete", "\x1B[3~", {Ext(key::kDelete)}},
    {"VT220 select is end", "\x1B[4~", {Ext(key::kEnd)}},
    {"page up", "\x1B[5~", {Ext(key::kPageUp)}},
    {"page down", "\x1B[6~", {Ext(key::kPageDown)}},
    {"rxvt home", "\x1B[7~", {Ext(key::kHome)}},
    {"rxvt end", "\x1B[8~", {Ext(key::kEnd)}},
    {"Linux console F1", "\x1B[[A", {FunctionKey(1)}},
    {"Linux console F2", "\x1B[[B", {FunctionKey(2)}},
    {"Linux console F3", "\x1B[[C", {FunctionKey(3)}},
    {"Linux console F4", "\x1B[[D", {FunctionKey(4)}},
    {"Linux console F5", "\x1B[[E", {FunctionKey(5)}},
    {"PuTTY keypad centre", "\x1B[G", {Ext(key::kCentre)}},
    {"rxvt shift-F11", "\x1B[23$", {Ext(key::kShiftF11)}},
    {"rxvt shift-F12", "\x1B[24$", {Ext(key::kShiftF12)}},
    {"rxvt shift-F1", "\x1B[11$", {Ext(key::kShiftF1)}},
    {"rxvt ctrl-F5", "\x1B[15^", {Ext(key::kCtrlF1 + 4)}},
    {"rxvt ctrl-shift-F5 is Ctrl", "\x1B[15@", {Ext(key::kCtrlF1 + 4)}},
    {"rxvt shift-home is home", "\x1B[7$", {Ext(key::kHome)}},
    {"rxvt ctrl-delete", "\x1B[3^", {Ext(key::kCtrlDelete)}},
    // rxvt's small-letter arrows are taken only where its description lists
    // them; elsewhere they are what was typed.
    {"rxvt shift-up form is typed text", "\x1B[b", {kEscKey, Key("["), Key("b")}},
    {"rxvt ctrl-up form is typed text", "\x1BOa", {kEscKey, Key("O"), Key("a")}},
    {"VT220 F13 to F20 are unknown", "\x1B[25~\x1B[34~", {kUnknownKey, kUnknownKey}},
    {"F21 and up are unknown", "\x1B[35~\x1B[42~", {kUnknownKey, kUnknownKey}},

    // Keyboard protocols a terminal may have been left in: xterm's
    // modifyOtherKeys and the CSI u form.
    {"modifyOtherKeys shift-C", "\x1B[27;2;67~", {Key("C")}},
    {"modifyOtherKeys shift-enter", "\x1B[27;2;13~", {kEnterKey}},
    {"modifyOtherKeys ctrl-enter", "\x1B[27;5;13~", {kEnterKey}},
    {"modifyOtherKeys ctrl-a", "\x1B[27;5;97~", {Key("\x01")}},
    {"modifyOtherKeys alt-x is Esc and x", "\x1B[27;3;120~", {kEscKey, Key("x")}},
    {"modifyOtherKeys shift-tab", "\x1B[27;2;9~", {Ext(key::kShiftTab)}},
    {"modifyOtherKeys esc", "\x1B[27;1;27~", {kEscKey}},
    {"modifyOtherKeys n tilde", "\x1B[27;2;209~", {Key("\xA5")}},
    {"CSI u esc", "\x1B[27u", {kEscKey}},
    {"CSI u esc with no modifier", "\x1B[27;1u", {kEscKey}},
    {"CSI u enter", "\x1B[13u", {kEnterKey}},
    {"CSI u shift-enter", "\x1B[13;2u", {kEnterKey}},
    {"CSI u ctrl-enter", "\x1B[13;5u", {kEnterKey}},
    {"CSI u tab", "\x1B[9u", {Key("\t")}},
    {"CSI u shift-tab", "\x1B[9;2u", {Ext(key::kShiftTab)}},
    {"CSI u backspace", "\x1B[127u", {kBackspaceKey}},
    {"CSI u shift-c names the small letter", "\x1B[99;2u", {Key("C")}},
    {"CSI u shifted key given", "\x1B[49:33;2u", {Key("!")}},
    {"CSI u capital from formatOtherKeys", "\x1B[67;2u", {Key("C")}},
    {"CSI u ctrl-a", "\x1B[97;5u", {Key("\x01")}},
    {"CSI u alt-a is Esc and a", "\x1B[97;3u", {kEscKey, Key("a")}},
    {"CSI u release is no key",
     "\x1B[97;1:3u"
     "b",
     {Key("b")}},
    {"CSI u press and repeat", "\x1B[97;1:1u\x1B[97;1:2u", {Key("a"), Key("a")}},
    {"CSI u with the text field", "\x1B[97;2;65u", {Key("A")}},
    {"CSI u keypad 9", "\x1B[57408u", {Key("9")}},
    {"CSI u keypad 0 and point", "\x1B[57399u\x1B[57409u", {Key("0"), Key(".")}},
    {"CSI u keypad enter", "\x1B[57414u", {kEnterKey}},
    {"CSI u keypad plus", "\x1B[57413u", {Key("+")}},
    {"CSI u a modifier key alone", "\x1B[57441;2u", {kUnknownKey}},
    {"CSI u without a code is typed text", "\x1B[u", {kEscKey, Key("["), Key("u")}},
    {"CSI u with a letter inside is typed text",
     "\x1B[9x7u",
     {kEscKey, Key("["), Key("9"), Key("x"), Key("7"), Key("u")}},

    // Well-formed sequences of keys the PC has no code for are one key each;
    // a terminal's reports too.
    {"private parameter", "\x1B[?1;2c", {kUnknownKey}},
    {"SGR mouse report", "\x1B[<0;10;5M", {kUnknownKey}},
    {"intermediate byte", "\x1B[1 q", {kUnknownKey}},
    {"huge parameter", "\x1B[99999999999999999999~", {kUnknownKey}},
    {"overlong sequence is one key", "\x1B[" + std::string(200, '1') + "~", {kUnknownKey}},
    {"sequence then text",
     "\x1B[15~"
     "ab",
     {FunctionKey(5), Key("a"), Key("b")}},
    {"a digit after the final byte is a digit",
     "\x1B[11~"
     "1",
     {FunctionKey(1), Key("1")}},

    // Anything else is Esc, then the bytes as the keys they are.
    {"unknown CSI final", "\x1B[99x", {kEscKey, Key("["), Key("9"), Key("9"), Key("x")}},
    {"tilde without a number", "\x1B[~", {kEscKey, Key("["), Key("~")}},
    {"unknown SS3 letter", "\x1BOz", {kEscKey, Key("O"), Key("z")}},
    {"Linux console unknown letter", "\x1B[[Z", {kEscKey, Key("["), Key("["), Key("Z")}},
    {"unknown sequence then a letter",
     "\x1B[99x"
     "a",
     {kEscKey, Key("["), Key("9"), Key("9"), Key("x"), Key("a")}},

    // Sequences cut short.
    {"CSI alone at the delay", "\x1B[", {kEscKey, Key("[")}},
    {"SS3 alone at the delay", "\x1BO", {kEscKey, Key("O")}},
    {"CSI and a number at the delay", "\x1B[15", {kEscKey, Key("["), Key("1"), Key("5")}},
    {"Linux console prefix at the delay", "\x1B[[", {kEscKey, Key("["), Key("[")}},
    {"a control byte inside a sequence", "\x1B[1\r", {kEscKey, Key("["), Key("1"), kEnterKey}},
    {"Esc inside a sequence starts another",
     "\x1B[1\x1B[A",
     {kEscKey, Key("["), Key("1"), Ext(key::kUp)}},
    {"Esc inside a sequence, then the delay", "\x1B[1\x1B", {kEscKey, Key("["), Key("1"), kEscKey}},
    {"a non-ASCII byte inside a sequence",
     "\x1B[1\xC3\xB1",
     {kEscKey, Key("["), Key("1"), Key("\xA4")}},
    {"overlong sequence cut short is one key",
     "\x1B[" + std::string(40, '1') + "\r",
     {kUnknownKey, kEnterKey}},

    // Characters broken off.
    {"three-byte overlong form is dropped",
     "\xE0\x80\xAF"
     "a",
     {Key("a")}},
    {"Esc inside a half-read character",
     "\xE2\x95\x1B"
     "x",
     {kEscKey, Key("x")}},
    {"Esc inside a half-read character, then the delay", "\xC3\x1B", {kEscKey}},
};

// GoogleTest finds this through the argument's type, so it must stay in the namespace of
// SequenceCase. Without it a failing row would be shown as a dump of the struct's raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: each row gets its own run of each test below, with nothing carried over from the
// row before.
class SequenceTable : public ::testing::TestWithParam<SequenceCase> {};

// The whole input goes in at once. DecodeKeys also settles what is unfinished at the end, as the
// delay would: the row with a lone Esc expects the Esc key, not an empty list.
TEST_P(SequenceTable, DecodesToItsKeys) {
  const SequenceCase& c = GetParam();
  EXPECT_EQ(Readable(DecodeKeys(c.bytes)), Readable(c.expected));
}

// The same bytes arriving one at a time decode the same.
TEST_P(SequenceTable, DecodesTheSameByteByByte) {
  // Where the reads happen to break must not change the keys, so this is held to the same expected
  // list as the test above.
  const SequenceCase& c = GetParam();
  // One decoder for the whole row: what it remembers between calls to Feed is what is being
  // tested.
  KeyDecoder decoder;
  Keys keys;
  for (char b : c.bytes) {
    // The view covers the loop's own copy of one byte, which is gone at the next pass. A sequence
    // comes out right only if the decoder keeps the bytes it has read, not the view.
    decoder.Feed(std::string_view(&b, 1));
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  }
  // Called once, after the last byte. Between bytes it would break up every sequence: ESC would
  // already be a key when "[" came. For a row such as ESC [ 1 5 it releases the four keys that
  // were held back, so the queue has to be emptied again afterwards.
  decoder.DelayExpired();
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  EXPECT_EQ(Readable(keys), Readable(c.expected));
}

// Makes one instance of both tests for each row. A name generator is needed because GoogleTest
// takes only letters, digits and underscores in these names, and the rows' names have blanks and
// hyphens.
INSTANTIATE_TEST_SUITE_P(KeyDecoder, SequenceTable, ::testing::ValuesIn(kSequenceCases),
                         testing::CaseName<SequenceCase>);

// A rule for whoever takes the keys: a key is either one byte or an extended key, so a character
// of several UTF-8 bytes must never come through unconverted.
TEST(KeyDecoder, EveryKeyIsOneCharacterOrAnExtendedKey) {
  // A plain loop, not a parameterised test, so each check has to add the row's name to its
  // message.
  for (const SequenceCase& c : kSequenceCases)
    for (const Key& k : DecodeKeys(c.bytes)) {
      EXPECT_TRUE(k.size() == 1 || IsExtended(k)) << c.name;
      // Only a one-character key is held to the next check; an extended key is judged by
      // IsExtended alone.
      if (k.size() == 1) {
        // A NUL typed alone is dropped, as the table's row for it expects, so it must not turn up
        // as a character either.
        EXPECT_NE(k[0], '\0') << c.name;
      }
    }
}

// ESC is both a key and the first byte of every sequence, so the byte alone can't decide which it
// is. Only the passing of time can.
TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1B");
  EXPECT_FALSE(decoder.HasKey());
  // This is how the caller learns that it has to time the delay: no key is ready, but bytes are
  // held.
  EXPECT_TRUE(decoder.Pending());
  decoder.DelayExpired();
  // An assertion that ends the test, so that TakeKey is not called on an empty queue.
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), kEscKey);
  // The Esc has been given out and is no longer held, so there is no further delay to wait for.
  EXPECT_FALSE(decoder.Pending());
}

// The break falls inside the number: "1" and then "5~" must be read as 15, which is F5. If the
// first part were forgotten, the second would be two typed characters.
TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheDelayIsOneKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1B[1");
  EXPECT_TRUE(decoder.Pending());
  // The three bytes are not given out as Esc, "[" and "1" either; that happens only when the delay
  // runs out.
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("5~");
  // The final byte completes the sequence, so the key is ready without any delay.
  EXPECT_FALSE(decoder.Pending());
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), FunctionKey(5));
  EXPECT_FALSE(decoder.HasKey());
}

// The hardest place for a break, since the first read looks just like a lone Esc. What tells them
// apart is that "[11~" comes before DelayExpired is called.
TEST(KeyDecoder, EscSplitFromItsSequenceWithinTheDelayIsOneKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1B");
  decoder.Feed("[11~");
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), FunctionKey(1));
  EXPECT_FALSE(decoder.HasKey());
}

// The first byte announces a character of two bytes. C3 carries the bits 3 and BA the bits 3A, so
// the code is 3 * 64 + 58 = 250, hex FA, which CP437 has at A3.
TEST(KeyDecoder, CharacterSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  decoder.Feed("\xC3");
  // Half a character counts as pending just as half a sequence does, so the caller can treat both
  // alike.
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("\xBA");
  EXPECT_FALSE(decoder.Pending());
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Key("\xA3"));  // u acute
}

// An expiry that comes when nothing is held must neither lose a key already waiting nor add one.
TEST(KeyDecoder, DelayWithNothingPendingDoesNothing) {
  KeyDecoder decoder;
  decoder.Feed("a");
  EXPECT_FALSE(decoder.Pending());
  decoder.DelayExpired();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Key("a"));
  // Exactly one key: the expiry added no Esc and no second "a".
  EXPECT_FALSE(decoder.HasKey());
}

// Sequences listed with AddSequence are looked up before the built-in ones. The input mixes listed
// sequences, one only the built-in table knows, and two listings that must have no effect.
TEST(KeyDecoder, ListedSequenceWinsOverTheTable) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1B[M", FunctionKey(1));       // a console whose F1 is CSI M
  // The built-in table gives F1 for these bytes (the PuTTY row), so getting F2 shows that the
  // listing won.
  decoder.AddSequence("\x1B[11~", FunctionKey(2));     // listed, so its own meaning counts
  decoder.AddSequence("\x1B\t", Ext(key::kShiftTab));  // the Linux console's Shift-Tab
  // If this matched, a user who pressed Esc and quickly typed "ab" would get F3.
  decoder.AddSequence(
      "\x1B"
      "ab",
      FunctionKey(3));                          // no control sequence: never matches
  // If this matched, the Esc key could no longer be typed: each one would arrive as F4.
  decoder.AddSequence("\x1B", FunctionKey(4));  // nor does a lone ESC
  // In order: three listed sequences; ESC and "ab", then ESC and "1", which stay typed text; ESC
  // [12~, which is not listed and so is the built-in F2; and an ESC with nothing after it.
  decoder.Feed(
      "\x1B[M\x1B[11~\x1B\t\x1B"
      "ab\x1B"
      "1\x1B[12~\x1B");
  // Needed for the last ESC alone; the keys before it are decided by the bytes that follow them.
  decoder.DelayExpired();
  Keys keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  // Ten keys. The two F2 come by different ways, the first from the listing and the second from
  // the built-in table.
  EXPECT_EQ(Readable(keys),
            Readable({FunctionKey(1), FunctionKey(2), Ext(key::kShiftTab), kEscKey, Key("a"),
                      Key("b"), kEscKey, Key("1"), FunctionKey(2), kEscKey}));
}

// The later listing wins, so a default can be overridden by listing the same bytes again.
// Unlisted, ESC O and a small letter are typed text, so this key can come only from the list.
TEST(KeyDecoder, ListingASequenceAgainReplacesItsKey) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1BOt", FunctionKey(5));
  decoder.AddSequence("\x1BOt", FunctionKey(6));
  decoder.Feed("\x1BOt");
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), FunctionKey(6));
}

// Every character CP437 has, typed in UTF-8, arrives as its byte.
TEST(KeyDecoder, EveryCp437CharacterTypedArrivesAsItsByte) {
  // Starts at the blank; the control characters below it have their own rows in the table.
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;  // the delete key is Backspace
    std::string utf8;
    // The round trip for A4: CP437 has n tilde there, which is F1 in Unicode and the bytes C3 B1
    // in UTF-8, and these must decode to A4 again. This works for every byte only if no two of
    // them stand for the same Unicode character.
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    // The parentheses in Key(1, ...) matter: they mean one copy of the character, where braces
    // would make a key of two characters, the first with code 1.
    EXPECT_EQ(Readable(DecodeKeys(utf8)), Readable({Key(1, static_cast<char>(byte))})) << byte;
  }
}

TEST(KeyDecoder, FunctionKeysOneToTenAreConsecutiveScanCodes) {
  // Written out because the numbers are not consecutive: 16 is skipped, so F5 is 15 and F6 is 17.
  const char* const kPuttyForms[] = {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21"};
  for (int n = 1; n <= 10; ++n) {
    const Keys keys = DecodeKeys(std::string("\x1B[") + kPuttyForms[n - 1] + "~");
    // Ends the test here if the list is empty, since the next line reads its first key.
    ASSERT_EQ(keys.size(), 1u) << "F" << n;
    EXPECT_EQ(FunctionKeyNumber(keys[0]), n);
  }
}

// With a table of 256 characters each byte is a whole character: its Unicode value is looked up
// and then turned into the CP437 byte, as for UTF-8 input.
TEST(KeyDecoder, SingleByteCharacterSet) {
  std::array<char32_t, 256> latin1{};
  // The bytes of Latin-1 have the same numbers as their Unicode characters, so each entry is its
  // own index.
  for (int b = 0; b < 256; ++b) latin1[b] = static_cast<char32_t>(b);
  latin1[0xA4] = 0;  // a byte that is no character
  KeyDecoder decoder(latin1);
  // F1 is n tilde and becomes A4, BF the inverted question mark and becomes A8, E1 a acute and
  // becomes A0. The input byte A4 is dropped, so the A4 expected below can only come from F1.
  // Control sequences work as with UTF-8: the last three bytes are the up arrow.
  decoder.Feed(
      "\xF1\xBF\xA4\xE1"
      "a\x1B[A");
  Keys keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  EXPECT_EQ(Readable(keys),
            Readable({Key("\xA4"), Key("\xA8"), Key("\xA0"), Key("a"), Ext(key::kUp)}));
  EXPECT_FALSE(decoder.Pending());  // no byte starts a longer character
}

// Takes its argument as one sequence and answers with one key in every case. ESC [99x, which
// DecodeKeys turns into five typed keys, is the unknown key here, and so are plain text and an
// empty string. A caller has to compare with that key to learn that nothing was recognised.
TEST(ControlSequenceKey, NamesOneWholeSequence) {
  EXPECT_EQ(ControlSequenceKey("\x1B[15~"), FunctionKey(5));
  EXPECT_EQ(ControlSequenceKey("\x1BOP"), FunctionKey(1));
  EXPECT_EQ(ControlSequenceKey("\x1B[[A"), FunctionKey(1));
  EXPECT_EQ(ControlSequenceKey("\x1B[99x"), kUnknownKey);
  EXPECT_EQ(ControlSequenceKey("x"), kUnknownKey);
  EXPECT_EQ(ControlSequenceKey(""), kUnknownKey);
}

}  // namespace
}  // namespace lexi
