/*
 * Opens a database image from memory in SQLite and runs queries on it under limits. The
 * constructor sets the restrictions before attaching the bytes, so they hold from the first
 * statement. HasTable and ForEachRow then prepare and step statements, and SQLite failures there
 * end in a DeckError. A progress handler counts work on the connection and interrupts it past a
 * limit.
 */
#include "decks/collection_database.h"

#include <sqlite3.h>

#include <climits>
#include <memory>

#include "cli/app/translation.h"
#include "decks/deck_package.h"

namespace lexi::decks {

using cli::Format;
using cli::Tr;

namespace {

// The progress handler is called every 1,000 virtual machine steps; a
// collection of 100,000 notes is read in far fewer than this many calls.
constexpr int kStepsPerCall = 1000;
// 200,000 calls of 1,000 steps allow about 200 million steps. The count is not reset between
// queries, so they share this allowance.
constexpr long kMostCalls = 200000;

// The message belongs to the connection, so this must run while db is open and before another call
// on it replaces the text.
[[noreturn]] void Damaged(sqlite3* db) {
  throw DeckError(Format(Tr("a damaged collection database (%s)"), sqlite3_errmsg(db)));
}

}  // namespace

CollectionDatabase::CollectionDatabase(std::string_view bytes) {
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // The reason is copied before the close, which frees SQLite's own message. The handle can be
    // null when memory ran out, and closing null does nothing.
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw DeckError(Format(Tr("a damaged collection database (%s)"), reason.c_str()));
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // Caps a single string, blob or row at 16 MiB.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 1 << 24);
  // The handler keeps this object's address, which stays valid because the class cannot be copied.
  sqlite3_progress_handler(db_, kStepsPerCall, &CollectionDatabase::Progress, this);
  // SQLite only reads the buffer: READONLY, and no flag that would free it.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  if (sqlite3_deserialize(db_, "main", data, size, size, SQLITE_DESERIALIZE_READONLY) !=
      SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw DeckError(Format(Tr("a damaged collection database (%s)"), reason.c_str()));
  }
}

CollectionDatabase::~CollectionDatabase() { sqlite3_close(db_); }

int CollectionDatabase::Progress(void* self) {
  // A nonzero result makes SQLite interrupt the running statement; its step then returns an error,
  // which the callers report through Damaged.
  return ++static_cast<CollectionDatabase*>(self)->steps_ > kMostCalls ? 1 : 0;
}

bool CollectionDatabase::HasTable(const std::string& name) {
  bool found = false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                         &statement, nullptr) != SQLITE_OK) {
    Damaged(db_);
  }
  // Binding the name keeps it out of the SQL text, so quotes in it have no effect.
  sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const int status = sqlite3_step(statement);
  found = status == SQLITE_ROW;
  // Finalizing comes before the status check, so the statement is released even when Damaged
  // throws.
  sqlite3_finalize(statement);
  if (status != SQLITE_ROW && status != SQLITE_DONE) Damaged(db_);
  return found;
}

std::int64_t CollectionDatabase::Row::Integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string CollectionDatabase::Row::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  // Asked after the text call, the size is that of the UTF-8 form, and it keeps text with embedded
  // zero bytes whole.
  const int size = sqlite3_column_bytes(statement_, column);
  return text != nullptr
             ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
             : std::string();
}

void CollectionDatabase::ForEachRow(const char* sql, const std::function<void(const Row&)>& each) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) Damaged(db_);
  // The owner finalizes the statement on return, on a database error and when the callback throws.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw,
                                                                             &sqlite3_finalize);
  // One Row serves the whole query and reads whichever row is current, so a callback must copy
  // values out rather than keep the Row.
  const Row row(raw);
  for (;;) {
    const int status = sqlite3_step(raw);
    if (status == SQLITE_DONE) return;
    if (status != SQLITE_ROW) Damaged(db_);
    each(row);
  }
}

}  // namespace lexi::decks
