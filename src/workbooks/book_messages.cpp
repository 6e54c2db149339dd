/*
 * Turns workbook and deck requests, and the answers to them, into byte strings and back. A message
 * starts with a magic text, then a number that tells what follows: the request's index in its
 * variant, or the answer's outcome. Each writing function has a reading partner that must take the
 * same fields in the same order, as no field carries a name or tag. A failed read travels up as
 * false or nullopt, and the two decoders then drop the whole message, so the partly filled
 * structures below them are never handed out.
 */
#include "workbooks/book_messages.h"

#include <limits>

#include "documents/byte_form.h"

namespace lexi::workbooks {
namespace {

using documents::ByteReader;
using documents::ByteWriter;
using documents::GetTexts;
using documents::PutTexts;

// The two texts differ, so a request is not decoded as an answer, nor an answer as a request.
constexpr std::string_view kRequestMagic = "lexivanta-books-request 1\n";
constexpr std::string_view kAnswerMagic = "lexivanta-books-answer 1\n";
// The readers are given the whole 64-bit range because deck ids need it: an id of -1 is written as
// 18446744073709551615.
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// Takes the reader's result as it comes, so a failed read and a number out of range both end as
// nullopt. Xls is taken as the highest kind: an enumerator placed after it would be refused here
// until this bound is moved.
std::optional<WorkbookKind> KindNumbered(std::optional<std::uint64_t> number) {
  if (!number || *number > static_cast<std::uint64_t>(WorkbookKind::Xls)) return std::nullopt;
  return static_cast<WorkbookKind>(*number);
}

// A row or line number of a sheet, which an int holds.
std::optional<int> LineNumber(ByteReader& reader) {
  const std::optional<std::uint64_t> number = reader.Number();
  if (!number || *number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  return static_cast<int>(*number);
}

// A negative number is written as 0. Cast as it is, -1 would become 2^64-1, which LineNumber
// refuses, and the whole message would be lost with it.
void PutLineNumber(ByteWriter& writer, int number) {
  writer.Number(static_cast<std::uint64_t>(number < 0 ? 0 : number));
}

void PutSheet(ByteWriter& writer, const SheetTable& sheet) {
  writer.Number(sheet.rows.size());
  for (const SheetRow& row : sheet.rows) {
    PutLineNumber(writer, row.number);
    PutTexts(writer, row.cells);
  }
  writer.Number(sheet.titles.size());
  for (const auto& [line, title] : sheet.titles) {
    PutLineNumber(writer, line);
    writer.Text(title);
  }
}

// Fills the sheet as it reads, so after false it may hold a row without its number or cells; the
// caller has to discard it.
bool GetSheet(ByteReader& reader, SheetTable& sheet) {
  const std::optional<std::size_t> rows = reader.Count();
  if (!rows) return false;
  for (std::size_t i = 0; i < *rows; ++i) {
    SheetRow& row = sheet.rows.emplace_back();
    const std::optional<int> number = LineNumber(reader);
    if (!number || !GetTexts(reader, row.cells)) return false;
    row.number = *number;
  }
  const std::optional<std::size_t> titles = reader.Count();
  if (!titles) return false;
  for (std::size_t i = 0; i < *titles; ++i) {
    const std::optional<int> number = LineNumber(reader);
    // The text is read only when the line number was good, so the one test of the text below
    // covers both reads.
    std::optional<std::string> text = number ? reader.Text() : std::nullopt;
    if (!text) return false;
    sheet.titles.emplace_back(*number, std::move(*text));
  }
  return true;
}

// Deck ids are 64-bit numbers, kept by their bits.
void PutId(ByteWriter& writer, std::int64_t id) { writer.Number(static_cast<std::uint64_t>(id)); }

void PutDeck(ByteWriter& writer, const decks::DeckCollection& collection) {
  writer.Text(collection.member);
  writer.Number(collection.decks.size());
  for (const decks::Deck& deck : collection.decks) {
    PutId(writer, deck.id);
    writer.Text(deck.name);
    writer.Number(deck.notes);
  }
  writer.Number(collection.notes.size());
  for (const decks::DeckNote& note : collection.notes) {
    PutTexts(writer, note.fields);
    writer.Number(note.decks.size());
    for (const std::int64_t deck : note.decks) PutId(writer, deck);
  }
  writer.Number(collection.mediaFiles);
}

// Each read depends on the one before it: if the id fails, neither name nor notes is read. Testing
// notes alone therefore proves that all three hold a value before they are dereferenced.
bool GetDecks(ByteReader& reader, std::vector<decks::Deck>& decks) {
  const std::optional<std::size_t> count = reader.Count();
  if (!count) return false;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::optional<std::uint64_t> id = reader.Number();
    std::optional<std::string> name = id ? reader.Text() : std::nullopt;
    const std::optional<std::uint64_t> notes = name ? reader.Number() : std::nullopt;
    if (!notes) return false;
    decks.push_back(
        {static_cast<std::int64_t>(*id), std::move(*name), static_cast<std::size_t>(*notes)});
  }
  return true;
}

bool GetNotes(ByteReader& reader, std::vector<decks::DeckNote>& notes) {
  const std::optional<std::size_t> count = reader.Count();
  if (!count) return false;
  for (std::size_t i = 0; i < *count; ++i) {
    decks::DeckNote& note = notes.emplace_back();
    if (!GetTexts(reader, note.fields)) return false;
    const std::optional<std::size_t> decks = reader.Count();
    if (!decks) return false;
    // This i hides the note's own index; the outer loop goes on unchanged after it.
    for (std::size_t i = 0; i < *decks; ++i) {
      const std::optional<std::uint64_t> id = reader.Number();
      if (!id) return false;
      note.decks.push_back(static_cast<std::int64_t>(*id));
    }
  }
  return true;
}

// Decks and notes are read straight into the collection, while the member name waits in a local
// until the media count has been read too.
bool GetDeck(ByteReader& reader, decks::DeckCollection& collection) {
  std::optional<std::string> member = reader.Text();
  if (!member || !GetDecks(reader, collection.decks) || !GetNotes(reader, collection.notes))
    return false;
  const std::optional<std::uint64_t> media = reader.Number();
  if (!media) return false;
  collection.member = std::move(*member);
  collection.mediaFiles = static_cast<std::size_t>(*media);
  return true;
}

// The workbook kind is shifted by one to leave 0 for "no workbook": a kind whose value is 1 is
// written as 2, and GetKind takes the 1 off again.
void PutKind(ByteWriter& writer, const BookKind& kind) {
  writer.Number(kind.workbook ? static_cast<std::uint64_t>(*kind.workbook) + 1 : 0);
  writer.Number(kind.deck ? 1 : 0);
}

bool GetKind(ByteReader& reader, BookKind& kind) {
  const std::optional<std::uint64_t> workbook = reader.Number();
  const std::optional<std::uint64_t> deck = workbook ? reader.Number() : std::nullopt;
  // A deck flag other than 0 or 1 makes the message invalid rather than counting as true.
  if (!deck || *deck > 1) return false;
  if (*workbook > 0) {
    kind.workbook = KindNumbered(*workbook - 1);
    if (!kind.workbook) return false;
  }
  kind.deck = *deck == 1;
  return true;
}

// The part of the answer the request asks for (its index in BookRequest).
void PutDone(ByteWriter& writer, std::size_t request, const BookAnswer& answer) {
  switch (request) {
    case 0: PutKind(writer, answer.kind); break;
    case 1: PutTexts(writer, answer.sheetNames); break;
    case 2: PutSheet(writer, answer.sheet); break;
    case 3: PutDeck(writer, answer.deck); break;
    // Index 4, the write request, ends here, and so would any higher number; GetDone has the same
    // fallback, so the two stay in step.
    default: writer.Text(answer.workbook); break;
  }
}

bool GetDone(ByteReader& reader, std::size_t request, BookAnswer& answer) {
  switch (request) {
    case 0: return GetKind(reader, answer.kind);
    case 1: return GetTexts(reader, answer.sheetNames);
    case 2: return GetSheet(reader, answer.sheet);
    case 3: return GetDeck(reader, answer.deck);
    default: break;
  }
  std::optional<std::string> workbook = reader.Text();
  if (!workbook) return false;
  answer.workbook = std::move(*workbook);
  return true;
}

// Visitor for the request variant: writes the fields that follow the index. An alternative added
// to the variant needs an overload here and a case in GetRequest.
struct RequestWriter {
  ByteWriter& writer;
  void operator()(const LoadRequest& request) { writer.Text(request.bytes); }
  void operator()(const SheetNamesRequest& request) {
    writer.Number(static_cast<std::uint64_t>(request.kind));
  }
  void operator()(const SheetRequest& request) { writer.Number(request.index); }
  // A deck request is complete with its index; GetRequest reads nothing more for it either.
  void operator()(const DeckRequest&) {}
  void operator()(const WriteRequest& request) {
    writer.Number(static_cast<std::uint64_t>(request.kind));
    writer.Text(request.sheetName);
    writer.Number(request.rows.size());
    for (const auto& [english, spanish] : request.rows) {
      writer.Text(english);
      writer.Text(spanish);
    }
  }
};

// The rows are pairs of texts under one count: two rows are written as the number 2 and then four
// texts.
std::optional<BookRequest> GetWrite(ByteReader& reader) {
  WriteRequest request;
  const std::optional<WorkbookKind> kind = KindNumbered(reader.Number());
  std::optional<std::string> name = kind ? reader.Text() : std::nullopt;
  const std::optional<std::size_t> rows = name ? reader.Count() : std::nullopt;
  if (!rows) return std::nullopt;
  request.kind = *kind;
  request.sheetName = std::move(*name);
  for (std::size_t i = 0; i < *rows; ++i) {
    std::optional<std::string> first = reader.Text();
    std::optional<std::string> second = first ? reader.Text() : std::nullopt;
    if (!second) return std::nullopt;
    request.rows.emplace_back(std::move(*first), std::move(*second));
  }
  return request;
}

// The case numbers are the positions of the alternatives in BookRequest, since EncodeRequest
// writes index(). Reordering the variant changes the meaning of the messages unless these cases,
// PutDone and GetDone follow. An unknown number gives nullopt.
std::optional<BookRequest> GetRequest(ByteReader& reader, std::uint64_t kind) {
  switch (kind) {
    case 0: {
      std::optional<std::string> bytes = reader.Text();
      if (!bytes) return std::nullopt;
      return LoadRequest{std::move(*bytes)};
    }
    case 1: {
      const std::optional<WorkbookKind> workbook = KindNumbered(reader.Number());
      if (!workbook) return std::nullopt;
      return SheetNamesRequest{*workbook};
    }
    case 2: {
      const std::optional<std::uint64_t> index = reader.Number();
      if (!index) return std::nullopt;
      return SheetRequest{static_cast<std::size_t>(*index)};
    }
    case 3: return DeckRequest{};
    case 4: return GetWrite(reader);
    default: break;
  }
  return std::nullopt;
}

}  // namespace

std::string EncodeRequest(const BookRequest& request) {
  ByteWriter writer(kRequestMagic);
  writer.Number(request.index());
  std::visit(RequestWriter{writer}, request);
  return writer.Take();
}

std::optional<BookRequest> DecodeRequest(std::string_view bytes) {
  ByteReader reader(bytes, kLargest);
  if (!reader.Magic(kRequestMagic)) return std::nullopt;
  const std::optional<std::uint64_t> kind = reader.Number();
  if (!kind) return std::nullopt;
  std::optional<BookRequest> request = GetRequest(reader, *kind);
  // Bytes left over after a well-formed request make it invalid as well.
  if (!request || !reader.AtEnd()) return std::nullopt;
  return request;
}

// The request's index is not written into the answer, so DecodeAnswer must be called with the same
// one. With another, the bytes would be read by the wrong layout: a sheet's row count, for
// example, as the count of sheet names.
std::string EncodeAnswer(std::size_t request, const BookAnswer& answer) {
  ByteWriter writer(kAnswerMagic);
  writer.Number(static_cast<std::uint64_t>(answer.outcome));
  // Any outcome but Done carries only the reason; whatever else the answer holds is not sent.
  if (answer.outcome == Outcome::Done) PutDone(writer, request, answer);
  else
    writer.Text(answer.reason);
  return writer.Take();
}

std::optional<BookAnswer> DecodeAnswer(std::size_t request, std::string_view bytes) {
  ByteReader reader(bytes, kLargest);
  if (!reader.Magic(kAnswerMagic)) return std::nullopt;
  const std::optional<std::uint64_t> outcome = reader.Number();
  // Failed is taken as the highest outcome, and the range is checked before the cast so that no
  // unnamed value gets into the answer.
  if (!outcome || *outcome > static_cast<std::uint64_t>(Outcome::Failed)) return std::nullopt;
  BookAnswer answer;
  answer.outcome = static_cast<Outcome>(*outcome);
  if (answer.outcome == Outcome::Done) {
    if (!GetDone(reader, request, answer)) return std::nullopt;
  } else {
    std::optional<std::string> reason = reader.Text();
    if (!reason) return std::nullopt;
    answer.reason = std::move(*reason);
  }
  if (!reader.AtEnd()) return std::nullopt;
  return answer;
}

}  // namespace lexi::workbooks
