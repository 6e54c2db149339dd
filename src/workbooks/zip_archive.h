#pragma once
// A zip archive held in memory (libzip): its members' names and contents,
// each read whole up to a limit, so that a small archive that unpacks to
// gigabytes is refused rather than read.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace lexi::workbooks {

// The most one member may unpack to.
inline constexpr std::size_t kLargestMember = 64u << 20;

class ZipArchive {
 public:
  // Raises WorkbookError when the bytes are no zip archive libzip can open.
  // The bytes must outlive the archive.
  explicit ZipArchive(std::string_view bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  std::vector<std::string> Names() const;
  bool Has(const std::string& name) const;
  // The member's contents; nothing when there is no such member. Raises
  // WorkbookError when it cannot be unpacked or is larger than the limit.
  std::optional<std::string> Read(const std::string& name) const;

 private:
  zip* archive_ = nullptr;
};

}  // namespace lexi::workbooks
