#pragma once
// The streams of an OLE2 compound file (the container of .xls and older
// Office files): a file system of sectors in one file, its allocation
// table, a directory of named streams, and small streams kept in a mini
// stream of smaller sectors. Read from memory, bounded by the bytes: a
// damaged file gives no stream, never a read outside them or an endless
// chain.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::workbooks {

// The little-endian numbers of the file's structures and records at `at`;
// 0 for one that does not lie wholly within `bytes`.
inline std::uint16_t Word16(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}
inline std::uint32_t Word32(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return 0;
  return static_cast<std::uint32_t>(Word16(bytes, at)) |
         static_cast<std::uint32_t>(Word16(bytes, at + 2)) << 16;
}

// The bytes of the stream named `name` (ASCII, in any letter case), or
// nothing when the file holds none or it cannot be read whole.
std::optional<std::string> CompoundFileStream(std::string_view file, std::string_view name);

}  // namespace lexi::workbooks
