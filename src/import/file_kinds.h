#pragma once
// What a file given to import is, from its first bytes: text, or one of the
// binary kinds teachers most often pick by mistake (a zip, a PDF, an image).

#include <optional>
#include <string>
#include <string_view>

namespace lexi::cli {

enum class BinaryKind { Zip, Ole2, Pdf, Png, Jpeg, Gif, Gzip, Zstd, SevenZip, Rar, Sqlite, Elf };

// The kind its signature says; nothing for anything else (text, or bytes
// of no kind known).
std::optional<BinaryKind> BinaryKindOf(std::string_view bytes);

// "a PDF document" and the like, for a message.
std::string BinaryKindText(BinaryKind kind);

}  // namespace lexi::cli
