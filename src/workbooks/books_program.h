#pragma once
// Workbooks and flashcard decks are read and made by a program of their
// own, lexivanta-books (workbooks/books_main.cpp): libzip, libxml2, freexl,
// libxlsxwriter, SQLite and zstd are loaded only when a file is one, never
// by the commands that meet none (lists, export to CSV, import of text).
// It is found beside the running program, else in ../libexec/lexivanta.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decks/deck_package.h"
#include "documents/program_apart.h"
#include "workbooks/book_messages.h"
#include "workbooks/workbook.h"
#include "workbooks/workbook_writing.h"

namespace lexi::workbooks {

inline constexpr const char* kBooksProgramName = "lexivanta-books";

// One file given to the command line, asked about and read by one
// lexivanta-books, started at the first question only bytes that may be a
// workbook or a package raise (a zip archive or an OLE2 file). Raises
// std::runtime_error when the program cannot be run or fails.
class BooksProgram {
 public:
  explicit BooksProgram(std::string_view bytes);

  // What WorkbookKindOf says of the bytes.
  std::optional<WorkbookKind> Kind();
  // What IsDeckPackage says of them.
  bool IsDeck();
  // A reader of the bytes as that kind, through the program; raises
  // WorkbookError. It is used while this object lives.
  std::unique_ptr<WorkbookReader> OpenWorkbook(WorkbookKind kind);
  // Raises DeckError.
  decks::DeckCollection ReadDeck();

  // The answer of the program to `request`: a refusal raised as `Error`.
  template <typename Error>
  BookAnswer Ask(const BookRequest& request);

 private:
  // The program, started and the bytes loaded at the first question.
  documents::ProgramApart& Program();

  std::string_view bytes_;
  std::unique_ptr<documents::ProgramApart> program_;
  std::optional<BookKind> kind_;
};

// WorkbookBytes, made by lexivanta-books; raises WorkbookError.
std::string WorkbookBytesApart(WorkbookKind kind, const std::string& sheetName,
                               const TextRows& rows);

}  // namespace lexi::workbooks
