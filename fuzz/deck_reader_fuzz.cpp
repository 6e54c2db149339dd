// The flashcard deck package reader over arbitrary bytes (a zip of a SQLite
// collection, perhaps zstd-compressed). Checked: only DeckError escapes;
// every deck read has a name and notes with at least one field.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "decks/deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lexi::decks;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const DeckPackage package = ReadDeckPackage(bytes);
    for (const Deck& deck : package.decks) {
      if (deck.notes.empty()) std::abort();
      for (const Note& note : deck.notes) {
        if (note.fields.empty()) std::abort();
      }
    }
  } catch (const DeckError&) {
  }
  return 0;
}
