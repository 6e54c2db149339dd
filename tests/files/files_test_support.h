#pragma once
// Shared by the file service tests.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/errors.h"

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

}  // namespace lexi::testing
