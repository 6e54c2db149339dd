#pragma once
// A document and its paper as bytes: what the command line hands to the
// program that draws PDFs (lexivanta-pdf), so that the commands themselves
// never load the drawing libraries. Numbers are decimal, each ended by ';';
// a text is its length and then its bytes; a list is its count and then its
// items. The form is canonical: bytes that decode encode back to themselves.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document.h"
#include "documents/paper.h"

namespace lexi::documents {

// The documents of one PDF, one after another, and the paper.
struct PdfRequest {
  std::vector<Document> documents;
  Paper paper;
};

std::string EncodePdfRequest(const std::vector<Document>& documents, const Paper& paper);

// Nothing for bytes that are not an encoded request (no document, cut short, a count
// larger than the bytes left could hold, an unknown line kind or paper,
// bytes after the end).
std::optional<PdfRequest> DecodePdfRequest(std::string_view bytes);

}  // namespace lexi::documents
