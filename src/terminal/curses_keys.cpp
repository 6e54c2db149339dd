/*
 * Looks up the byte strings that the current terminal's terminfo entry gives for its special keys
 * and feeds them, paired with the program's key codes, to a KeyDecoder. The lookup reads the entry
 * newterm or setupterm has loaded, so one of them must have run first.
 */
#include "terminal/curses_keys.h"

#include <curses.h>
#include <term.h>

#include "terminal/key_decoder.h"

namespace lexi {
namespace {

struct ListedKey {
  const char* capability;
  Key key;
};

// The keypad's corner keys (ka1 ...) are what some terminals send for the
// numeric keypad with Num Lock off.
const ListedKey kListedKeys[] = {
    {"kf1", FunctionKey(1)},   {"kf2", FunctionKey(2)},
    {"kf3", FunctionKey(3)},   {"kf4", FunctionKey(4)},
    {"kf5", FunctionKey(5)},   {"kf6", FunctionKey(6)},
    {"kf7", FunctionKey(7)},   {"kf8", FunctionKey(8)},
    {"kf9", FunctionKey(9)},   {"kf10", FunctionKey(10)},
    {"kf11", ExtendedKey(key::kF11)},      {"kf12", ExtendedKey(key::kF12)},
    {"khome", ExtendedKey(key::kHome)},    {"ka1", ExtendedKey(key::kHome)},
    {"kcuu1", ExtendedKey(key::kUp)},      {"kpp", ExtendedKey(key::kPageUp)},
    {"ka3", ExtendedKey(key::kPageUp)},    {"kcub1", ExtendedKey(key::kLeft)},
    {"kb2", ExtendedKey(key::kCentre)},    {"kcuf1", ExtendedKey(key::kRight)},
    {"kend", ExtendedKey(key::kEnd)},      {"kc1", ExtendedKey(key::kEnd)},
    {"kcud1", ExtendedKey(key::kDown)},    {"knp", ExtendedKey(key::kPageDown)},
    {"kc3", ExtendedKey(key::kPageDown)},  {"kich1", ExtendedKey(key::kInsert)},
    {"kdch1", ExtendedKey(key::kDelete)},  {"kcbt", ExtendedKey(key::kShiftTab)},
    {"kent", kEnterKey},
};

}  // namespace

// Pairs keep the table's order and repeats stay: where khome and ka1 have the same string, it is
// listed twice, both times as Home.
std::vector<std::pair<std::string, Key>> ListedKeySequences() {
  std::vector<std::pair<std::string, Key>> listed;
  for (const ListedKey& k : kListedKeys) {
    const char* bytes = tigetstr(const_cast<char*>(k.capability));
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
    // both must be ruled out before the first byte is read.
    if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1) || *bytes == '\0') continue;
    // The std::string copies the bytes, so the pair outlives the terminfo entry.
    listed.emplace_back(bytes, k.key);
  }
  return listed;
}

void AddListedKeys(KeyDecoder& decoder) {
  for (const auto& [bytes, key] : ListedKeySequences()) decoder.AddSequence(bytes, key);
}

}  // namespace lexi
