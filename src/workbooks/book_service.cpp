/*
 * Each message is decoded, run through a visitor over the service's loaded bytes and open reader,
 * and answered with either the result or the error's text. A load replaces the bytes and drops the
 * reader, asking for names opens a new reader, and a sheet is read from that one, so the order is
 * load, names, sheets. A deck is read from the same bytes; a write uses neither.
 */
#include "workbooks/book_service.h"

#include <exception>
#include <stdexcept>

#include "decks/deck_package.h"
#include "workbooks/book_messages.h"

namespace lexi::workbooks {
namespace {

// Does what `request` asks, filling `answer`.
struct Worker {
  std::string& bytes;
  std::unique_ptr<WorkbookReader>& reader;
  BookAnswer& answer;

  void operator()(LoadRequest& request) {
    bytes = std::move(request.bytes);
    reader.reset();
    answer.kind = {WorkbookKindOf(bytes), decks::IsDeckPackage(bytes)};
  }
  void operator()(const SheetNamesRequest& request) {
    // Dropped before opening: if OpenWorkbook throws, no earlier reader is left to answer sheet
    // requests.
    reader.reset();
    reader = OpenWorkbook(bytes, request.kind);
    answer.sheetNames = reader->SheetNames();
  }
  void operator()(const SheetRequest& request) {
    if (!reader || request.index >= reader->SheetNames().size())
      throw std::runtime_error("no such sheet open");
    answer.sheet = reader->Sheet(request.index);
  }
  void operator()(const DeckRequest&) { answer.deck = decks::ReadDeckPackage(bytes); }
  void operator()(const WriteRequest& request) {
    answer.workbook = WorkbookBytes(request.kind, request.sheetName, request.rows);
  }
};

BookAnswer Ended(Outcome outcome, const char* reason) {
  BookAnswer answer;
  answer.outcome = outcome;
  answer.reason = reason;
  return answer;
}

}  // namespace

std::string BookService::Answer(std::string_view message) {
  std::optional<BookRequest> request = DecodeRequest(message);
  if (!request) return EncodeAnswer(0, Ended(Outcome::Failed, "not a request"));
  const std::size_t kind = request->index();
  BookAnswer answer;
  try {
    std::visit(Worker{bytes_, reader_, answer}, *request);
  } catch (const WorkbookError& error) {
    // WorkbookError is itself a std::exception, so it has to be caught ahead of that handler, or a
    // refusal would be answered as a failure.
    answer = Ended(Outcome::Refused, error.what());
  } catch (const decks::DeckError& error) {
    answer = Ended(Outcome::Refused, error.what());
  } catch (const std::exception& error) {
    answer = Ended(Outcome::Failed, error.what());
  }
  return EncodeAnswer(kind, answer);
}

}  // namespace lexi::workbooks
