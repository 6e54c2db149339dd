#pragma once
// Learners' names in the order of the user's language: the collation of
// LC_COLLATE (through LC_ALL or LANG), so Álvaro and Ángel come before Zoë
// under es_ES. Where no language is chosen (C, POSIX, C.UTF-8, which order
// by code point) names are ordered by their letters with accents and case
// set aside (Ñ after N), then byte by byte.

#include <string>
#include <vector>

namespace lexi::cli {

// The places of UTF-8 names in that order: names[order[0]] comes first.
std::vector<std::size_t> NameOrder(const std::vector<std::string>& names);

// The fallback's key: ASCII letters in small letters, the Latin-1 letters
// as their plain ones (á a, Ç c, ñ n~ so that it follows n), everything else
// as it is.
std::string PlainSortKey(const std::string& utf8);

}  // namespace lexi::cli
