/*
 * Passes questions about one file to a separate program and turns its answers back into values or
 * exceptions. BooksProgram starts that program when first needed and loads the bytes into it
 * before anything else is asked; later requests go to the same process, which keeps the bytes and
 * the open workbook between them. Exchange carries each request and its answer, and the reader
 * handed out by OpenWorkbook asks for sheets through it as well.
 */
#include "workbooks/books_program.h"

#include <stdexcept>

#include "shell/commands_program.h"

namespace lexi::workbooks {
namespace {

bool MayBeWorkbookOrDeck(std::string_view bytes) {
  return bytes.starts_with(kZipStart) || bytes.starts_with(kOle2Start);
}

std::unique_ptr<documents::ProgramApart> StartBooksProgram() {
  return std::make_unique<documents::ProgramApart>(kBooksProgramName,
                                                   ProgramPlaces(kBooksProgramName));
}

// The answer to `request` from `program`; a refusal raised as `Error`.
template <typename Error>
BookAnswer Exchange(documents::ProgramApart& program, const BookRequest& request) {
  if (!program.SendMessage(EncodeRequest(request)))
    throw documents::ProgramEnded(program.Name(), program.Finish());
  const std::optional<std::string> message = program.ReceiveMessage();
  // The answer is decoded by the index of the request sent, since its bytes hold only the part for
  // that kind. No message and an undecodable one both end up as ProgramEnded below.
  std::optional<BookAnswer> answer =
      message ? DecodeAnswer(request.index(), *message) : std::nullopt;
  if (!answer) throw documents::ProgramEnded(program.Name(), program.Finish());
  if (answer->outcome == Outcome::Refused) throw Error(answer->reason);
  if (answer->outcome == Outcome::Failed) throw std::runtime_error(answer->reason);
  return std::move(*answer);
}

// A workbook read sheet by sheet through the program that opened it.
class WorkbookApart : public WorkbookReader {
 public:
  WorkbookApart(BooksProgram& books, std::vector<std::string> names)
      : books_(books), names_(std::move(names)) {}
  std::vector<std::string> SheetNames() const override { return names_; }
  // The request carries only an index, so the sheet comes from the workbook whose names were last
  // asked for through `books_`.
  SheetTable Sheet(std::size_t index) override {
    return std::move(books_.Ask<WorkbookError>(SheetRequest{index}).sheet);
  }

 private:
  BooksProgram& books_;
  std::vector<std::string> names_;
};

}  // namespace

// Only a view is kept, and it is copied into a request when the program starts, so the caller's
// bytes must still be there at the first question.
BooksProgram::BooksProgram(std::string_view bytes) : bytes_(bytes) {
  // Nothing to ask about bytes that are neither a zip archive nor an OLE2
  // file: no program is started for them.
  if (!MayBeWorkbookOrDeck(bytes)) kind_ = BookKind{};
}

documents::ProgramApart& BooksProgram::Program() {
  if (!program_) {
    program_ = StartBooksProgram();
    kind_ = Exchange<WorkbookError>(*program_, LoadRequest{std::string(bytes_)}).kind;
  }
  return *program_;
}

template <typename Error>
BookAnswer BooksProgram::Ask(const BookRequest& request) {
  return Exchange<Error>(Program(), request);
}

std::optional<WorkbookKind> BooksProgram::Kind() {
  // Starting the program also loads the bytes, and the answer to that fills `kind_`. For bytes the
  // constructor ruled out it is already set, so nothing starts.
  if (!kind_) Program();
  return kind_->workbook;
}

bool BooksProgram::IsDeck() {
  if (!kind_) Program();
  return kind_->deck;
}

std::unique_ptr<WorkbookReader> BooksProgram::OpenWorkbook(WorkbookKind kind) {
  return std::make_unique<WorkbookApart>(*this,
                                         Ask<WorkbookError>(SheetNamesRequest{kind}).sheetNames);
}

decks::DeckCollection BooksProgram::ReadDeck() {
  return std::move(Ask<decks::DeckError>(DeckRequest{}).deck);
}

// Ask is defined here and not in the header, so callers in other source files need an
// instantiation to link to.
template BookAnswer BooksProgram::Ask<WorkbookError>(const BookRequest&);

std::string WorkbookBytesApart(WorkbookKind kind, const std::string& sheetName,
                               const TextRows& rows) {
  // A program for this one request, with no load before it: a write depends on no loaded bytes.
  const std::unique_ptr<documents::ProgramApart> program = StartBooksProgram();
  return std::move(Exchange<WorkbookError>(*program, WriteRequest{kind, sheetName, rows}).workbook);
}

}  // namespace lexi::workbooks
