// Documents handed to the PDF program and back, and bytes it refuses.
#include "documents/pdf_request.h"

#include <gtest/gtest.h>

#include <string>

namespace lexi::documents {
namespace {

// Builds a document whose values are hard to carry: ';' inside texts although the request also
// ends its numbers with ';', accents, empty cells, nine kinds of line, and each of the four
// section flags set in at least one section.
Document Worksheet() {
  Document document;
  document.title = "Hoja de ejercicios";
  document.date = "2026-03-14";
  document.footerNote = "Lista 12; ¿por qué?";
  Section questions;
  questions.gapLines = 1;
  questions.blocks.push_back(
      Block{{Line{LineKind::kQuestion, {"1.", "boy"}}, Line{LineKind::kOptions, {"a) niño", ""}}}});
  questions.blocks.push_back(Block{{Line{LineKind::kTypedQuestion, {"2.", "tree"}}}});
  Section key;
  key.startsPage = true;
  key.head.push_back(Line{LineKind::kColumnHeads, {"Inglés", "Español"}});
  // The Spanish cell is 7 characters but 8 bytes, and holds "5;", which looks like a number of the
  // request. Texts go with their length in front, so reading up to the next ';' or counting
  // characters instead of bytes would lose the place here.
  key.blocks.push_back(Block{{Line{LineKind::kPair, {"boy", "ni\xC3\xB1o;5;"}}}});
  // A line without cells and a line of two empty cells have to stay different after the trip.
  key.blocks.push_back(Block{{Line{LineKind::kBlank, {}}, Line{LineKind::kNameDate, {"", ""}}}});
  key.startsOddPage = true;
  key.numberedApart = true;
  Section list;
  list.sideBySide = true;
  list.blocks.push_back(Block{{Line{LineKind::kFoldRow, {"3.", "sea", "mar"}}}});
  list.blocks.push_back(Block{{Line{LineKind::kMatchRow, {"4.", "sun", "", "a) sol"}},
                               Line{LineKind::kScoreBox, {"Puntos:", "/ 8"}}}});
  document.sections = {questions, key, list};
  document.size = TypeSize::kLarge;
  return document;
}

TEST(PdfRequest, DocumentsAndTheirPaperComeBackAsTheyWere) {
  Document second = Worksheet();
  second.title = "Hoja 2";
  // With one section fewer than the first, the second document shows that each document's own
  // section count is kept.
  second.sections.pop_back();
  for (const Paper& paper : {A4Paper(), LetterPaper()}) {
    SCOPED_TRACE(paper.name);
    const std::vector<Document> documents = {Worksheet(), second};
    const std::optional<PdfRequest> request = DecodePdfRequest(EncodePdfRequest(documents, paper));
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->documents == documents);
    EXPECT_EQ(request->paper.name, paper.name);
    EXPECT_EQ(request->paper.widthPoints, paper.widthPoints);
  }
}

TEST(PdfRequest, BytesThatAreNoRequestAreRefused) {
  const std::string good = EncodePdfRequest({Worksheet()}, A4Paper());
  ASSERT_TRUE(DecodePdfRequest(good));
  // The first line and a count of one document, which is also how `good` begins. Cases can
  // therefore put a section count, a text or a flag of their own right after it.
  const std::string head = "lexivanta-pdf-request 3\n1;";
  struct Case {
    const char* name;
    std::string bytes;
  };
  // After `head` a document is three texts, the number of sections, the sections and the type
  // size; the paper's name follows. In "0;0;0;0;0;2;a4" the three texts are empty, there is no
  // section, the size is 0 and the name has 2 bytes. Most cases change one field of such a string,
  // so the refusal can be put down to that field.
  const Case cases[] = {
      {"nothing", ""},
      {"another magic", "lexivanta-pdf-request 1\n" + good.substr(head.size())},
      {"another version", "lexivanta-pdf-request 2\n" + good.substr(head.size() - 2)},
      {"no document", "lexivanta-pdf-request 3\n0;2;a4"},
      {"fewer documents than counted", "lexivanta-pdf-request 3\n2;0;0;0;0;0;2;a4"},
      {"cut short", good.substr(0, good.size() - 1)},
      {"a byte more", good + "x"},
      {"a leading zero", head + "00;0;0;0;0;2;a4"},
      {"a count beyond the bytes", head + "0;0;0;99;0;2;a4"},
      {"a text beyond the bytes", head + "9;abc"},
      {"an unknown line kind", head + "0;0;0;1;1;11;0;0;0;0;0;0;0;0;2;a4"},
      {"a flag that is not 0 or 1", head + "0;0;0;1;0;0;0;2;0;0;0;0;2;a4"},
      {"a later flag that is not 0 or 1", head + "0;0;0;1;0;0;0;0;0;0;3;0;2;a4"},
      {"an unknown type size", head + "0;0;0;0;2;2;a4"},
      {"an unknown paper", head + "0;0;0;0;0;2;a5"},
      {"a paper not in its own name", head + "0;0;0;0;0;2;A4"},
      {"a number without its end", head + "0;0;0;0;0;2"},
      {"a huge number", head + "99999999999;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodePdfRequest(c.bytes));
  }
  EXPECT_TRUE(DecodePdfRequest(head + "0;0;0;0;0;2;a4"));  // the smallest: an empty document
  // A section of no lines with every flag set, in large type.
  EXPECT_TRUE(DecodePdfRequest(head + "0;0;0;1;0;0;0;1;1;1;1;1;2;a4"));
}

}  // namespace
}  // namespace lexi::documents
