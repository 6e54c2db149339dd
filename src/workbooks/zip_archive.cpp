/*
 * Opens a zip archive over bytes the caller keeps and unpacks single members into strings. The
 * constructor leaves an open archive or throws, so the methods use the handle unchecked. A name
 * that is not found gives an empty result, while a member that fails to unpack or grows too large
 * raises WorkbookError.
 */
#include "workbooks/zip_archive.h"

#include <zip.h>

#include <array>

#include "cli/app/translation.h"
#include "workbooks/workbook.h"

namespace lexi::workbooks {

using cli::Format;
using cli::Tr;

ZipArchive::ZipArchive(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip neither copies nor frees it.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (archive_ == nullptr) zip_source_free(source);
  }
  // Copied first, since zip_error_fini may free the text.
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (archive_ == nullptr) {
    throw WorkbookError(Format(Tr("a damaged zip archive (%s)"), reason.c_str()));
  }
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::vector<std::string> ZipArchive::Names() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) {
      names.emplace_back(name);
    }
  }
  return names;
}

bool ZipArchive::Has(const std::string& name) const {
  return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(const std::string& name) const {
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    throw WorkbookError(
        Format(Tr("%s cannot be unpacked (%s)"), name.c_str(), zip_strerror(archive_)));
  }
  std::string contents;
  std::array<char, 65536> chunk{};
  for (;;) {
    const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
    if (got < 0) {
      const std::string reason = zip_file_strerror(file);
      zip_fclose(file);
      throw WorkbookError(Format(Tr("%s cannot be unpacked (%s)"), name.c_str(), reason.c_str()));
    }
    if (got == 0) break;
    contents.append(chunk.data(), static_cast<std::size_t>(got));
    // Counts bytes really unpacked, not the size the archive declares. Contents can pass the limit
    // by one 65536-byte chunk at most before the throw; exactly 64 MiB is accepted.
    if (contents.size() > kLargestMember) {
      zip_fclose(file);
      throw WorkbookError(
          Format(Tr("%s unpacks to more than 64 MiB, which no word list does"), name.c_str()));
    }
  }
  zip_fclose(file);
  return contents;
}

}  // namespace lexi::workbooks
