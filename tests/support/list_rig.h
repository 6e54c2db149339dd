#pragma once
// Helpers shared by the list tests: list files made of numbered pairs, and
// running the program from the file menu until it comes back there.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/file_menu.h"
#include "shell/run_loop.h"
#include "support/harness.h"

namespace lexi::testing {

// "english1,spanish1,english2,spanish2,..." for pairs `from` to `to`.
inline std::string NumberedPairs(int from, int to) {
  std::string bytes;
  for (int i = from; i <= to; ++i)
    bytes += "english" + std::to_string(i) + ",spanish" + std::to_string(i) + ",";
  return bytes;
}

// The names of the files in the rig's folder, sorted.
inline std::vector<std::string> FolderNames(const Rig& rig) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the loop from `first` (the file menu unless given) under the file
// branch until the file menu is about to start again: true then, false when
// the keys ran out first. Everything is closed on the way out.
inline bool RunBackToFileMenu(Rig& rig, Screen first = FileMenu) {
  rig.program->shell.FileBranch = 1;
  int fileMenus = 0;
  bool reached = false;
  RunScreens(*rig.program, first, [&](Screen s) {
    if (s == Screen(FileMenu) && ++fileMenus > (first == Screen(FileMenu) ? 1 : 0)) reached = true;
    return reached;
  });
  return reached;
}

}  // namespace lexi::testing
