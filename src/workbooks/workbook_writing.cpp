/*
 * Turns rows of text pairs into the bytes of a spreadsheet, without leaving a file on disk.
 * WorkbookBytes chooses between two separate paths. For .xlsx, libxlsxwriter writes to an
 * in-memory file by path and the result is read back through its descriptor. For .ods, the XML is
 * built as strings, zipped by libzip into a growable memory source, then read out of that source.
 * On both paths the library must close its workbook or archive before the bytes are read, because
 * closing is what writes them.
 */
#include "workbooks/workbook_writing.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <array>

#include "cli/app/translation.h"

namespace lexi::workbooks {

namespace {

// Wide enough for 32 characters.
constexpr double kColumnWidth = 34;

// An anonymous in-memory file that libxlsxwriter writes to by name.
class MemoryOutput {
 public:
  // A throw here leaves the object unconstructed, so the destructor does not run and no negative
  // descriptor is closed.
  MemoryOutput() : fd_(memfd_create("workbook", MFD_CLOEXEC)) {
    if (fd_ < 0) throw WorkbookError(cli::Tr("cannot be held in memory to be written"));
  }
  ~MemoryOutput() { close(fd_); }
  // Not copyable: two objects with the same descriptor would both close it.
  MemoryOutput(const MemoryOutput&) = delete;
  MemoryOutput& operator=(const MemoryOutput&) = delete;
  // The path leads to the file only within this process and while fd_ is open, so the object must
  // outlive the library's use of it.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  std::string Contents() const {
    std::string bytes;
    std::array<char, 65536> chunk{};
    // pread takes its own offset, so reading starts at byte 0 wherever the descriptor's position
    // stands, and leaves that position unchanged.
    for (off_t at = 0;;) {
      const ssize_t got = pread(fd_, chunk.data(), chunk.size(), at);
      if (got <= 0) break;
      bytes.append(chunk.data(), static_cast<std::size_t>(got));
      at += got;
    }
    return bytes;
  }

 private:
  int fd_;
};

std::string XlsxBytes(const std::string& sheetName, const TextRows& rows) {
  const MemoryOutput output;
  lxw_workbook* workbook = workbook_new(output.Path().c_str());
  if (workbook == nullptr) throw WorkbookError(cli::Tr("the workbook cannot be made"));
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // The column range is inclusive: 0 to 1 covers both columns. The null format leaves their cells
  // in the default style.
  worksheet_set_column(sheet, 0, 1, kColumnWidth, nullptr);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Only row 0 is the header; a null format means the default one.
    lxw_format* format = i == 0 ? bold : nullptr;
    const auto row = static_cast<lxw_row_t>(i);
    worksheet_write_string(sheet, row, 0, rows[i].first.c_str(), format);
    worksheet_write_string(sheet, row, 1, rows[i].second.c_str(), format);
  }
  // workbook_close assembles the file and frees the workbook with its sheet and format, so none of
  // the three pointers may be used afterwards, whether or not it succeeds.
  if (workbook_close(workbook) != LXW_NO_ERROR) {
    throw WorkbookError(cli::Tr("the workbook cannot be made"));
  }
  return output.Contents();
}

// Makes text fit for both element content and double-quoted attribute values, the two places
// OdsCell and OdsContent put it. Going byte by byte is enough for UTF-8, since the bytes of a
// multi-byte character never equal an ASCII one. Each character is replaced once, so a&b becomes
// a&amp;b and the new ampersand is not escaped again.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

constexpr const char* kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Declares the package itself, under the path "/", with the same MIME type that the mimetype
// member holds, and then content.xml. Another member added in OdsBytes needs an entry here too.
std::string OdsManifest() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
             "manifest:1.0\" manifest:version=\"1.2\">\n"
             " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
             "manifest:media-type=\"") +
         kOdsMimeType +
         "\"/>\n"
         " <manifest:file-entry manifest:full-path=\"content.xml\" "
         "manifest:media-type=\"text/xml\"/>\n"
         "</manifest:manifest>\n";
}

// The style name "header" must match the cell style declared in OdsContent. The string value type
// keeps a text such as 007 from being taken as the number 7.
std::string OdsCell(const std::string& text, bool header) {
  return std::string("<table:table-cell office:value-type=\"string\"") +
         (header ? " table:style-name=\"header\"" : "") + "><text:p>" + Escaped(text) +
         "</text:p></table:table-cell>";
}

// Builds the whole document in one string: styles, the table's opening with one column entry
// repeated for both columns, a line per row, then the closing tags in reverse order of opening.
// With no rows the table has only its column declaration.
std::string OdsContent(const std::string& sheetName, const TextRows& rows) {
  std::string content =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
      " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
      " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
      " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
      " office:version=\"1.2\">\n"
      "<office:automatic-styles>"
      "<style:style style:name=\"wide\" style:family=\"table-column\">"
      "<style:table-column-properties style:column-width=\"7cm\"/></style:style>"
      "<style:style style:name=\"header\" style:family=\"table-cell\">"
      "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
      "</office:automatic-styles>\n"
      "<office:body><office:spreadsheet><table:table table:name=\"" +
      Escaped(sheetName) +
      "\">"
      "<table:table-column table:style-name=\"wide\" table:number-columns-repeated=\"2\"/>\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    content += "<table:table-row>" + OdsCell(rows[i].first, i == 0) +
               OdsCell(rows[i].second, i == 0) + "</table:table-row>\n";
  }
  content += "</table:table></office:spreadsheet></office:body></office:document-content>\n";
  return content;
}

// Adds a member that libzip copies at once.
void AddMember(zip_t* archive, const char* name, const std::string& contents, bool stored) {
  // The last argument, 0, leaves the buffer owned by the caller. libzip keeps the pointer and
  // reads the bytes during zip_close, so contents must stay alive and unchanged until then.
  zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
  const zip_int64_t index =
      source != nullptr ? zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) : -1;
  // The archive takes over the source only when zip_file_add succeeds; after a failure it is still
  // ours to free. Freeing a null source does nothing.
  if (index < 0) {
    zip_source_free(source);
    throw WorkbookError(cli::Tr("the workbook cannot be made"));
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                           stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

std::string ArchiveBytes(zip_source_t* source) {
  std::string bytes;
  if (zip_source_open(source) < 0) throw WorkbookError(cli::Tr("the workbook cannot be made"));
  std::array<char, 65536> chunk{};
  for (;;) {
    const zip_int64_t got = zip_source_read(source, chunk.data(), chunk.size());
    if (got <= 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  zip_source_close(source);
  return bytes;
}

std::string OdsBytes(const std::string& sheetName, const TextRows& rows) {
  // The mimetype first and stored, as OpenDocument asks.
  const std::string mimeType = kOdsMimeType;
  // These strings are named locals because the archive refers to their bytes until zip_close;
  // temporaries passed to AddMember would be gone by then.
  const std::string manifest = OdsManifest();
  const std::string content = OdsContent(sheetName, rows);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (source == nullptr) throw WorkbookError(cli::Tr("the workbook cannot be made"));
  // The archive takes one reference to the source and gives it up when closed or discarded. This
  // second reference keeps the finished bytes readable after zip_close.
  zip_source_keep(source);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) {
    zip_source_free(source);
    throw WorkbookError(cli::Tr("the workbook cannot be made"));
  }
  try {
    AddMember(archive, "mimetype", mimeType, true);
    AddMember(archive, "META-INF/manifest.xml", manifest, false);
    AddMember(archive, "content.xml", content, false);
  } catch (...) {
    // Discarding drops the archive's reference without writing anything; the next call drops ours.
    zip_discard(archive);
    zip_source_free(source);
    throw;
  }
  // A failed zip_close leaves the archive open, so it has to be discarded as well.
  if (zip_close(archive) < 0) {
    zip_discard(archive);
    zip_source_free(source);
    throw WorkbookError(cli::Tr("the workbook cannot be made"));
  }
  std::string bytes = ArchiveBytes(source);
  zip_source_free(source);
  return bytes;
}

}  // namespace

// Only Xlsx is tested for: a call with any other kind gets .ods bytes.
std::string WorkbookBytes(WorkbookKind kind, const std::string& sheetName, const TextRows& rows) {
  if (kind == WorkbookKind::Xlsx) return XlsxBytes(sheetName, rows);
  return OdsBytes(sheetName, rows);
}

}  // namespace lexi::workbooks
