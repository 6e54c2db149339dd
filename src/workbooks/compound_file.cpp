/*
 * Finds a named stream in an OLE2 file held in memory and returns a copy of its bytes. Open checks
 * the header and gathers the allocation table into `fat_`, which has to be done before Stream can
 * follow chains. Stream reads the directory as a chain, looks for the entry, then reads its data
 * from ordinary sectors or, below the cutoff, from the mini stream. Both ways run through Follow,
 * which gives up on a chain that loops, leaves its table or meets a short sector.
 */
#include "workbooks/compound_file.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "console/ascii.h"
#include "workbooks/workbook.h"

namespace lexi::workbooks {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::uint8_t kStreamEntry = 2;
// A size no chain reaches, so Follow goes on until the end mark.
constexpr std::size_t kWholeChain = std::numeric_limits<std::size_t>::max();

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {}

  bool Open() {
    if (!file_.starts_with(kOle2Start) || file_.size() < kHeaderSize) return false;
    const std::uint16_t shift = Word16(file_, 0x1E);
    const std::uint16_t miniShift = Word16(file_, 0x20);
    // Sizes are stored as powers of two: 9 gives 512 bytes, 12 gives 4096, and 6 gives mini
    // sectors of 64. Refusing others keeps the shifts below in range.
    if ((shift != 9 && shift != 12) || miniShift != 6) return false;
    sectorSize_ = std::size_t{1} << shift;
    miniSectorSize_ = std::size_t{1} << miniShift;
    miniCutoff_ = Word32(file_, 0x38);
    return ReadFat();
  }

  // The bytes of the chain of sectors from `start`, `size` of them.
  std::optional<std::string> Chain(std::uint32_t start, std::size_t size) const {
    return Follow(fat_, start, size, sectorSize_,
                  [this](std::uint32_t sector) { return SectorAt(sector); });
  }

  std::optional<std::string> Stream(std::string_view name) const {
    const std::optional<std::string> directory = Chain(Word32(file_, 0x30), kWholeChain);
    if (!directory) return std::nullopt;
    for (std::size_t at = 0; at + kEntrySize <= directory->size(); at += kEntrySize) {
      const std::string_view entry = std::string_view(*directory).substr(at, kEntrySize);
      // Entries of another type are passed over even when their name matches; the first matching
      // stream is the one read.
      if (static_cast<std::uint8_t>(entry[0x42]) != kStreamEntry || !Named(entry, name)) continue;
      const std::uint32_t start = Word32(entry, 0x74);
      const std::size_t size = Word32(entry, 0x78);
      // With a cutoff of 4096, a stream of 4095 bytes is in the mini stream and one of 4096 in
      // ordinary sectors. The start number counts in a different table for each.
      if (size < miniCutoff_) return MiniStream(std::string_view(*directory), start, size);
      return Chain(start, size);
    }
    return std::nullopt;
  }

 private:
  // The bytes of the chain of sectors from `start` through `table`: `size`
  // of them, or all of the chain for kWholeChain.
  template <typename SectorOf>
  static std::optional<std::string> Follow(const std::vector<std::uint32_t>& table,
                                           std::uint32_t start, std::size_t size,
                                           std::size_t sectorSize, SectorOf sectorOf) {
    // For a size of 0 the loop does not run: `start` is not looked at and the result is empty.
    std::string bytes;
    std::uint32_t sector = start;
    // A chain visits each sector once at most: a longer one loops.
    for (std::size_t steps = 0; sector != kEndOfChain && bytes.size() < size; ++steps) {
      // The first test also guards the lookup in `table` below. The second lets a table of 10
      // entries give 10 sectors and fails at the eleventh.
      if (sector >= table.size() || steps >= table.size()) return std::nullopt;
      const std::string_view part = sectorOf(sector);
      if (part.size() != sectorSize) return std::nullopt;
      bytes.append(part);
      sector = table[sector];
    }
    if (size == kWholeChain) return bytes;
    if (bytes.size() < size) return std::nullopt;
    // Sectors are added whole: 1000 bytes from sectors of 512 gather 1024, and the last 24 are cut
    // off here.
    bytes.resize(size);
    return bytes;
  }

  std::string_view SectorAt(std::uint32_t sector) const {
    // The header takes the place of one sector, so sector 2 of 512 bytes starts at byte 1536.
    const std::size_t at = (static_cast<std::size_t>(sector) + 1) * sectorSize_;
    // Tested first because substr throws for a position past the end.
    if (at >= file_.size()) return {};
    return file_.substr(at, sectorSize_);
  }

  // The sectors of the allocation table: 109 listed in the header, the
  // rest in a chain of sectors that each list more and name the next.
  bool ReadFat() {
    // The header's place is counted too, so a number below this may still lie past the end; the
    // length tests on each sector catch that.
    const std::size_t sectors = file_.size() / sectorSize_;
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderFatEntries; ++i)
      fatSectors.push_back(Word32(file_, 0x4C + 4 * i));
    const std::size_t perSector = sectorSize_ / 4;
    std::uint32_t next = Word32(file_, 0x44);
    for (std::size_t steps = 0; next < sectors && steps <= sectors; ++steps) {
      const std::string_view part = SectorAt(next);
      if (part.size() != sectorSize_) return false;
      // The last number of each sector is the link to the next: in 512 bytes, 127 entries and then
      // the link at byte 508.
      for (std::size_t i = 0; i + 1 < perSector; ++i) fatSectors.push_back(Word32(part, 4 * i));
      next = Word32(part, 4 * (perSector - 1));
    }
    // Order matters, as `fat_` is indexed by sector number: with 128 entries to a sector, the
    // second one read describes sectors 128 to 255.
    for (const std::uint32_t sector : fatSectors) {
      if (sector >= sectors) continue;  // free or end marks
      const std::string_view part = SectorAt(sector);
      if (part.size() != sectorSize_) return false;
      for (std::size_t i = 0; i < perSector; ++i) fat_.push_back(Word32(part, 4 * i));
      // Ends the reading once the table covers the file, so a list naming one sector over and over
      // cannot keep growing it.
      if (fat_.size() > sectors + perSector) break;
    }
    return !fat_.empty();
  }

  // A small stream: in the mini stream (the root entry's chain), through
  // the mini allocation table.
  std::optional<std::string> MiniStream(std::string_view directory, std::uint32_t start,
                                        std::size_t size) const {
    if (directory.size() < kEntrySize) return std::nullopt;
    const std::optional<std::string> container =
        Chain(Word32(directory, 0x74), Word32(directory, 0x78));
    const std::optional<std::string> table = Chain(Word32(file_, 0x3C), kWholeChain);
    if (!container || !table) return std::nullopt;
    std::vector<std::uint32_t> miniFat;
    for (std::size_t at = 0; at + 4 <= table->size(); at += 4)
      miniFat.push_back(Word32(*table, at));
    const std::string_view mini(*container);
    // Mini sectors count from the start of the mini stream with no header before them: number 3
    // starts at byte 192.
    return Follow(miniFat, start, size, miniSectorSize_, [&](std::uint32_t sector) {
      const std::size_t at = static_cast<std::size_t>(sector) * miniSectorSize_;
      return at < mini.size() ? mini.substr(at, miniSectorSize_) : std::string_view();
    });
  }

  // The entry's name (UTF-16LE, its length in bytes with the ending zero)
  // is `name` in any letter case.
  static bool Named(std::string_view entry, std::string_view name) {
    const std::size_t length = Word16(entry, 0x40);
    // An eight-letter name has a length of 18: nine units of two bytes, the ending zero included.
    if (length != 2 * (name.size() + 1)) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const std::uint16_t unit = Word16(entry, 2 * i);
      // The range test comes before the cast, which would otherwise cut 0x0157 down to 0x57, the
      // letter W.
      if (unit > 0x7F || FoldCase(static_cast<char>(unit)) != FoldCase(name[i])) return false;
    }
    return true;
  }

  std::string_view file_;
  std::size_t sectorSize_ = 512;
  std::size_t miniSectorSize_ = 64;
  std::size_t miniCutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
};

}  // namespace

std::optional<std::string> CompoundFileStream(std::string_view file, std::string_view name) {
  CompoundFile compound(file);
  if (!compound.Open()) return std::nullopt;
  return compound.Stream(name);
}

}  // namespace lexi::workbooks
