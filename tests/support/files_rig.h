#pragma once
// Shared by the file service's tests (and the list screens' tests that make
// its calls fail): the error number an action raised, a folder's names, and
// the folder calls replaced for the length of a test.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/errors.h"
#include "files/folder_calls.h"
#include "support/harness.h"

namespace lexi::testing {

// The error number an action raised, 0 when it raised none.
template <typename Action>
int RaisedNumber(Action&& action) {
  try {
    action();
  } catch (const ErrorRaised& failure) {
    return failure.number();
  }
  return 0;
}

// Every name in a folder, hidden ones included, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Scratch files named from the start, as where the system makes no unnamed
// ones (network and FUSE file systems), for the length of a test.
struct NamedScratchFilesOnly {
  NamedScratchFilesOnly() { folder_calls::AllowUnnamedScratchFiles(false); }
  ~NamedScratchFilesOnly() { folder_calls::AllowUnnamedScratchFiles(true); }
  NamedScratchFilesOnly(const NamedScratchFilesOnly&) = delete;
  NamedScratchFilesOnly& operator=(const NamedScratchFilesOnly&) = delete;
};

// Renames that must not replace done as on a file system with neither an
// exclusive rename nor hard links (vfat, sshfs with disable_hardlink), for
// the length of a test.
struct NoExclusiveRenameNorLinks {
  NoExclusiveRenameNorLinks() { folder_calls::AllowExclusiveRenameAndLinks(false); }
  ~NoExclusiveRenameNorLinks() { folder_calls::AllowExclusiveRenameAndLinks(true); }
  NoExclusiveRenameNorLinks(const NoExclusiveRenameNorLinks&) = delete;
  NoExclusiveRenameNorLinks& operator=(const NoExclusiveRenameNorLinks&) = delete;
};

// Every sync the file service makes goes through `call` for the length of a
// test (folder_calls::ReplaceSyncCall).
struct SyncCallReplaced {
  explicit SyncCallReplaced(folder_calls::SyncCall call)
      : previous(folder_calls::ReplaceSyncCall(call)) {}
  ~SyncCallReplaced() { folder_calls::ReplaceSyncCall(previous); }
  SyncCallReplaced(const SyncCallReplaced&) = delete;
  SyncCallReplaced& operator=(const SyncCallReplaced&) = delete;
  folder_calls::SyncCall previous;
};

// Every write the file service makes goes through `call` for the length of a
// test (folder_calls::ReplaceWriteCall).
struct WriteCallReplaced {
  explicit WriteCallReplaced(folder_calls::WriteCall call)
      : previous(folder_calls::ReplaceWriteCall(call)) {}
  ~WriteCallReplaced() { folder_calls::ReplaceWriteCall(previous); }
  WriteCallReplaced(const WriteCallReplaced&) = delete;
  WriteCallReplaced& operator=(const WriteCallReplaced&) = delete;
  folder_calls::WriteCall previous;
};

}  // namespace lexi::testing

// The head the file service's tests share, brought in whole by
// `using namespace lexi::file_tests;`.
namespace lexi::file_tests {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::FolderEntries;
using testing::RaisedNumber;
using testing::ScratchFolder;

}  // namespace lexi::file_tests
