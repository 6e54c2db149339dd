/*
 * Writes documents and a paper's name as one string of bytes and reads them back. The writing and
 * reading functions go through the fields in the same order, so a field added on one side needs
 * the same place on the other. Reading stops at the first value that is missing or out of range,
 * and that failure passes up until DecodePdfRequest gives nothing.
 */
#include "documents/pdf_request.h"

#include <cstdint>

#include "documents/byte_form.h"

namespace lexi::documents {
namespace {

// Checked before any field is read. Changing the number with the fields makes a program of another
// build refuse a request rather than misread it.
constexpr std::string_view kMagic = "lexivanta-pdf-request 3\n";

class Writer : public ByteWriter {
 public:
  Writer() : ByteWriter(kMagic) {}
  void PutLine(const Line& line) {
    Number(static_cast<std::uint64_t>(line.kind));
    Number(line.cells.size());
    for (const std::string& cell : line.cells) Text(cell);
  }
  void Lines(const std::vector<Line>& lines) {
    Number(lines.size());
    for (const Line& line : lines) PutLine(line);
  }
};

class Reader : public ByteReader {
 public:
  using ByteReader::ByteReader;

  bool Magic() { return ByteReader::Magic(kMagic); }
  bool GetLine(Line& line) {
    const std::optional<std::uint64_t> kind = Number();
    // Checked before the cast, so that no LineKind outside the enumeration gets in; kLastLineKind
    // must stay the greatest kind.
    if (!kind || *kind > static_cast<std::uint64_t>(kLastLineKind)) return false;
    line.kind = static_cast<LineKind>(*kind);
    const std::optional<std::size_t> cells = Count();
    if (!cells) return false;
    for (std::size_t i = 0; i < *cells; ++i) {
      std::optional<std::string> cell = Text();
      if (!cell) return false;
      // Cells are appended, so the line must come in empty, as Lines makes it for a fresh list.
      line.cells.push_back(std::move(*cell));
    }
    return true;
  }
  bool Lines(std::vector<Line>& lines) {
    const std::optional<std::size_t> count = Count();
    if (!count) return false;
    lines.resize(*count);
    for (Line& line : lines)
      if (!GetLine(line)) return false;
    return true;
  }
};

bool ReadSection(Reader& reader, Section& section) {
  if (!reader.Lines(section.head)) return false;
  const std::optional<std::size_t> blocks = reader.Count();
  if (!blocks) return false;
  section.blocks.resize(*blocks);
  for (Block& block : section.blocks)
    if (!reader.Lines(block.lines)) return false;
  const std::optional<std::uint64_t> gap = reader.Number();
  if (!gap || *gap > 1000) return false;
  section.gapLines = static_cast<int>(*gap);
  // The same order as in WriteDocument. Only 0 and 1 are taken, so that each flag has one
  // encoding.
  for (bool* flag : {&section.startsPage, &section.startsOddPage, &section.numberedApart,
                     &section.sideBySide}) {
    const std::optional<std::uint64_t> value = reader.Number();
    if (!value || *value > 1) return false;
    *flag = *value == 1;
  }
  return true;
}

void WriteDocument(Writer& writer, const Document& document) {
  writer.Text(document.title);
  writer.Text(document.date);
  writer.Text(document.footerNote);
  writer.Number(document.sections.size());
  for (const Section& section : document.sections) {
    writer.Lines(section.head);
    writer.Number(section.blocks.size());
    for (const Block& block : section.blocks) writer.Lines(block.lines);
    // Number takes an unsigned value: a gap of -1 would otherwise go out as 18446744073709551615
    // and be refused by ReadSection, which takes at most 1000.
    writer.Number(static_cast<std::uint64_t>(section.gapLines < 0 ? 0 : section.gapLines));
    for (bool flag :
         {section.startsPage, section.startsOddPage, section.numberedApart, section.sideBySide}) {
      writer.Number(flag ? 1 : 0);
    }
  }
  writer.Number(document.size == TypeSize::kLarge ? 1 : 0);
}

bool ReadDocument(Reader& reader, Document& document) {
  std::optional<std::string> title = reader.Text();
  // Each text is read only when the one before it was there, so the check of the note covers all
  // three.
  std::optional<std::string> date = title ? reader.Text() : std::nullopt;
  std::optional<std::string> note = date ? reader.Text() : std::nullopt;
  if (!note) return false;
  document.title = std::move(*title);
  document.date = std::move(*date);
  document.footerNote = std::move(*note);
  const std::optional<std::size_t> sections = reader.Count();
  if (!sections) return false;
  document.sections.resize(*sections);
  for (Section& section : document.sections)
    if (!ReadSection(reader, section)) return false;
  const std::optional<std::uint64_t> size = reader.Number();
  if (!size || *size > 1) return false;
  document.size = *size == 1 ? TypeSize::kLarge : TypeSize::kRegular;
  return true;
}

}  // namespace

std::string EncodePdfRequest(const std::vector<Document>& documents, const Paper& paper) {
  Writer writer;
  writer.Number(documents.size());
  for (const Document& document : documents) WriteDocument(writer, document);
  // Only the name travels; the reader looks the measures up again with PaperNamed.
  writer.Text(paper.name);
  return writer.Take();
}

std::optional<PdfRequest> DecodePdfRequest(std::string_view bytes) {
  Reader reader(bytes);
  if (!reader.Magic()) return std::nullopt;
  PdfRequest request;
  const std::optional<std::size_t> documents = reader.Count();
  if (!documents || *documents == 0) return std::nullopt;
  request.documents.resize(*documents);
  for (Document& document : request.documents)
    if (!ReadDocument(reader, document)) return std::nullopt;
  const std::optional<std::string> paperName = reader.Text();
  if (!paperName || !reader.AtEnd()) return std::nullopt;
  std::optional<Paper> paper = PaperNamed(*paperName);
  // Only the paper's own name is taken: another spelling would not encode back to the same bytes.
  if (!paper || paper->name != *paperName) return std::nullopt;
  request.paper = std::move(*paper);
  return request;
}

}  // namespace lexi::documents
