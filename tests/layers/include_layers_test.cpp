// The folders of src/ stand in layers: a file includes files of its own
// layer and of the layers below it, never of one above. A new folder must be
// given its layer here (and in ARCHITECTURE.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. Folders of one layer may include each other.
const std::vector<std::vector<std::string>> kLayers = {
    {"console"},                                           // grid, keys, CP437, error numbers
    {"terminal", "files", "print_service", "documents"},  // the services and the documents
    {"history"},                                           // the answer history
    {"state"},                                             // the Program's state
    {"shell"},                                             // Program, run loop, trap, screen kit
    {"start", "lists", "print_screens", "exam", "results"},  // the screens
    {"import", "progress", "cli"},                         // the command line
};

std::optional<std::size_t> LayerOf(const std::string& folder) {
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
    for (const std::string& name : kLayers[layer]) {
      if (name == folder) return layer;
    }
  }
  return std::nullopt;
}

fs::path SourceFolder() {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  return fs::path(source != nullptr ? source : ".") / "src";
}

// The folder a quoted include names first ("exam/question_draw.h": exam),
// empty for an include without a folder.
std::string IncludedFolder(const std::string& line) {
  const std::string start = "#include \"";
  if (line.rfind(start, 0) != 0) return {};
  const std::size_t slash = line.find('/', start.size());
  const std::size_t quote = line.find('"', start.size());
  if (slash == std::string::npos || slash > quote) return {};
  return line.substr(start.size(), slash - start.size());
}

TEST(IncludeLayers, EveryFolderOfTheSourcesHasALayer) {
  ASSERT_TRUE(fs::is_directory(SourceFolder())) << SourceFolder();
  for (const fs::directory_entry& entry : fs::directory_iterator(SourceFolder())) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(LayerOf(entry.path().filename().string()).has_value())
        << "src/" << entry.path().filename().string() << " has no layer";
  }
}

TEST(IncludeLayers, NoIncludeRunsUpward) {
  const fs::path source = SourceFolder();
  int filesRead = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), source);
    if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) {
      continue;  // main.cpp stands above every layer
    }
    const std::optional<std::size_t> own = LayerOf(relative.begin()->string());
    if (!own) continue;  // reported by the test above
    std::ifstream file(entry.path());
    ++filesRead;
    std::string line;
    while (std::getline(file, line)) {
      const std::string folder = IncludedFolder(line);
      if (folder.empty() || !fs::is_directory(source / folder)) continue;
      const std::optional<std::size_t> included = LayerOf(folder);
      EXPECT_TRUE(included && *included <= *own)
          << "src/" << relative.string() << " includes a higher layer: " << line;
    }
  }
  EXPECT_GT(filesRead, 100);
}

// How an include line is read, and the order the folders keep: the history
// below the exam, the state below the shell, the command line above the core.
TEST(IncludeLayers, IncludesAreReadByTheirFirstFolderAndTheCommandLineStandsOnTop) {
  EXPECT_EQ(IncludedFolder("#include \"exam/question_draw.h\""), "exam");
  EXPECT_EQ(IncludedFolder("#include \"csv.h\""), "");
  EXPECT_EQ(IncludedFolder("#include <CLI/CLI.hpp>"), "");
  EXPECT_LT(*LayerOf("console"), *LayerOf("files"));
  EXPECT_LT(*LayerOf("history"), *LayerOf("exam"));
  EXPECT_LT(*LayerOf("state"), *LayerOf("shell"));
  EXPECT_LT(*LayerOf("shell"), *LayerOf("start"));
  for (const char* core : {"console", "terminal", "files", "print_service", "documents", "history",
                           "state", "shell", "start", "lists", "print_screens", "exam", "results"}) {
    EXPECT_LT(*LayerOf(core), *LayerOf("cli")) << core;
    EXPECT_LT(*LayerOf(core), *LayerOf("import")) << core;
    EXPECT_LT(*LayerOf(core), *LayerOf("progress")) << core;
  }
}

}  // namespace
