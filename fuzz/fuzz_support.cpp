/*
 * Gives the fuzz targets real files to work on and turns broken properties into an abort. A
 * program built here works in the same scratch folder that PutScratchFile writes to, so a target
 * puts its input there before the program opens it. Setup failures abort as well, while the errors
 * a loader or workbook reader may raise are caught and count as normal results.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "lists/file_menu.h"
#include "workbooks/sheet_grid.h"
#include "lists/list_file.h"

namespace lexi::fuzz {

void Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
  std::abort();
}

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lexivanta-fuzz-XXXXXX";
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds the
    // real path afterwards.
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& ScratchFolderPath() {
  // Built on the first call and removed at normal exit; abort skips destructors, so a failed run
  // leaves its folder behind.
  static const ScratchFolder folder;
  return folder.path();
}

void PutScratchFile(std::string_view name, std::string_view bytes) {
  const std::string path = ScratchFolderPath() + "/" + std::string(name);
  // O_TRUNC keeps the tail of a longer earlier input out of a shorter one.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::abort();
  }
  // write may take only part of the bytes, so the rest is offered again.
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      std::perror(path.c_str());
      std::abort();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  close(fd);
}

Key QuietTerminal::WaitKey(const Grid&) {
  // A screen that keeps waiting would be a hang; the loaders wait once.
  if (++waits > 16) throw SessionEnded{};
  if (script.empty()) return kEnterKey;
  Key k = script.front();
  script.pop_front();
  return k;
}

void KeptJobs::EndJob() {
  // An empty job is not counted and leaves lastJob as it was.
  if (pending.empty()) return;
  lastJob = std::move(pending);
  pending.clear();
  ++jobs;
}

FuzzProgram::FuzzProgram() : files(ScratchFolderPath()), program(terminal, files, printer, clock) {}

// The comma expression writes the file before the working folder is constructed.
FuzzProgram::FuzzProgram(std::string_view name, std::string_view bytes)
    : files((PutScratchFile(name, bytes), ScratchFolderPath())),
      program(terminal, files, printer, clock) {}

// A jump to another screen aborts, and other exceptions pass through to the caller.
bool LoadListRefused(Program& p) {
  try {
    LoadList(p);
  } catch (const ScreenJump& jump) {
    FUZZ_REQUIRE(jump.next == Screen(FileMenu));
    return true;
  }
  return false;
}

void ReadEveryWorkbookSheet(std::string_view bytes, workbooks::WorkbookKind kind) {
  using namespace workbooks;
  try {
    const auto reader = OpenWorkbook(bytes, kind);
    const std::size_t sheets = reader->SheetNames().size();
    for (std::size_t i = 0; i < sheets; ++i) {
      const SheetTable table = reader->Sheet(i);
      int last = 0;
      for (const SheetRow& row : table.rows) {
        // Starting from 0, rows 1, 3, 3 abort at the second 3.
        if (row.number <= last || row.number > kMostRows) std::abort();
        if (row.cells.empty() || row.cells.size() > static_cast<std::size_t>(kMostColumns)) {
          std::abort();
        }
        last = row.number;
      }
    }
  } catch (const WorkbookError&) {
  }
}

}  // namespace lexi::fuzz
