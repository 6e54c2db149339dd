/*
 * Sorts learners' names by the user's collation, or by a simplified key where the locale offers
 * none. NameOrder leaves the names in place and returns their indices, so a caller can reorder
 * data kept alongside them.
 */
#include "progress/learner_order.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <optional>

#include "console/utf8.h"

namespace lexi::cli {

namespace {

// The plain letters of U+00C0 to U+00FF; '*' keeps the character (× ÷).
constexpr std::string_view kPlainLatin1 =
    "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo*ouuuuyty";

// A null name means setlocale could not set the locale asked for; that too leads to the fallback.
bool OrdersByCodePoint(const char* name) {
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

}  // namespace

std::string PlainSortKey(const std::string& utf8) {
  std::string key;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<utf8::Decoded> decoded = utf8::DecodeAt(utf8, at);
    if (!decoded) {
      // A byte that does not decode is copied as it is, and moving on by one keeps the loop from
      // sticking.
      key += utf8[at++];
      continue;
    }
    const char32_t code = decoded->code;
    if (code >= 'A' && code <= 'Z') {
      key += static_cast<char>(code - 'A' + 'a');
    } else if (code >= 0xC0 && code <= 0xFF && kPlainLatin1[code - 0xC0] != '*') {
      // É is U+00C9, so place 9 of the table gives 'e'.
      key += kPlainLatin1[code - 0xC0];
      // '~' is above every ASCII letter, so \"ñu\" (n~u) follows \"nz\".
      if (code == 0xD1 || code == 0xF1) key += '~';  // ñ after every n
    } else {
      key.append(utf8, at, decoded->length);
    }
    at += decoded->length;
  }
  return key;
}

std::vector<std::size_t> NameOrder(const std::vector<std::string>& names) {
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The collation the user chose (LC_ALL, LC_COLLATE or LANG), for strcoll;
  // the program compares no other text by it.
  if (!OrdersByCodePoint(std::setlocale(LC_COLLATE, ""))) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const int by = std::strcoll(names[a].c_str(), names[b].c_str());
      return by != 0 ? by < 0 : names[a] < names[b];
    });
    return order;
  }
  std::vector<std::string> keys;
  for (const std::string& name : names) keys.push_back(PlainSortKey(name));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // \"Ana\" and \"ana\" share a key, so their bytes decide and \"Ana\" comes first.
    return keys[a] != keys[b] ? keys[a] < keys[b] : names[a] < names[b];
  });
  return order;
}

}  // namespace lexi::cli
