// .xls (BIFF in an OLE2 compound file), through freexl. freexl opens files
// by name only: the bytes are handed to it as an anonymous in-memory file
// (memfd), so nothing is written anywhere.
#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/app/translation.h"
#include "workbooks/sheet_grid.h"
#include "workbooks/workbook_readers.h"

namespace lexi::workbooks {

namespace {

// An anonymous file holding the bytes, open while it lives.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("workbook", MFD_CLOEXEC)) {
    if (fd_ < 0) throw WorkbookError(cli::Tr("cannot be held in memory to be read"));
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t written = write(fd_, bytes.data() + at, bytes.size() - at);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        close(fd_);
        throw WorkbookError(cli::Tr("cannot be held in memory to be read"));
      }
      at += static_cast<std::size_t>(written);
    }
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string CellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT: return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return cell.value.text_value != nullptr ? cell.value.text_value : "";
    default: return {};
  }
}

class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(std::string_view bytes) : file_(bytes) {
    if (freexl_open(file_.Path().c_str(), &handle_) != FREEXL_OK) {
      handle_ = nullptr;
      throw WorkbookError(cli::Tr("not a workbook freexl can read (another Office file, or a "
                                  "damaged or encrypted workbook)"));
    }
    unsigned int password = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
      throw WorkbookError(cli::Tr("a workbook protected by a password"));
    }
    unsigned int count = 0;
    freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short i = 0; i < count; ++i) {
      const char* name = nullptr;
      freexl_get_worksheet_name(handle_, i, &name);
      names_.emplace_back(name != nullptr ? name : "");
    }
    if (names_.empty()) throw WorkbookError(cli::Tr("a workbook without sheets"));
  }
  ~XlsReader() override {
    if (handle_ != nullptr) freexl_close(handle_);
  }

  std::vector<std::string> SheetNames() const override { return names_; }

  SheetTable Sheet(std::size_t index) override {
    SheetGrid grid;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
      throw WorkbookError(cli::Tr("a sheet freexl cannot read"));
    }
    for (unsigned int row = 0; row < rows && row < static_cast<unsigned int>(kMostRows); ++row) {
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle_, row, column, &cell) != FREEXL_OK) continue;
        grid.Set(static_cast<int>(row) + 1, column, CellText(cell));
      }
    }
    return grid.Table();
  }

 private:
  MemoryFile file_;
  const void* handle_ = nullptr;
  std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(std::string_view bytes) {
  return std::make_unique<XlsReader>(bytes);
}

}  // namespace lexi::workbooks
