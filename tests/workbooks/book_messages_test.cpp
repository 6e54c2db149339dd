// What the command line and lexivanta-books say to each other: every request
// and answer comes back as it was sent, and bytes that are none are refused.
#include "workbooks/book_messages.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lexi::workbooks {
namespace {

// Sends requests and answers through their encoding and back, then feeds the decoders damaged
// bytes. An answer does not say which request it belongs to, so encoder and decoder must be given
// the same request number, which is the request's place in the BookRequest variant. Numbers end in
// a semicolon and strings carry their length in front, so contents may hold semicolons and zero
// bytes. Decoding gives an empty optional for bytes that are no complete message, and for a
// message with bytes left over.
bool SameSheet(const SheetTable& a, const SheetTable& b) {
  if (a.rows.size() != b.rows.size() || a.titles != b.titles) return false;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    if (a.rows[i].number != b.rows[i].number || a.rows[i].cells != b.rows[i].cells) return false;
  }
  return true;
}

bool SameDeck(const decks::DeckCollection& a, const decks::DeckCollection& b) {
  // The sizes are compared first, so that the loops below can index both collections by the length
  // of a.
  if (a.member != b.member || a.mediaFiles != b.mediaFiles || a.decks.size() != b.decks.size() ||
      a.notes.size() != b.notes.size())
    return false;
  for (std::size_t i = 0; i < a.decks.size(); ++i) {
    if (a.decks[i].id != b.decks[i].id || a.decks[i].name != b.decks[i].name ||
        a.decks[i].notes != b.decks[i].notes)
      return false;
  }
  for (std::size_t i = 0; i < a.notes.size(); ++i) {
    if (a.notes[i].fields != b.notes[i].fields || a.notes[i].decks != b.notes[i].decks)
      return false;
  }
  return true;
}

TEST(BookMessages, EveryRequestComesBackAsItWasSent) {
  // The length is given because the text holds a zero byte, where a plain literal would end. The
  // ";9;" after it looks like a length field and must come through as content.
  const std::string bytes("PK\x03\x04\0;9;\xFF", 9);
  {
    const std::optional<BookRequest> back = DecodeRequest(EncodeRequest(LoadRequest{bytes}));
    ASSERT_TRUE(back && std::holds_alternative<LoadRequest>(*back));
    EXPECT_EQ(std::get<LoadRequest>(*back).bytes, bytes);
  }
  for (const WorkbookKind kind : {WorkbookKind::Xlsx, WorkbookKind::Ods, WorkbookKind::Xls}) {
    const std::optional<BookRequest> back = DecodeRequest(EncodeRequest(SheetNamesRequest{kind}));
    ASSERT_TRUE(back && std::holds_alternative<SheetNamesRequest>(*back));
    EXPECT_EQ(std::get<SheetNamesRequest>(*back).kind, kind);
  }
  {
    const std::optional<BookRequest> back = DecodeRequest(EncodeRequest(SheetRequest{12}));
    ASSERT_TRUE(back && std::holds_alternative<SheetRequest>(*back));
    EXPECT_EQ(std::get<SheetRequest>(*back).index, 12u);
  }
  EXPECT_TRUE(std::holds_alternative<DeckRequest>(*DecodeRequest(EncodeRequest(DeckRequest{}))));
  {
    // The rows hold an empty cell and one with semicolons, which a reader that split on separators
    // would tear apart.
    const WriteRequest write{WorkbookKind::Ods, "Lista 3", {{"Inglés", "Español"}, {"", "ñ;1;"}}};
    const std::optional<BookRequest> back = DecodeRequest(EncodeRequest(write));
    ASSERT_TRUE(back && std::holds_alternative<WriteRequest>(*back));
    EXPECT_EQ(std::get<WriteRequest>(*back).kind, WorkbookKind::Ods);
    EXPECT_EQ(std::get<WriteRequest>(*back).sheetName, "Lista 3");
    EXPECT_EQ(std::get<WriteRequest>(*back).rows, write.rows);
  }
}

TEST(BookMessages, EveryAnswerComesBackAsItWasSent) {
  BookAnswer answer;
  answer.kind = {WorkbookKind::Xls, true};
  answer.sheetNames = {"Lección 1", "", "Lesson 2"};
  // Row numbers are neither consecutive nor in order, and the rows differ in width down to one
  // without cells; all of this must be kept as sent.
  answer.sheet.rows = {{1, {"house", "casa"}}, {40000, {"", "", "x"}}, {7, {}}};
  answer.sheet.titles = {{3, "Unidad 1"}};
  answer.deck.member = "collection.anki21b";
  // Deck ids are 64-bit, negative ones included (a damaged collection).
  answer.deck.decks = {{1700000000000, "Animales::Mar", 2},
                       {-5, "", 0},
                       {std::numeric_limits<std::int64_t>::min(), "x", 1}};
  answer.deck.notes = {{{"<b>dog</b>", "perro", "extra"}, {1700000000000, -5}}, {{}, {}}};
  answer.deck.mediaFiles = 3;
  answer.workbook = std::string("PK\x03\x04\0\0", 6);
  // One filled answer serves every request number, and each round checks just the part that
  // request asks for: 0 the kind, 1 the sheet names, 2 the sheet, 3 the deck, 4 the written
  // workbook.
  for (std::size_t request = 0; request < std::variant_size_v<BookRequest>; ++request) {
    SCOPED_TRACE(request);
    const std::optional<BookAnswer> back = DecodeAnswer(request, EncodeAnswer(request, answer));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->outcome, Outcome::Done);
    switch (request) {
      case 0:
        EXPECT_EQ(back->kind.workbook, WorkbookKind::Xls);
        EXPECT_TRUE(back->kind.deck);
        break;
      case 1: EXPECT_EQ(back->sheetNames, answer.sheetNames); break;
      case 2: EXPECT_TRUE(SameSheet(back->sheet, answer.sheet)); break;
      case 3: EXPECT_TRUE(SameDeck(back->deck, answer.deck)); break;
      default: EXPECT_EQ(back->workbook, answer.workbook); break;
    }
  }
  // A file that is neither workbook nor deck is a valid answer too: the message decodes, and the
  // workbook kind inside it is empty.
  const BookKind nothing;
  answer.kind = nothing;
  const std::optional<BookAnswer> none = DecodeAnswer(0, EncodeAnswer(0, answer));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->kind.workbook);
  EXPECT_FALSE(none->kind.deck);
}

TEST(BookMessages, RefusalsAndFailuresKeepTheirReason) {
  for (const Outcome outcome : {Outcome::Refused, Outcome::Failed}) {
    BookAnswer answer;
    answer.outcome = outcome;
    answer.reason = "a damaged zip archive (Not a zip archive)";
    // Request 2 would normally be answered with a sheet; with these outcomes the reason is what
    // has to come back.
    const std::optional<BookAnswer> back = DecodeAnswer(2, EncodeAnswer(2, answer));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->outcome, outcome);
    EXPECT_EQ(back->reason, answer.reason);
  }
}

TEST(BookMessages, BytesThatAreNoMessageAreRefused) {
  const std::string request = "lexivanta-books-request 1\n";
  const std::string answer = "lexivanta-books-answer 1\n";
  const std::string load = EncodeRequest(LoadRequest{"abc"});
  // Pins the exact layout that the cases below alter by hand: the magic line, request number 0,
  // the length 3, then the three raw bytes.
  ASSERT_EQ(load, request + "0;3;abc");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case requests[] = {
      {"nothing", ""},
      {"an answer's magic", answer + "0;3;abc"},
      {"cut short", load.substr(0, load.size() - 1)},
      {"a byte more", load + "x"},
      {"an unknown request", request + "5;"},
      {"an unknown workbook kind", request + "1;3;"},
      {"a leading zero", request + "02;"},
      {"a number past 64 bits", request + "2;18446744073709551616;"},
      {"rows beyond the bytes", request + "4;0;0;;9;"},
  };
  for (const Case& c : requests) EXPECT_FALSE(DecodeRequest(c.bytes)) << c.name;
  // The largest 64-bit number, 2^64 - 1, is still read, while the table above has one more
  // refused; this shows that the limit is what refuses it and not the number of digits.
  EXPECT_TRUE(DecodeRequest(request + "2;18446744073709551615;"));
  struct AnswerCase {
    const char* name;
    std::size_t request;  // the kind of request answered
    std::string bytes;
  };
  // An answer's workbook kind needs a value for "none", so the three kinds end at 3 and 4 is the
  // first refused. A request always names a kind and counts from 0, which is why 3 is already
  // unknown there.
  const AnswerCase answers[] = {
      {"nothing", 0, ""},
      {"a request's magic", 0, request + "0;0;0;"},
      {"an unknown outcome", 0, answer + "3;0;"},
      {"a kind past .xls", 0, answer + "0;4;0;"},
      {"a deck flag past 1", 0, answer + "0;0;2;"},
      {"a reason cut short", 0, answer + "1;9;abc"},
      {"a row number past an int's", 2, answer + "0;1;2147483648;0;0;"},
      {"a byte more", 0, answer + "0;0;0;x"},
  };
  for (const AnswerCase& c : answers) EXPECT_FALSE(DecodeAnswer(c.request, c.bytes)) << c.name;
  // The largest row number an int holds, 2^31 - 1, passes; the same bytes with 2147483648 are
  // refused above.
  EXPECT_TRUE(DecodeAnswer(2, answer + "0;1;2147483647;0;0;"));
}

}  // namespace
}  // namespace lexi::workbooks
