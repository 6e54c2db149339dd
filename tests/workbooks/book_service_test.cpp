// lexivanta-books' side in memory (what it answers to each request), and
// the command line's side through the real program beside the tests.
#include "workbooks/book_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include "cli/import_case.h"
#include "documents/program_apart.h"
#include "support/harness.h"
#include "workbooks/book_messages.h"
#include "workbooks/books_program.h"

namespace lexi::workbooks {
namespace {

// One round trip in memory: the request is encoded, answered and decoded again. The answer is
// decoded under the request's own variant index, because its bytes are read according to the kind
// of request they answer. A missing answer is marked with EXPECT, as gtest's ASSERT cannot be used
// in a function that returns a value; the Failed answer then lets the caller go on without
// touching an empty optional.
BookAnswer Asked(BookService& service, const BookRequest& request) {
  const std::optional<BookAnswer> answer =
      DecodeAnswer(request.index(), service.Answer(EncodeRequest(request)));
  EXPECT_TRUE(answer);
  return answer.value_or(BookAnswer{Outcome::Failed, "no answer", {}, {}, {}, {}, {}});
}

TEST(BookService, AWorkbookIsKnownThenReadSheetBySheet) {
  const struct {
    const char* file;
    WorkbookKind kind;
  } books[] = {{"lessons.xlsx", WorkbookKind::Xlsx},
               {"lessons.ods", WorkbookKind::Ods},
               {"lessons.xls", WorkbookKind::Xls}};
  for (const auto& book : books) {
    SCOPED_TRACE(book.file);
    const std::string bytes = testing::TestData(std::string("workbooks/") + book.file);
    // A new service for each book, since it keeps state between requests: SheetRequest carries
    // only an index, so the bytes must come from the load and the open workbook from the names
    // request before it.
    BookService service;
    const BookAnswer kind = Asked(service, LoadRequest{bytes});
    EXPECT_EQ(kind.kind.workbook, book.kind);
    EXPECT_FALSE(kind.kind.deck);
    const BookAnswer names = Asked(service, SheetNamesRequest{book.kind});
    ASSERT_EQ(names.outcome, Outcome::Done) << names.reason;
    EXPECT_EQ(names.sheetNames, (std::vector<std::string>{"Lección 1", "Lesson 2"}));
    // What the program hands back is what the reader reads in this process.
    const SheetTable direct = OpenWorkbook(bytes, book.kind)->Sheet(1);
    const BookAnswer sheet = Asked(service, SheetRequest{1});
    ASSERT_EQ(sheet.outcome, Outcome::Done) << sheet.reason;
    // Asserted before the loop, which indexes both tables by the direct one's size.
    ASSERT_EQ(sheet.sheet.rows.size(), direct.rows.size());
    for (std::size_t i = 0; i < direct.rows.size(); ++i) {
      EXPECT_EQ(sheet.sheet.rows[i].number, direct.rows[i].number);
      EXPECT_EQ(sheet.sheet.rows[i].cells, direct.rows[i].cells);
    }
    // Sheets count from 0, so with two names 1 is "Lesson 2" and 2 is the first index past the
    // end. That is Failed; Refused is for contents that cannot be read.
    EXPECT_EQ(Asked(service, SheetRequest{2}).outcome, Outcome::Failed);
  }
}

TEST(BookService, WhatCannotBeReadIsRefusedWithItsReason) {
  BookService service;
  // A zip archive that is neither a workbook nor a package.
  const std::string zip = testing::TestData("decks/no-collection.apkg");
  const BookAnswer kind = Asked(service, LoadRequest{zip});
  EXPECT_FALSE(kind.kind.workbook);
  EXPECT_FALSE(kind.kind.deck);
  const BookAnswer sheets = Asked(service, SheetNamesRequest{WorkbookKind::Xlsx});
  EXPECT_EQ(sheets.outcome, Outcome::Refused);
  EXPECT_NE(sheets.reason.find("xl/workbook.xml"), std::string::npos) << sheets.reason;
  // Asked of the same service without a new load: the refusal of the sheet names must leave the
  // loaded bytes in place.
  const BookAnswer deck = Asked(service, DeckRequest{});
  EXPECT_EQ(deck.outcome, Outcome::Refused);
  EXPECT_FALSE(deck.reason.empty());
  // A sheet before any names, and bytes that are no request.
  EXPECT_EQ(Asked(service, SheetRequest{0}).outcome, Outcome::Failed);
  // Goes round Asked, which can only send well-formed requests. With no request to take an index
  // from, the answer is decoded as one to the first alternative, 0.
  const std::optional<BookAnswer> garbage = DecodeAnswer(0, service.Answer("garbage"));
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->outcome, Outcome::Failed);
}

TEST(BookService, APackageIsKnownAndRead) {
  BookService service;
  const BookAnswer kind = Asked(service, LoadRequest{testing::TestData("decks/deck21.apkg")});
  EXPECT_TRUE(kind.kind.deck);
  const BookAnswer deck = Asked(service, DeckRequest{});
  ASSERT_EQ(deck.outcome, Outcome::Done) << deck.reason;
  EXPECT_EQ(deck.deck.member, "collection.anki21");
  EXPECT_FALSE(deck.deck.notes.empty());
}

TEST(BooksProgram, AWorkbookMadeApartReadsBackThroughTheProgram) {
  const TextRows rows{{"Inglés", "Español"}, {"boy", "niño"}, {"tree", "árbol"}};
  for (const WorkbookKind kind : {WorkbookKind::Xlsx, WorkbookKind::Ods}) {
    SCOPED_TRACE(WorkbookKindName(kind));
    const std::string bytes = WorkbookBytesApart(kind, "Lista 4", rows);
    BooksProgram books(bytes);
    // An empty Kind() compares unequal to any kind, so an unrecognised workbook stops the test
    // here, before it is opened.
    ASSERT_EQ(books.Kind(), kind);
    EXPECT_FALSE(books.IsDeck());
    const std::unique_ptr<WorkbookReader> reader = books.OpenWorkbook(kind);
    EXPECT_EQ(reader->SheetNames(), std::vector<std::string>{"Lista 4"});
    const SheetTable sheet = reader->Sheet(0);
    // The heading row counts too: three rows went in, so rows[2] below is the last, "tree".
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[2].cells, (std::vector<std::string>{"tree", "árbol"}));
  }
}

TEST(BooksProgram, ARefusalComesBackAsTheReadersError) {
  const std::string zip = testing::TestData("decks/no-collection.apkg");
  BooksProgram books(zip);
  EXPECT_FALSE(books.Kind());
  EXPECT_THROW(books.OpenWorkbook(WorkbookKind::Ods), WorkbookError);
  // The same object is asked again after a refusal, so the first error must not leave it unusable.
  EXPECT_THROW(books.ReadDeck(), decks::DeckError);
  // Text is known as neither without asking.
  BooksProgram text("boy,chico\n");
  EXPECT_FALSE(text.Kind());
  EXPECT_FALSE(text.IsDeck());
}

TEST(ProgramApart, MessagesGoAndComeWholeAndAMissingProgramIsSaid) {
  // cat hands every message back as it came.
  documents::ProgramApart cat("cat", {"/nonexistent/cat", "/bin/cat"});
  // The empty message must come back as an empty string, distinct from the empty optional that
  // means no answer, and the 60000 zero bytes show that a zero does not end a message.
  for (const std::string& message :
       {std::string(), std::string("x"), std::string(60000, '\0'), std::string("a;b")}) {
    ASSERT_TRUE(cat.SendMessage(message));
    EXPECT_EQ(cat.ReceiveMessage(), message);
  }
  // cat exits only at the end of its input, so Finish has to close that before it waits.
  EXPECT_EQ(cat.Finish(), 0);
  try {
    documents::ProgramApart missing("lexivanta-none", {"/nonexistent/lexivanta-none"});
    FAIL() << "a missing program ran";
  } catch (const documents::ProgramNotRun& error) {
    EXPECT_STREQ(error.what(), "cannot run lexivanta-none: No such file or directory");
    EXPECT_EQ(error.Program(), "lexivanta-none");
    EXPECT_EQ(error.Error(), ENOENT);
  }
  // A program there that cannot be run ends the search: the next place's
  // is not run instead.
  testing::ScratchFolder folder;
  folder.Put("cat", "not a program");
  // With no execute bit for anyone, even root is denied, so the result does not depend on who runs
  // the test.
  chmod((folder.path() / "cat").c_str(), 0644);
  try {
    documents::ProgramApart plain("cat", {(folder.path() / "cat").string(), "/bin/cat"});
    FAIL() << "a program that is not executable ran, or the next place's did";
  } catch (const documents::ProgramNotRun& error) {
    EXPECT_STREQ(error.what(), "cannot run cat: Permission denied");
    EXPECT_EQ(error.Program(), "cat");
    EXPECT_EQ(error.Error(), EACCES);
  }
  // A program that ends without an answer.
  documents::ProgramApart gone("true", {"/bin/true"});
  // The result is left unchecked: true may exit before or after the write, so either is possible.
  gone.SendMessage("x");
  EXPECT_FALSE(gone.ReceiveMessage());
  // true exits with 0, yet the error still says it failed, because what went wrong is the missing
  // answer. Signal() is 0 when no signal ended the program.
  const documents::ProgramEnded failed("true", gone.Finish());
  EXPECT_STREQ(failed.what(), "true failed");
  EXPECT_EQ(failed.Program(), "true");
  EXPECT_EQ(failed.Signal(), 0);
  // One that a signal ends.
  folder.Put("killed", "#!/bin/sh\nkill -KILL $$\n");
  chmod((folder.path() / "killed").c_str(), 0755);
  documents::ProgramApart killed("killed", {(folder.path() / "killed").string()});
  // Nothing is sent first; the wait ends because the script's death closes its output.
  EXPECT_FALSE(killed.ReceiveMessage());
  // Finish's result has to carry the signal as well as an exit status, as ProgramEnded is given
  // nothing else to tell the two apart.
  const documents::ProgramEnded ended("killed", killed.Finish());
  EXPECT_STREQ(ended.what(), "killed ended by signal 9");
  EXPECT_EQ(ended.Signal(), SIGKILL);
}

}  // namespace
}  // namespace lexi::workbooks
