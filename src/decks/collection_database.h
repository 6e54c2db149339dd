#pragma once
// A collection's SQLite database opened read-only from bytes in memory, and
// the statements the deck reader asks it. Nothing of the database is
// trusted: its schema runs no functions, the tables asked for must be
// tables (not views), and a query doing far more work than any collection
// needs is stopped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lexi::decks {

class CollectionDatabase {
 public:
  // Raises DeckError when the bytes are no database SQLite can open. The
  // bytes must outlive the database.
  explicit CollectionDatabase(std::string_view bytes);
  ~CollectionDatabase();
  CollectionDatabase(const CollectionDatabase&) = delete;
  CollectionDatabase& operator=(const CollectionDatabase&) = delete;

  bool HasTable(const std::string& name);

  // One row of a query: its columns as integers or texts (empty for NULL).
  class Row {
   public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

   private:
    sqlite3_stmt* statement_;
  };

  // Runs `sql`, calling `each` for every row; raises DeckError when the
  // database is damaged.
  void ForEachRow(const char* sql, const std::function<void(const Row&)>& each);

 private:
  sqlite3* db_ = nullptr;
  long steps_ = 0;
  static int Progress(void* self);
};

}  // namespace lexi::decks
