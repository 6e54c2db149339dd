// .xls (BIFF in an OLE2 compound file), through freexl, in a child process;
// its merged cells, which freexl does not report, through xls_merges.
// freexl opens files by name only: the bytes are handed to it as an
// anonymous in-memory file (memfd), so nothing is written anywhere.
#include <fcntl.h>
#include <freexl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cli/app/translation.h"
#include "workbooks/sheet_grid.h"
#include "workbooks/workbook_readers.h"
#include "workbooks/xls_merges.h"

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

// What the child reads and hands over through a pipe: length-prefixed
// texts, for the sheet names and every cell ("sheet row column text").
class Wire {
 public:
  explicit Wire(int fd) : fd_(fd) {}
  void Number(std::uint32_t value) { Put(reinterpret_cast<const char*>(&value), sizeof value); }
  void Text(std::string_view text) {
    Number(static_cast<std::uint32_t>(text.size()));
    Put(text.data(), text.size());
  }

 private:
  void Put(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t written = write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) _exit(3);
      data += written;
      size -= static_cast<std::size_t>(written);
    }
  }
  int fd_;
};

// In the child: every sheet of the workbook through freexl, onto the pipe.
// Status 0 when read, 1 when freexl refuses it, 2 when it is encrypted.
void ReadSheetsTo(std::string_view bytes, int fd) {
  const MemoryFile file(bytes);
  const void* handle = nullptr;
  if (freexl_open(file.Path().c_str(), &handle) != FREEXL_OK) _exit(1);
  unsigned int password = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED) {
    _exit(2);
  }
  unsigned int count = 0;
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
  Wire wire(fd);
  wire.Number(count);
  for (unsigned short sheet = 0; sheet < count; ++sheet) {
    const char* name = nullptr;
    freexl_get_worksheet_name(handle, sheet, &name);
    wire.Text(name != nullptr ? name : "");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, sheet) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
      rows = 0;
    }
    for (unsigned int row = 0; row < rows && row < static_cast<unsigned int>(kMostRows); ++row) {
      for (unsigned short column = 0; column < columns && column < kMostColumns; ++column) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK) continue;
        const std::string text = CellText(cell);
        if (text.empty()) continue;
        wire.Number(row + 1);
        wire.Number(column);
        wire.Text(text);
      }
    }
    wire.Number(0);  // the sheet's end
  }
  freexl_close(handle);
}

[[noreturn]] void ReadInChild(std::string_view bytes, int fd) {
  try {
    ReadSheetsTo(bytes, fd);
  } catch (...) {
    _exit(1);
  }
  _exit(0);
}

// What the parent receives, read back.
class WireReader {
 public:
  explicit WireReader(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Number(std::uint32_t& value) {
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool Text(std::string& text) {
    std::uint32_t size = 0;
    if (!Number(size) || bytes_.size() - at_ < size) return false;
    text = bytes_.substr(at_, size);
    at_ += size;
    return true;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

std::string ReadAll(int fd) {
  std::string bytes;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return bytes;
}

// freexl is not safe on damaged files (a fuzzer finds reads out of bounds
// in its first seconds): it runs in a child process of its own, whose crash
// is a refusal of the file, not of the program.
class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(std::string_view bytes) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw WorkbookError(cli::Tr("cannot be read: no pipe"));
    const pid_t child = fork();
    if (child < 0) {
      close(fds[0]);
      close(fds[1]);
      throw WorkbookError(cli::Tr("cannot be read: no process to read it in"));
    }
    if (child == 0) {
      close(fds[0]);
      ReadInChild(bytes, fds[1]);
    }
    close(fds[1]);
    WireReader wire(ReadAll(fds[0]));
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
      throw WorkbookError(cli::Tr("a workbook protected by a password"));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Unpack(wire)) {
      throw WorkbookError(
          cli::Tr("not a workbook freexl can read (another Office file, or a "
                  "damaged or encrypted workbook)"));
    }
    if (names_.empty()) throw WorkbookError(cli::Tr("a workbook without sheets"));
    MergeCells(XlsMergedRanges(bytes));
  }

  std::vector<std::string> SheetNames() const override { return names_; }

  SheetTable Sheet(std::size_t index) override { return grids_.at(index).Table(); }

 private:
  bool Unpack(WireReader& wire) {
    std::uint32_t count = 0;
    if (!wire.Number(count)) return false;
    for (std::uint32_t sheet = 0; sheet < count; ++sheet) {
      std::string name;
      if (!wire.Text(name)) return false;
      names_.push_back(std::move(name));
      SheetGrid& grid = grids_.emplace_back();
      for (;;) {
        std::uint32_t row = 0;
        std::uint32_t column = 0;
        std::string text;
        if (!wire.Number(row)) return false;
        if (row == 0) break;
        if (!wire.Number(column) || !wire.Text(text)) return false;
        grid.Set(static_cast<int>(row), static_cast<int>(column), std::move(text));
      }
    }
    return true;
  }

  // The merged cells freexl does not report, read from the file's records
  // by our own bounded reader (in this process: it reads nothing outside
  // the bytes), given to the sheets of those names.
  void MergeCells(const std::map<std::string, std::vector<MergedRange>>& merged) {
    for (std::size_t sheet = 0; sheet < names_.size(); ++sheet) {
      const auto ranges = merged.find(names_[sheet]);
      if (ranges == merged.end()) continue;
      for (const MergedRange& range : ranges->second)
        grids_[sheet].Merge(range.row, range.column, range.rows, range.columns);
    }
  }

  std::vector<std::string> names_;
  std::vector<SheetGrid> grids_;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(std::string_view bytes) {
  return std::make_unique<XlsReader>(bytes);
}

}  // namespace lexi::workbooks
