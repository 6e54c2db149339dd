#pragma once
// A flashcard package given to import: its notes (of every deck, or of the
// deck --deck names and the decks inside it) as rows of HTML fields,
// checked as any table's are.

#include <string>
#include <string_view>

#include "import/import_reading.h"
#include "workbooks/books_program.h"

namespace lexi::cli {

// Whether the file is to be read as a flashcard package: a zip archive
// holding a collection, or a file named .apkg (which is refused when it
// is not one).
bool IsDeckSource(const std::string& source, workbooks::BooksProgram& books);

// Fills `result` from the package: its pairs, or the refusal of a package
// that cannot be read or has no such deck (naming the decks it has).
void ReadDeckPairs(std::string_view bytes, workbooks::BooksProgram& books,
                   const ReadingChoice& choice, SourcePairs& result);

}  // namespace lexi::cli
