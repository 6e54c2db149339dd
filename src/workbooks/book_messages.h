#pragma once
// What the command line and lexivanta-books, the program that reads and
// writes workbooks and flashcard decks, say to each other: each request
// and each answer one message in the byte form of documents/byte_form.h,
// starting with its kind (a request) or its outcome (an answer). Every
// decoder takes exactly what its encoder makes and nothing else, so bytes
// that decode encode back to themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "decks/deck_package.h"
#include "workbooks/workbook.h"
#include "workbooks/workbook_writing.h"

namespace lexi::workbooks {

// The file's bytes, kept by the program for the requests after it;
// answered with a BookKind.
struct LoadRequest {
  std::string bytes;
};
// The sheets' names of the bytes loaded, read as a workbook of `kind`.
struct SheetNamesRequest {
  WorkbookKind kind = WorkbookKind::Xlsx;
};
// One sheet of the workbook the names were asked of.
struct SheetRequest {
  std::size_t index = 0;
};
// The bytes loaded, read as a flashcard package.
struct DeckRequest {};
// A workbook made of `rows`.
struct WriteRequest {
  WorkbookKind kind = WorkbookKind::Xlsx;
  std::string sheetName;
  TextRows rows;
};

using BookRequest =
    std::variant<LoadRequest, SheetNamesRequest, SheetRequest, DeckRequest, WriteRequest>;

// What the bytes loaded are: WorkbookKindOf's answer and IsDeckPackage's.
struct BookKind {
  std::optional<WorkbookKind> workbook;
  bool deck = false;
};

// An answer: what was asked for, or the reason it could not be done. A
// refusal is a workbook or package that cannot be read or made (its
// WorkbookError or DeckError); a failure anything else (the program's own
// trouble), which the command line reports as its own.
enum class Outcome { Done = 0, Refused = 1, Failed = 2 };

struct BookAnswer {
  Outcome outcome = Outcome::Done;
  std::string reason;  // of a refusal or failure
  // What was done, one of them by the request answered.
  BookKind kind;
  std::vector<std::string> sheetNames;
  SheetTable sheet;
  decks::DeckCollection deck;
  std::string workbook;
};

std::string EncodeRequest(const BookRequest& request);
std::optional<BookRequest> DecodeRequest(std::string_view bytes);

// The answer to a request of the kind `request` holds (its index in
// BookRequest): only that part of `answer` is encoded.
std::string EncodeAnswer(std::size_t request, const BookAnswer& answer);
std::optional<BookAnswer> DecodeAnswer(std::size_t request, std::string_view bytes);

}  // namespace lexi::workbooks
