#pragma once
// A flashcard program's deck package (.apkg): a zip holding a SQLite
// collection (collection.anki2, collection.anki21, or the zstd-compressed
// collection.anki21b of current versions, beside a stub collection.anki2)
// and the media. Read as its decks and each deck's notes' fields.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::decks {

struct DeckError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Note {
  std::vector<std::string> fields;  // notes.flds split at 0x1F, as HTML
};

struct Deck {
  std::string name;  // "Parent::Child"
  std::vector<Note> notes;
};

struct DeckPackage {
  std::string collection;  // the member read
  std::vector<Deck> decks;  // those holding any card, in name order
  bool media = false;       // pictures or sounds were packed with it
};

// Whether the bytes are a zip holding a collection.
bool IsDeckPackage(std::string_view bytes);

// Reads the package; raises DeckError saying what is wrong.
DeckPackage ReadDeckPackage(std::string_view bytes);

}  // namespace lexi::decks
