/*
 * Turns the notes of a flashcard package into checked word pairs. ReadDeckPairs tests the first
 * bytes, has the collection read and passes it to ReadCollectionPairs, which picks the decks,
 * makes a row of each note in them and gives the rows to the checker used for tables. Everything
 * ends up in the caller's `result`: pairs, warnings and refusals alike, with a DeckError turned
 * into a refusal instead of leaving this code.
 */
#include "import/deck_import.h"

#include <algorithm>
#include <set>

#include "cli/app/translation.h"
#include "decks/deck_package.h"
#include "import/list_text.h"

namespace lexi::cli {

namespace {

std::string Quoted(const std::string& text) { return "\"" + Printable(text) + "\""; }

std::string DecksShown(const std::vector<decks::Deck>& decks) {
  std::string shown;
  for (const decks::Deck& deck : decks) {
    shown +=
        (shown.empty() ? "" : ", ") + Format(TrN("%s (%zu note)", "%s (%zu notes)", deck.notes),
                                             Quoted(deck.name).c_str(), deck.notes);
  }
  return shown;
}

// Decks inside another carry its name and "::" in front, so "Animales" names "Animales::Granja"
// too but not "Animales2".
bool NamesDeck(const std::string& name, const std::string& wanted, bool anyCase) {
  const std::string a = anyCase ? AsciiLowerCase(name) : name;
  const std::string b = anyCase ? AsciiLowerCase(wanted) : wanted;
  return a == b || a.starts_with(b + "::");
}

// The decks --deck names: the deck of that name and those inside it (by
// exact name, else in any letter case); every deck when not given.
std::set<std::int64_t> ChosenDecks(const std::vector<decks::Deck>& decks,
                                   const std::optional<std::string>& wanted) {
  std::set<std::int64_t> chosen;
  // The second pass, in any letter case, runs only when the exact one found nothing, so a deck
  // spelled just as asked wins over one that differs in case. With no name given the first pass
  // takes them all.
  for (const bool anyCase : {false, true}) {
    for (const decks::Deck& deck : decks) {
      if (!wanted || NamesDeck(deck.name, *wanted, anyCase)) chosen.insert(deck.id);
    }
    if (!chosen.empty()) break;
  }
  return chosen;
}

// A field without the sound files it plays ([sound:name.mp3]) and the
// blanks they leave at its ends.
std::string WithoutSounds(std::string field) {
  bool removed = false;
  // Each search starts again at the place of the last cut, because the text after it has moved up
  // to there.
  for (std::size_t at = field.find("[sound:"); at != std::string::npos;
       at = field.find("[sound:", at)) {
    const std::size_t end = field.find(']', at);
    // A sound mark that is never closed stays in the field as written.
    if (end == std::string::npos) break;
    field.erase(at, end - at + 1);
    removed = true;
  }
  // A field that held no sound keeps its own blanks; only a cut one is trimmed.
  return removed ? std::string(TrimBlanks(field)) : field;
}

std::vector<TableRow> NoteRows(const decks::DeckCollection& collection,
                               const std::set<std::int64_t>& chosen, bool allFields) {
  std::vector<TableRow> rows;
  int number = 0;
  for (const decks::DeckNote& note : collection.notes) {
    // Counted before the choice of decks, so a row's number is the note's place in the whole
    // collection: if only the third note is chosen, its row is number 3.
    ++number;
    // One chosen deck among a note's decks is enough, and a note lying in several of them still
    // gives a single row.
    const bool inChosen = std::any_of(note.decks.begin(), note.decks.end(),
                                      [&chosen](std::int64_t deck) { return chosen.count(deck); });
    if (!inChosen) continue;
    std::vector<std::string> fields;
    for (const std::string& field : note.fields) fields.push_back(WithoutSounds(field));
    // The first two fields are the pair; more (an example, a note) are the
    // deck's own, unless --columns takes them.
    if (!allFields && fields.size() > 2) fields.resize(2);
    rows.push_back({number, std::move(fields)});
  }
  return rows;
}

void AddNotices(const decks::DeckCollection& collection, const ReadingChoice& choice,
                std::vector<LineNote>& warnings) {
  std::vector<LineNote> notices;
  if (!choice.deck && collection.decks.size() > 1) {
    const unsigned long count = collection.decks.size();
    notices.push_back({0, Format(TrN("%zu deck read together: %s (--deck=NAME reads one)",
                                     "%zu decks read together: %s (--deck=NAME reads one)", count),
                                 collection.decks.size(), DecksShown(collection.decks).c_str())});
  }
  if (collection.mediaFiles > 0) {
    notices.push_back(
        {0, Format(TrN("%zu picture or sound of the package left out: a list holds words only",
                       "%zu pictures and sounds of the package left out: a list holds words only",
                       collection.mediaFiles),
                   collection.mediaFiles)});
  }
  warnings.insert(warnings.begin(), notices.begin(), notices.end());
}

// "deck "Animales", from collection.anki21" and the like, for the first look.
std::string DecksRead(const decks::DeckCollection& collection,
                      const std::set<std::int64_t>& chosen) {
  std::string names;
  unsigned long count = 0;
  for (const decks::Deck& deck : collection.decks) {
    if (!chosen.count(deck.id)) continue;
    names += (names.empty() ? "" : ", ") + Quoted(deck.name);
    ++count;
  }
  return Format(TrN("deck %s, from %s", "decks %s, from %s", count), names.c_str(),
                collection.member.c_str());
}

void ReadCollectionPairs(const decks::DeckCollection& collection, const ReadingChoice& choice,
                         SourcePairs& result) {
  const std::set<std::int64_t> chosen = ChosenDecks(collection.decks, choice.deck);
  // Only a deck asked for by name can be missing; without --deck an empty choice goes on and
  // simply yields no rows.
  if (choice.deck && chosen.empty()) {
    result.checked.refusals.push_back(
        {0, Format(Tr("no deck %s in the package; its decks: %s"), Quoted(*choice.deck).c_str(),
                   DecksShown(collection.decks).c_str())});
    return;
  }
  result.deck = DecksRead(collection, chosen);
  PairChoice pairs = choice.pairs;
  // Has the checker turn each field's HTML into plain text before it judges the text.
  pairs.html = true;
  // Notes hold no line of column names unless --header says so.
  if (!pairs.header) pairs.header = false;
  // An unset header would let the checker test the first note for column names and perhaps skip
  // it, hence the false above.
  result.checked = CheckRows(NoteRows(collection, chosen, pairs.columns.has_value()), pairs);
  // Must follow the check, whose result replaces `checked` as a whole and would wipe out notices
  // added earlier.
  AddNotices(collection, choice, result.checked.warnings);
}

}  // namespace

// The name alone settles it for .apkg in any letter case; the contents are asked about only for
// other names.
bool IsDeckSource(const std::string& source, workbooks::BooksProgram& books) {
  return AsciiLowerCase(source).ends_with(".apkg") || books.IsDeck();
}

void ReadDeckPairs(std::string_view bytes, workbooks::BooksProgram& books,
                   const ReadingChoice& choice, SourcePairs& result) {
  if (!bytes.starts_with(workbooks::kZipStart)) {
    result.checked.refusals.push_back(
        {0, Tr("not a flashcard package: an .apkg file is a zip archive, and this is none "
               "(export the deck again, or save its notes as text)")});
    return;
  }
  try {
    ReadCollectionPairs(books.ReadDeck(), choice, result);
  } catch (const decks::DeckError& error) {
    // Drops whatever was gathered before the failure, so the refusal stands alone.
    result.checked = {};
    result.checked.refusals.push_back(
        {0, Format(Tr("a flashcard package that cannot be read: %s"), error.what())});
  }
}

}  // namespace lexi::cli
