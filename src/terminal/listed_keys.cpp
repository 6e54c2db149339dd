#include "terminal/listed_keys.h"

#include <curses.h>
#include <term.h>

#include "terminal/key_decoder.h"

namespace lexi {
namespace {

struct ListedKey {
  const char* capability;
  Key key;
};

// The keypad's corner keys (ka1, ka3, kc1, kc3) are left out: they are its
// application mode, which the program does not use, and their SS3 forms are
// what Esc and a word beginning with O send. rxvt's arrows with Shift and
// Ctrl (small letters after CSI and SS3) are taken only from a description
// that lists them, for the same reason.
const ListedKey kListedKeys[] = {
    {"kf1", FunctionKey(1)},
    {"kf2", FunctionKey(2)},
    {"kf3", FunctionKey(3)},
    {"kf4", FunctionKey(4)},
    {"kf5", FunctionKey(5)},
    {"kf6", FunctionKey(6)},
    {"kf7", FunctionKey(7)},
    {"kf8", FunctionKey(8)},
    {"kf9", FunctionKey(9)},
    {"kf10", FunctionKey(10)},
    {"kf11", ExtendedKey(key::kF11)},
    {"kf12", ExtendedKey(key::kF12)},
    {"khome", ExtendedKey(key::kHome)},
    {"kcuu1", ExtendedKey(key::kUp)},
    {"kpp", ExtendedKey(key::kPageUp)},
    {"kcub1", ExtendedKey(key::kLeft)},
    {"kb2", ExtendedKey(key::kCentre)},
    {"kcuf1", ExtendedKey(key::kRight)},
    {"kend", ExtendedKey(key::kEnd)},
    {"kcud1", ExtendedKey(key::kDown)},
    {"knp", ExtendedKey(key::kPageDown)},
    {"kich1", ExtendedKey(key::kInsert)},
    {"kdch1", ExtendedKey(key::kDelete)},
    {"kcbt", ExtendedKey(key::kShiftTab)},
    {"kent", kEnterKey},
    {"kUP", ExtendedKey(key::kUp)},
    {"kDN", ExtendedKey(key::kDown)},
    {"kLFT", ExtendedKey(key::kLeft)},
    {"kRIT", ExtendedKey(key::kRight)},
    {"kUP5", ExtendedKey(key::kCtrlUp)},
    {"kDN5", ExtendedKey(key::kCtrlDown)},
    {"kLFT5", ExtendedKey(key::kCtrlLeft)},
    {"kRIT5", ExtendedKey(key::kCtrlRight)},
};

}  // namespace

std::vector<std::pair<std::string, Key>> ListedKeySequences() {
  std::vector<std::pair<std::string, Key>> listed;
  for (const ListedKey& k : kListedKeys) {
    const char* bytes = tigetstr(const_cast<char*>(k.capability));
    if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1) || *bytes == '\0') continue;
    listed.emplace_back(bytes, k.key);
  }
  return listed;
}

void AddListedKeys(KeyDecoder& decoder) {
  for (const auto& [bytes, key] : ListedKeySequences()) decoder.AddSequence(bytes, key);
}

}  // namespace lexi
