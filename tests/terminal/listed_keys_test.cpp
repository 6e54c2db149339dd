// The keys terminals' own descriptions list, as the backend hands them to
// the key decoder.
#include "terminal/listed_keys.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <string>

#include "terminal/key_decoder.h"
#include "terminal/terminal_description.h"

namespace lexi {
namespace {

// One key press: the terminfo type to set up, the bytes that terminal sends, and the key they must
// decode to.
struct ListedCase {
  const char* name;
  const char* term;
  std::string bytes;
  Key expected;
};

Key Ext(int scan) { return ExtendedKey(scan); }

// The hex escape \x1B takes in every hex digit after it, so the next character must not be one.
// Here it is [, O or a tab. The same key can come as different bytes: F5 is ESC [ 1 5 ~ on xterm,
// ESC O t on vt100 and ESC [ [ E on linux.
const ListedCase kListedCases[] = {
    {"xterm F1", "xterm", "\x1BOP", FunctionKey(1)},
    {"xterm F5", "xterm", "\x1B[15~", FunctionKey(5)},
    {"xterm F11", "xterm", "\x1B[23~", Ext(key::kF11)},
    {"xterm F12", "xterm", "\x1B[24~", Ext(key::kF12)},
    {"xterm home", "xterm", "\x1BOH", Ext(key::kHome)},
    {"xterm end", "xterm", "\x1BOF", Ext(key::kEnd)},
    {"xterm keypad centre", "xterm", "\x1BOE", Ext(key::kCentre)},
    {"xterm keypad enter", "xterm", "\x1BOM", kEnterKey},
    {"xterm shift-tab", "xterm", "\x1B[Z", Ext(key::kShiftTab)},
    {"xterm insert", "xterm", "\x1B[2~", Ext(key::kInsert)},
    {"xterm delete", "xterm", "\x1B[3~", Ext(key::kDelete)},
    {"vt100 F5 on the keypad", "vt100", "\x1BOt", FunctionKey(5)},
    {"vt100 F10 on the keypad", "vt100", "\x1BOx", FunctionKey(10)},
    {"vt100 F5 it does not list", "vt100", "\x1B[15~", FunctionKey(5)},
    {"linux F1", "linux", "\x1B[[A", FunctionKey(1)},
    {"linux F5", "linux", "\x1B[[E", FunctionKey(5)},
    {"linux shift-tab", "linux", "\x1B\t", Ext(key::kShiftTab)},
    {"linux keypad centre", "linux", "\x1B[G", Ext(key::kCentre)},
    {"linux home", "linux", "\x1B[1~", Ext(key::kHome)},
    {"rxvt F1", "rxvt", "\x1B[11~", FunctionKey(1)},
    {"rxvt home", "rxvt", "\x1B[7~", Ext(key::kHome)},
    {"rxvt end", "rxvt", "\x1B[8~", Ext(key::kEnd)},
    {"rxvt shift-up", "rxvt-unicode", "\x1B[a", Ext(key::kUp)},
    {"rxvt shift-left", "rxvt-unicode", "\x1B[d", Ext(key::kLeft)},
    {"rxvt ctrl-up", "rxvt-unicode", "\x1BOa", Ext(key::kCtrlUp)},
    {"rxvt ctrl-right", "rxvt-unicode", "\x1BOc", Ext(key::kCtrlRight)},
    {"screen home", "screen", "\x1B[1~", Ext(key::kHome)},
    {"tmux F1", "tmux-256color", "\x1BOP", FunctionKey(1)},
    {"tmux shift-F1 by the table", "tmux-256color", "\x1B[1;2P", Ext(key::kShiftF1)},
    {"vt220 F13 is no PC key", "vt220", "\x1B[25~", Ext(key::kUnknown)},
};

using testing::TerminalDescription;

TEST(ListedKeys, ListedKeysDecodeAsTheTerminalMeansThem) {
  for (const ListedCase& c : kListedCases) {
    SCOPED_TRACE(c.name);
    // AddListedKeys takes no terminal, so the one set up here must be current before it is called.
    // The object goes at the end of each round, and the next case starts with its own type.
    TerminalDescription description(c.term);
    // A missing entry is recorded as a failure, but the other terminals are still tested.
    if (!description.ok()) {
      ADD_FAILURE() << "no terminfo entry for " << c.term;
      continue;
    }
    // A new decoder for each case keeps sequences listed by one terminal from being known to the
    // next.
    KeyDecoder decoder;
    AddListedKeys(decoder);
    decoder.Feed(c.bytes);
    // Tells the decoder that nothing more follows, so bytes that might still grow into a longer
    // sequence are settled now.
    decoder.DelayExpired();
    ASSERT_TRUE(decoder.HasKey());
    EXPECT_EQ(decoder.TakeKey(), c.expected);
    // The whole sequence must become one key. ESC and tab read as two separate keys would leave
    // one behind here.
    EXPECT_FALSE(decoder.HasKey());
  }
}

// What the description lists agrees with the built-in table for the
// terminals people use today (vt100 alone puts F5-F10 on its keypad).
TEST(ListedKeys, CommonTerminalsListWhatTheTableKnows) {
  for (const char* term :
       {"xterm", "xterm-256color", "tmux-256color", "screen", "rxvt", "linux", "vt220"}) {
    SCOPED_TRACE(term);
    TerminalDescription description(term);
    ASSERT_TRUE(description.ok());
    const auto listed = ListedKeySequences();
    // Without a lower limit, an empty list would pass, because the loop below would have nothing
    // to compare.
    EXPECT_GE(listed.size(), 12u);
    for (const auto& [bytes, key] : listed) {
      if (bytes == "\x1B\t") continue;  // the Linux console's Shift-Tab is no control sequence
      // rxvt's small-letter arrows: the table leaves them to the list.
      if (bytes.back() >= 'a' && bytes.back() <= 'z') continue;
      // The built-in table is asked directly, without a decoder, so a listed key cannot hide a gap
      // in the table.
      EXPECT_EQ(ControlSequenceKey(bytes), key) << "listed as " << ScanCode(key);
    }
  }
}

TEST(ListedKeys, TerminalWithoutKeysListsNone) {
  TerminalDescription description("dumb");
  // Set-up has to succeed first, or an empty list would say nothing about this terminal type.
  ASSERT_TRUE(description.ok());
  EXPECT_TRUE(ListedKeySequences().empty());
}

}  // namespace
}  // namespace lexi
