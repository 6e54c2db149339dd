#pragma once
// The streams of an OLE2 compound file (the container of .xls and older
// Office files): a file system of sectors in one file, its allocation
// table, a directory of named streams, and small streams kept in a mini
// stream of smaller sectors. Read from memory, bounded by the bytes: a
// damaged file gives no stream, never a read outside them or an endless
// chain.

#include <optional>
#include <string>
#include <string_view>

namespace lexi::workbooks {

// The bytes of the stream named `name` (ASCII, in any letter case), or
// nothing when the file holds none or it cannot be read whole.
std::optional<std::string> CompoundFileStream(std::string_view file, std::string_view name);

}  // namespace lexi::workbooks
