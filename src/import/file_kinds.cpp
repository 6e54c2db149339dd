/*
 * Recognises binary files by comparing their first bytes with a table of signatures, and words the
 * kind found for a message. The two functions are separate steps: a caller gets a kind or nothing
 * from the first, and passes only a kind to the second.
 */
#include "import/file_kinds.h"

#include <array>
#include <utility>

#include "cli/app/translation.h"

namespace lexi::cli {

std::optional<BinaryKind> BinaryKindOf(std::string_view bytes) {
  // The SQLite entry gives its length because the zero byte it ends with would otherwise be cut
  // off. The ELF entry is split in two because E is a hex digit and would be read as part of the
  // escape.
  static constexpr std::array<std::pair<std::string_view, BinaryKind>, 14> kSignatures = {{
      {"PK\x03\x04", BinaryKind::Zip},
      {"PK\x05\x06", BinaryKind::Zip},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", BinaryKind::Ole2},
      {"%PDF-", BinaryKind::Pdf},
      {"\x89PNG\r\n\x1A\n", BinaryKind::Png},
      {"\xFF\xD8\xFF", BinaryKind::Jpeg},
      {"GIF87a", BinaryKind::Gif},
      {"GIF89a", BinaryKind::Gif},
      {"\x1F\x8B", BinaryKind::Gzip},
      {"\x28\xB5\x2F\xFD", BinaryKind::Zstd},
      {"7z\xBC\xAF\x27\x1C", BinaryKind::SevenZip},
      {"Rar!\x1A\x07", BinaryKind::Rar},
      {std::string_view("SQLite format 3\0", 16), BinaryKind::Sqlite},
      {"\x7F"
       "ELF",
       BinaryKind::Elf},
  }};
  // Input shorter than a signature does not match it, so an empty file has no kind.
  for (const auto& [signature, kind] : kSignatures) {
    if (bytes.starts_with(signature)) return kind;
  }
  return std::nullopt;
}

std::string BinaryKindText(BinaryKind kind) {
  // Has no default, so that a compiler can warn when a new kind lacks its text.
  switch (kind) {
    case BinaryKind::Zip: return Tr("a zip archive");
    case BinaryKind::Ole2: return Tr("an old Office file (.xls, .doc)");
    case BinaryKind::Pdf: return Tr("a PDF document");
    case BinaryKind::Png: return Tr("a PNG image");
    case BinaryKind::Jpeg: return Tr("a JPEG image");
    case BinaryKind::Gif: return Tr("a GIF image");
    case BinaryKind::Gzip: return Tr("a gzip-compressed file");
    case BinaryKind::Zstd: return Tr("a zstd-compressed file");
    case BinaryKind::SevenZip: return Tr("a 7-Zip archive");
    case BinaryKind::Rar: return Tr("a RAR archive");
    case BinaryKind::Sqlite: return Tr("an SQLite database");
    case BinaryKind::Elf: return Tr("a program");
  }
  return {};
}

}  // namespace lexi::cli
