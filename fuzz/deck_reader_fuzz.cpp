// The flashcard package reader over arbitrary bytes: the first byte picks
// whether the rest is a whole package (a zip holding a collection, perhaps
// zstd-compressed) or a collection database itself, so that the SQLite
// reading is reached without a zip around it.
//
// Checked: only DeckError escapes; every deck named holds notes; every
// note has a deck that is named, once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "decks/deck_package.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi::decks;
  if (size == 0) return 0;
  const std::string_view bytes = lexi::fuzz::Bytes(data + 1, size - 1);
  try {
    const DeckCollection collection =
        data[0] % 2 == 0 ? ReadDeckPackage(bytes) : ReadCollection(bytes);
    std::set<std::int64_t> named;
    for (const Deck& deck : collection.decks) {
      FUZZ_REQUIRE(deck.notes > 0);
      FUZZ_REQUIRE(named.insert(deck.id).second);
    }
    for (const DeckNote& note : collection.notes) {
      FUZZ_REQUIRE(!note.fields.empty());
      FUZZ_REQUIRE(!note.decks.empty());
      std::set<std::int64_t> seen;
      for (std::int64_t deck : note.decks) {
        FUZZ_REQUIRE(named.count(deck) == 1);
        FUZZ_REQUIRE(seen.insert(deck).second);
      }
    }
  } catch (const DeckError&) {
  }
  return 0;
}
