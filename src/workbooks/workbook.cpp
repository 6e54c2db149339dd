/*
 * Tells a workbook's kind from its first bytes and, for a zip archive, from the files inside, and
 * picks the reader for a given kind.
 */
#include "workbooks/workbook.h"

#include "workbooks/workbook_readers.h"
#include "workbooks/zip_archive.h"

namespace lexi::workbooks {

namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

std::optional<WorkbookKind> ZipWorkbookKind(std::string_view bytes) {
  try {
    const ZipArchive zip(bytes);
    if (zip.Has("xl/workbook.xml")) return WorkbookKind::Xlsx;
    if (zip.Has("mimetype") && zip.Has("content.xml")) {
      const std::optional<std::string> mimeType = zip.Read("mimetype");
      // Only the beginning is compared, so a line end after the type does no harm.
      if (mimeType && mimeType->starts_with(kOdsMimeType)) return WorkbookKind::Ods;
    }
  } catch (const WorkbookError&) {
  }
  // Also reached when the archive raises WorkbookError: the question of kind is then answered with
  // nothing instead of an error.
  return std::nullopt;
}

}  // namespace

std::optional<WorkbookKind> WorkbookKindOf(std::string_view bytes) {
  if (bytes.starts_with(kZipStart)) return ZipWorkbookKind(bytes);
  if (bytes.starts_with(kOle2Start)) return WorkbookKind::Xls;
  return std::nullopt;
}

std::unique_ptr<WorkbookReader> OpenWorkbook(std::string_view bytes, WorkbookKind kind) {
  switch (kind) {
    case WorkbookKind::Xlsx: return OpenXlsx(bytes);
    case WorkbookKind::Ods: return OpenOds(bytes);
    case WorkbookKind::Xls: break;
  }
  // Kept outside the switch so that every path returns a reader.
  return OpenXls(bytes);
}

}  // namespace lexi::workbooks
