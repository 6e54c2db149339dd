#include "decks/zstd_frames.h"

#include <zstd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "cli/app/translation.h"

namespace lexi::decks {

std::optional<std::string> UnpackZstd(std::string_view packed, std::size_t largest,
                                      std::string& reason) {
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(),
                                                                     &ZSTD_freeDCtx);
  if (!context) {
    reason = std::strerror(ENOMEM);
    return std::nullopt;
  }
  // A window larger than 128 MiB is no collection's: refused before any
  // buffer of that size is taken.
  ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, 27);
  ZSTD_inBuffer in{packed.data(), packed.size(), 0};
  std::array<char, 65536> chunk{};
  std::string unpacked;
  for (;;) {
    ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
    const std::size_t left = ZSTD_decompressStream(context.get(), &out, &in);
    if (ZSTD_isError(left)) {
      reason = ZSTD_getErrorName(left);
      return std::nullopt;
    }
    unpacked.append(chunk.data(), out.pos);
    if (unpacked.size() > largest) {
      reason = cli::Tr("it unpacks to more than 64 MiB, which no word list does");
      return std::nullopt;
    }
    // 0: a frame ends here; with no input left, so do the bytes.
    if (left == 0 && in.pos == in.size) break;
    if (in.pos == in.size && out.pos < out.size) {
      reason = cli::Tr("the compressed data end too soon");
      return std::nullopt;
    }
  }
  return unpacked;
}

}  // namespace lexi::decks
