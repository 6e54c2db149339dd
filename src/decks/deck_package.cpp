/*
 * Turns a package's bytes into a DeckCollection. ReadDeckPackage opens the zip, picks one
 * collection member, has CollectionBytes unpack it where needed, and passes the database bytes to
 * ReadCollection. That gathers the notes with their deck ids first, because the deck list is
 * counted from them and then joined to the names. The member's name and the media count are filled
 * in last, from the zip. Errors of the zip reader leave ReadDeckPackage as DeckError, while
 * IsDeckPackage answers false for them.
 */
#include "decks/deck_package.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "cli/app/translation.h"
#include "decks/collection_database.h"
#include "decks/zstd_frames.h"
#include "workbooks/workbook.h"
#include "workbooks/zip_archive.h"

namespace lexi::decks {

using cli::Format;
using cli::Tr;

namespace {

// The collection's members, newest first.
constexpr std::array<const char*, 3> kCollections = {"collection.anki21b", "collection.anki21",
                                                     "collection.anki2"};
// CollectionBytes unpacks a member with this name and passes the others on as stored, so the
// spelling must match the entry in kCollections.
constexpr std::string_view kCompressed = "collection.anki21b";
// Members that are not pictures or sounds: the collection, the media
// index and the package's own description.
constexpr std::array<std::string_view, 5> kNotMedia = {"collection.anki21b", "collection.anki21",
                                                       "collection.anki2", "media", "meta"};

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    // Bytes outside A to Z stay as they are, so UTF-8 text keeps its length and its other letters,
    // whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Nested deck names are kept with 0x1F between their parts in the decks
// table of newer collections.
std::string ShownDeckName(std::string name) {
  std::string shown;
  for (char c : name) {
    if (c == '\x1f') {
      shown += "::";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Maps deck ids to shown names. A decks table is preferred; without one the names come from the
// JSON object in col.decks, whose keys are the ids as text, hence the cast. With neither table the
// map is empty and DecksHoldingNotes makes up names from the ids.
std::map<std::int64_t, std::string> DeckNames(CollectionDatabase& database) {
  std::map<std::int64_t, std::string> names;
  const auto add = [&names](const CollectionDatabase::Row& row) {
    names[row.Integer(0)] = ShownDeckName(row.Text(1));
  };
  if (database.HasTable("decks")) {
    database.ForEachRow("SELECT id, name FROM decks", add);
  } else if (database.HasTable("col")) {
    database.ForEachRow(
        "SELECT CAST(d.key AS INTEGER), json_extract(d.value, '$.name') "
        "FROM col, json_each(col.decks) AS d WHERE json_valid(col.decks)",
        add);
  }
  return names;
}

// Gives one more field than there are separators, so empty fields keep their place: "a", 0x1F,
// 0x1F, "b" gives "a", "" and "b", and an empty text gives one empty field.
std::vector<std::string> SplitFields(const std::string& flds) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = flds.find('\x1f', start);
    fields.push_back(flds.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// Every note with a card, and the decks of its cards (a card moved to a
// filtered deck counts in the deck it came from).
std::vector<DeckNote> NotesWithDecks(CollectionDatabase& database) {
  std::vector<DeckNote> notes;
  std::optional<std::int64_t> last;
  database.ForEachRow(
      "SELECT n.id, n.flds, CASE WHEN c.odid != 0 THEN c.odid ELSE c.did END "
      "FROM notes AS n JOIN cards AS c ON c.nid = n.id ORDER BY n.id, c.ord, c.id",
      [&](const CollectionDatabase::Row& row) {
        const std::int64_t id = row.Integer(0);
        // The rows come one for each card, ordered by note id, so a note's cards are adjacent and
        // a changed id means a new note. The empty `last` equals no id, so the first row starts a
        // note as well.
        if (id != last) {
          notes.push_back({SplitFields(row.Text(1)), {}});
          last = id;
        }
        std::vector<std::int64_t>& decks = notes.back().decks;
        const std::int64_t deck = row.Integer(2);
        // A deck is listed once for a note however many of its cards are there; DecksHoldingNotes
        // relies on this to count notes and not cards.
        if (std::find(decks.begin(), decks.end(), deck) == decks.end()) decks.push_back(deck);
      });
  return notes;
}

std::vector<Deck> DecksHoldingNotes(const std::map<std::int64_t, std::string>& names,
                                    const std::vector<DeckNote>& notes) {
  std::map<std::int64_t, std::size_t> counts;
  for (const DeckNote& note : notes) {
    for (std::int64_t deck : note.decks) ++counts[deck];
  }
  std::vector<Deck> decks;
  // A deck without a note has no entry in `counts` and is left out, even if it has a name.
  for (const auto& [id, count] : counts) {
    const auto name = names.find(id);
    decks.push_back(
        {id,
         name != names.end() ? name->second : Format(Tr("deck %lld"), static_cast<long long>(id)),
         count});
  }
  std::sort(decks.begin(), decks.end(), [](const Deck& a, const Deck& b) {
    // The id settles the order of decks with equal names, so the result does not depend on how the
    // sort treats ties.
    return a.name != b.name ? a.name < b.name : a.id < b.id;
  });
  return decks;
}

// The collection that current programs put under the oldest name for
// older ones to find: a single note asking to update the program.
bool IsUpdateStub(const DeckCollection& collection) {
  // A real collection may quote the phrase in one of its notes, so more than one note rules the
  // stub out.
  if (collection.notes.size() != 1) return false;
  for (const std::string& field : collection.notes.front().fields) {
    if (AsciiLower(field).find("please update to the latest") != std::string::npos) return true;
  }
  return false;
}

std::size_t MediaFiles(const workbooks::ZipArchive& zip) {
  std::size_t count = 0;
  for (const std::string& name : zip.Names()) {
    // Zip archives may list folders as entries of their own, with a name ending in a slash; those
    // hold no media.
    const bool folder = !name.empty() && name.back() == '/';
    if (!folder && std::find(kNotMedia.begin(), kNotMedia.end(), name) == kNotMedia.end()) ++count;
  }
  return count;
}

std::string CollectionBytes(const workbooks::ZipArchive& zip, const std::string& member) {
  std::string bytes = zip.Read(member).value_or(std::string());
  if (member != kCompressed) return bytes;
  std::string reason;
  std::optional<std::string> unpacked = UnpackZstd(bytes, workbooks::kLargestMember, reason);
  if (!unpacked) {
    throw DeckError(Format(Tr("%s cannot be unpacked (%s)"), member.c_str(), reason.c_str()));
  }
  return std::move(*unpacked);
}

}  // namespace

bool IsDeckPackage(std::string_view bytes) {
  // The signature of a zip's first local file header, tested first so that other files are turned
  // down without parsing an archive.
  if (!bytes.starts_with("PK\x03\x04")) return false;
  try {
    const workbooks::ZipArchive zip(bytes);
    return std::any_of(kCollections.begin(), kCollections.end(),
                       [&zip](const char* name) { return zip.Has(name); });
  } catch (const workbooks::WorkbookError&) {
    return false;
  }
}

DeckCollection ReadCollection(std::string_view database) {
  CollectionDatabase db(database);
  // Both tables are checked before the query that joins them, so a database of another kind gets
  // this message and not an SQL error.
  if (!db.HasTable("notes") || !db.HasTable("cards")) {
    throw DeckError(Tr("a collection database without notes and cards"));
  }
  DeckCollection collection;
  collection.notes = NotesWithDecks(db);
  collection.decks = DecksHoldingNotes(DeckNames(db), collection.notes);
  return collection;
}

DeckCollection ReadDeckPackage(std::string_view bytes) {
  try {
    const workbooks::ZipArchive zip(bytes);
    // The search follows the order of kCollections, so a stub collection.anki2 beside a newer
    // member is not opened.
    const auto member = std::find_if(kCollections.begin(), kCollections.end(),
                                     [&zip](const char* name) { return zip.Has(name); });
    if (member == kCollections.end()) {
      throw DeckError(
          Tr("a zip archive without a collection (collection.anki21b, "
             "collection.anki21 or collection.anki2)"));
    }
    const std::string database = CollectionBytes(zip, *member);
    DeckCollection collection = ReadCollection(database);
    collection.member = *member;
    // Reached with a stub when no newer member was found; without this check the learner would get
    // a list of one useless note.
    if (IsUpdateStub(collection)) {
      throw DeckError(Format(Tr("%s holds only the note asking for a newer program, and the "
                                "package has no newer collection: export the deck again"),
                             *member));
    }
    collection.mediaFiles = MediaFiles(zip);
    return collection;
  } catch (const workbooks::WorkbookError& error) {
    throw DeckError(error.what());
  }
}

}  // namespace lexi::decks
