#pragma once
// A flashcard package (.apkg): a zip archive holding the collection, an
// SQLite database of notes and cards, in one of three versions:
// collection.anki2 (the oldest), collection.anki21, and the zstd-compressed
// collection.anki21b of current programs, next to which collection.anki2 is
// only a stub asking for a newer program. The newest one present is read.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::decks {

// One deck of the collection that holds cards. Nested decks are named from
// the top, their parts joined by "::" (as the program shows them).
struct Deck {
  std::int64_t id = 0;
  std::string name;
  std::size_t notes = 0;  // notes with a card in it
};

// One note: its fields (the parts of notes.flds, separated by 0x1F, as
// stored: HTML) and the decks its cards are in.
struct DeckNote {
  std::vector<std::string> fields;
  std::vector<std::int64_t> decks;
};

struct DeckCollection {
  std::string member;           // the collection read: "collection.anki21b" ...
  std::vector<Deck> decks;      // decks holding cards, by name
  std::vector<DeckNote> notes;  // notes with a card, in the order they were made
  std::size_t mediaFiles = 0;   // pictures and sounds packed beside the collection
};

// A package that cannot be read (not a zip, no collection, only the stub,
// a damaged database), said in a teacher's words.
struct DeckError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the bytes are a zip archive holding a collection.
bool IsDeckPackage(std::string_view bytes);

// Reads the package; raises DeckError.
DeckCollection ReadDeckPackage(std::string_view bytes);

// Reads the collection's database itself (the bytes of a collection.anki2
// or .anki21 member, or an unpacked .anki21b); raises DeckError.
DeckCollection ReadCollection(std::string_view database);

}  // namespace lexi::decks
