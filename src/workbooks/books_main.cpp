// lexivanta-books: reads the workbooks and flashcard decks the command line
// imports, and makes the workbooks it exports (workbooks/books_program.h).
// Requests come as messages on standard input, each answered on standard
// output; the end of the input ends it. The only program that loads libzip,
// libxml2, freexl, libxlsxwriter, SQLite and zstd.

#include <unistd.h>

#include <optional>
#include <string>

#include "cli/app/translation.h"
#include "documents/program_apart.h"
#include "workbooks/book_service.h"

int main() {
  lexi::cli::SetUpTranslation();
  lexi::workbooks::BookService service;
  while (const std::optional<std::string> request = lexi::documents::ReadMessage(STDIN_FILENO)) {
    if (!lexi::documents::WriteMessage(STDOUT_FILENO, service.Answer(*request))) return 1;
  }
  return 0;
}
