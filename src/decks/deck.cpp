/*
 * Reads a deck package: a ZIP archive holding an SQLite collection, in one of three entries.
 * ReadDeckPackage picks the entry, unpacks it if it is zstd-compressed, and loads it into a
 * Collection. DeckNames maps deck ids to names, and DecksOf joins notes to those names through
 * their cards. Archive errors and database errors both reach the caller as DeckError.
 */
#include "decks/deck.h"

#include <sqlite3.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <map>

#include "cli/app/translation.h"
#include "workbooks/workbook.h"
#include "workbooks/zip_archive.h"

namespace lexi::decks {

namespace {

using cli::Format;
using cli::Tr;

// 64 * 2^20 = 67,108,864 bytes. The limit applies to the unpacked output, since a small compressed
// entry can expand enormously.
constexpr std::size_t kLargestCollection = 64u << 20;

std::string Unpacked(const std::string& compressed) {
  ZSTD_DStream* stream = ZSTD_createDStream();
  if (stream == nullptr) throw DeckError(Tr("collection.anki21b cannot be unpacked"));
  ZSTD_initDStream(stream);
  std::string out;
  std::array<char, 65536> chunk{};
  ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
  // Starting at 1 makes the loop run even for empty input, which is then refused as incomplete
  // instead of giving an empty collection.
  std::size_t result = 1;
  // A result of 0 means a frame is complete and flushed. Input left after that starts another
  // frame, so the loop goes on until both conditions are met.
  while (in.pos < in.size || result != 0) {
    ZSTD_outBuffer buffer{chunk.data(), chunk.size(), 0};
    result = ZSTD_decompressStream(stream, &buffer, &in);
    // No output, no input left and an unfinished frame mean the data was cut short; without this
    // test the loop would never end.
    if (ZSTD_isError(result) || (buffer.pos == 0 && in.pos == in.size && result != 0)) {
      ZSTD_freeDStream(stream);
      throw DeckError(Tr("collection.anki21b cannot be unpacked"));
    }
    out.append(chunk.data(), buffer.pos);
    // Checked after every chunk, so the output passes the limit by at most 65,536 bytes before it
    // is refused.
    if (out.size() > kLargestCollection) {
      ZSTD_freeDStream(stream);
      throw DeckError(Tr("the collection unpacks to more than 64 MiB"));
    }
    if (result == 0 && in.pos == in.size) break;
  }
  ZSTD_freeDStream(stream);
  return out;
}

// A collection held in memory, opened read-only by SQLite.
class Collection {
 public:
  explicit Collection(std::string bytes) : bytes_(std::move(bytes)) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      Fail();
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The buffer must come from SQLite's allocator because FREEONCLOSE hands it over, and SQLite
    // frees it with the connection. A request for zero bytes returns null, so an empty collection
    // fails here.
    auto* data = static_cast<unsigned char*>(sqlite3_malloc64(bytes_.size()));
    if (data == nullptr) Fail();
    std::copy(bytes_.begin(), bytes_.end(), data);
    if (sqlite3_deserialize(db_, "main", data, static_cast<sqlite3_int64>(bytes_.size()),
                            static_cast<sqlite3_int64>(bytes_.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
      Fail();
    }
  }
  ~Collection() { sqlite3_close(db_); }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  bool HasTable(const char* name) {
    bool found = false;
    // Each binds the name to ?1, and the visitor only needs to be called once to prove the table
    // exists.
    Each("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1",
         [&](sqlite3_stmt*) { found = true; }, name);
    return found;
  }

  // Runs one statement and hands it to visit at each row. Column pointers last only until the next
  // step, so visitors copy what they keep. When text is given, the SQL must have a first parameter
  // to receive it.
  template <typename Visit>
  void Each(const char* sql, Visit visit, const char* text = nullptr) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail();
    if (text != nullptr) sqlite3_bind_text(statement, 1, text, -1, SQLITE_TRANSIENT);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) visit(statement);
    sqlite3_finalize(statement);
    // The loop also ends on an error, so anything but SQLITE_DONE means the rows seen may be
    // incomplete.
    if (step != SQLITE_DONE) Fail();
  }

 private:
  [[noreturn]] void Fail() {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    throw DeckError(Format(Tr("the collection is not a readable database (%s)"), reason.c_str()));
  }

  std::string bytes_;
  sqlite3* db_ = nullptr;
};

// The text is fetched before its size, so the size counts the UTF-8 bytes. NULL becomes an empty
// string.
std::string Column(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

// Splits on the 0x1F separator and keeps empty fields, so positions stay meaningful: "a", 0x1F,
// 0x1F, "b" gives "a", "" and "b". An empty input gives one empty field.
std::vector<std::string> Fields(const std::string& flds) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = flds.find('\x1f', at);
    // For the last field end is npos, and substr cuts the oversized length at the end of the text.
    fields.push_back(flds.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return fields;
}

// The decks' names by id: a table of their own in current collections,
// JSON in col.decks in older ones.
std::map<long long, std::string> DeckNames(Collection& collection) {
  std::map<long long, std::string> names;
  const auto add = [&](sqlite3_stmt* statement) {
    std::string name = Column(statement, 1);
    // Levels of a deck name separated by 0x1F are joined with "::", so "A", 0x1F, "B" becomes
    // "A::B". The replacement contains no 0x1F, so the search ends.
    for (std::size_t at; (at = name.find('\x1f')) != std::string::npos;) name.replace(at, 1, "::");
    names[sqlite3_column_int64(statement, 0)] = name;
  };
  if (collection.HasTable("decks")) {
    collection.Each("SELECT id, name FROM decks", add);
  } else {
    // Invalid or NULL JSON is replaced by an empty object, which yields no names instead of
    // failing the query. DecksOf then falls back to ids.
    collection.Each(
        "SELECT CAST(j.key AS INTEGER), json_extract(j.value, '$.name') FROM col, "
        "json_each(CASE WHEN json_valid(col.decks) THEN col.decks ELSE '{}' END) AS j",
        add);
  }
  return names;
}

std::vector<Deck> DecksOf(Collection& collection) {
  const std::map<long long, std::string> names = DeckNames(collection);
  std::map<std::string, Deck> decks;
  // Grouping cards by note and deck lists a note once per deck, however many cards it has there; a
  // note with cards in two decks appears in both. Notes follow their lowest card id within the
  // deck, and a deck without cards does not appear.
  collection.Each(
      "SELECT c.did, n.flds FROM notes n JOIN (SELECT nid, did, MIN(id) AS first FROM cards "
      "GROUP BY nid, did) c ON c.nid = n.id ORDER BY c.first",
      [&](sqlite3_stmt* statement) {
        // A deck id with no known name is shown as its number, so its notes are not lost.
        const auto found = names.find(sqlite3_column_int64(statement, 0));
        const std::string name = found != names.end()
                                     ? found->second
                                     : std::to_string(sqlite3_column_int64(statement, 0));
        // Decks are keyed by name, so two ids with the same name are merged into one deck.
        Deck& deck = decks[name];
        deck.name = name;
        deck.notes.push_back({Fields(Column(statement, 1))});
      });
  std::vector<Deck> list;
  // The map is walked in key order, so the list comes out sorted by name, byte by byte.
  for (auto& [name, deck] : decks) list.push_back(std::move(deck));
  return list;
}

// Media entries are recognised by names made only of digits, such as "0" or "12"; the archive's
// other entries do not count.
bool HoldsMedia(const workbooks::ZipArchive& zip) {
  for (const std::string& name : zip.Names()) {
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool IsDeckPackage(std::string_view bytes) {
  // The ZIP signature is a cheap first test that spares other inputs the archive parser.
  if (!bytes.starts_with("PK\x03\x04")) return false;
  try {
    const workbooks::ZipArchive zip(bytes);
    // Only the presence of an entry is tested. Its contents are not read, so ReadDeckPackage can
    // still fail on a package accepted here.
    return zip.Has("collection.anki21b") || zip.Has("collection.anki21") ||
           zip.Has("collection.anki2");
  } catch (const workbooks::WorkbookError&) {
    return false;
  }
}

DeckPackage ReadDeckPackage(std::string_view bytes) {
  try {
    const workbooks::ZipArchive zip(bytes);
    DeckPackage package;
    std::string collection;
    // The entries are tried from newest to oldest and the first one found wins, even when the
    // package holds several. Only this one is zstd-compressed.
    if (std::optional<std::string> newest = zip.Read("collection.anki21b")) {
      package.collection = "collection.anki21b";
      collection = Unpacked(*newest);
    } else if (std::optional<std::string> newer = zip.Read("collection.anki21")) {
      package.collection = "collection.anki21";
      collection = std::move(*newer);
    } else if (std::optional<std::string> old = zip.Read("collection.anki2")) {
      package.collection = "collection.anki2";
      collection = std::move(*old);
    } else {
      throw DeckError(Tr("no collection in the package"));
    }
    // The bytes are moved in, and the queries must finish while database is in scope; the decks
    // hold copies of their text.
    Collection database(std::move(collection));
    package.decks = DecksOf(database);
    package.media = HoldsMedia(zip);
    return package;
  } catch (const workbooks::WorkbookError& error) {
    // Callers need to catch only DeckError; the archive's message is kept.
    throw DeckError(error.what());
  }
}

}  // namespace lexi::decks
