// Which folders of src/ may include which, read from the sources
// themselves: a new include that runs against the layers or the rooms'
// order fails here with the file and the line. The layers order the top
// folders; each further rule is one row of kRules, and a folder rule covers
// its subfolders ("cli" covers cli/app and cli/commands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lexi {
namespace {

namespace fs = std::filesystem;

// One #include of a source file.
struct Include {
  std::string file;    // relative to src/: "cli/app/command.cpp"
  std::string folder;  // the file's folder: "cli/app" ("" for main.cpp)
  int line = 0;
  std::string target;  // "shell/program.h", or "<CLI/CLI.hpp>" for a system header
};

// Whether `path` is `folder` or lies under it ("" is no folder: main.cpp).
bool Under(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder + "/");
}

bool UnderAny(const std::string& path, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(),
                     [&](const std::string& folder) { return Under(path, folder); });
}

// What an #include line names: "x/y.h" as x/y.h, <a/b> as <a/b>; nothing
// for any other line.
std::string IncludeTarget(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, 8, "#include") != 0) return {};
  const std::size_t open = line.find_first_of("\"<", start + 8);
  if (open == std::string::npos) return {};
  const char close = line[open] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, open + 1);
  if (end == std::string::npos) return {};
  if (close == '"') return line.substr(open + 1, end - open - 1);
  return line.substr(open, end - open + 1);
}

fs::path SourceFolder() {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  return fs::path(source != nullptr ? source : ".") / "src";
}

std::vector<Include> SourceIncludes() {
  const fs::path src = SourceFolder();
  std::vector<Include> includes;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string file = entry.path().lexically_relative(src).generic_string();
    const std::string folder = entry.path().parent_path().lexically_relative(src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::string target = IncludeTarget(text);
      if (!target.empty()) includes.push_back({file, folder == "." ? "" : folder, line, target});
    }
  }
  return includes;
}

// The folders of src/ stand in layers, lowest first: a file includes files
// of its own layer and of the layers below it, never of one above. Folders
// of one layer may include each other. A new folder must be given its layer
// here (and in ARCHITECTURE.md).
const std::vector<std::vector<std::string>> kLayers = {
    {"console"},                                             // grid, keys, CP437, error numbers
    {"terminal", "files", "print_service", "documents"},     // the services and the documents
    {"history"},                                             // the answer history
    {"state"},                                               // the Program's state
    {"shell"},                                               // Program, run loop, trap, screen kit
    {"start", "lists", "print_screens", "exam", "results"},  // the screens
    {"import", "workbooks", "decks", "progress", "cli"},     // the command line
};

std::optional<std::size_t> LayerOf(const std::string& folder) {
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
    for (const std::string& name : kLayers[layer]) {
      if (name == folder) return layer;
    }
  }
  return std::nullopt;
}

// The top folder of src/ a path lies in ("exam/question_draw.h": exam),
// empty for main.cpp, a file without a folder or a system header.
std::string TopFolder(const std::string& path) {
  if (path.starts_with("<")) return {};
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Files in any folder but `allowed` (and its subfolders) may not include
// what lies under `forbidden`: folders of src/, or the start of a system
// header's name ("<CLI/").
struct Rule {
  const char* why;
  std::vector<std::string> allowed;
  std::vector<std::string> forbidden;
};

// The command line's rooms: its plumbing, commands and documents (cli/), the
// import pipeline (import/) and the study progress it reports (progress/).
const std::vector<std::string> kCommandLine = {"cli", "import", "workbooks", "decks", "progress"};

const Rule kRules[] = {
    {"the full-screen program never depends on the command line", kCommandLine, kCommandLine},
    {"the commands sit above the rooms they use", {"cli/app", "cli/commands"}, {"cli/commands"}},
    {"only the command line parses arguments (CLI11)", {"cli"}, {"<CLI/"}},
    {"only the import pipeline reads CSV through libcsv", {"import"}, {"<csv.h>"}},
};

bool Names(const Include& include, const std::string& forbidden) {
  return forbidden.starts_with("<") ? include.target.starts_with(forbidden)
                                    : Under(include.target, forbidden);
}

bool Breaks(const Rule& rule, const Include& include) {
  if (UnderAny(include.folder, rule.allowed)) return false;
  return std::any_of(rule.forbidden.begin(), rule.forbidden.end(),
                     [&](const std::string& forbidden) { return Names(include, forbidden); });
}

// The rules catch what they are there for.
TEST(IncludeRules, AnIncludeAgainstTheOrderIsCaught) {
  const Include shellIncludesCli{"shell/run_loop.cpp", "shell", 3, "cli/app/command.h"};
  const Include mainIncludesImport{"main.cpp", "", 3, "import/list_text.h"};
  const Include importIncludesCommand{"import/x.cpp", "import", 3, "cli/commands/export_command.h"};
  const Include coreIncludesParser{"lists/x.cpp", "lists", 3, "<CLI/CLI.hpp>"};
  EXPECT_TRUE(Breaks(kRules[0], shellIncludesCli));
  EXPECT_TRUE(Breaks(kRules[0], mainIncludesImport));
  EXPECT_TRUE(Breaks(kRules[1], importIncludesCommand));
  EXPECT_TRUE(Breaks(kRules[2], coreIncludesParser));
  const Include commandIncludesImport{"cli/commands/x.cpp", "cli/commands", 3,
                                      "import/list_text.h"};
  const Include cliishName{"shell/x.cpp", "shell", 3, "client/x.h"};
  EXPECT_FALSE(Breaks(kRules[0], commandIncludesImport));
  EXPECT_FALSE(Breaks(kRules[0], cliishName));
  EXPECT_FALSE(Breaks(kRules[1], commandIncludesImport));
}

TEST(IncludeRules, NoIncludeRunsAgainstTheRoomsOrder) {
  const std::vector<Include> includes = SourceIncludes();
  // The sources were found: main.cpp and the command line's entry among them.
  ASSERT_TRUE(std::any_of(includes.begin(), includes.end(),
                          [](const Include& i) { return i.file == "main.cpp"; }));
  ASSERT_TRUE(std::any_of(includes.begin(), includes.end(),
                          [](const Include& i) { return i.file == "cli/app/commands_main.cpp"; }));
  for (const Include& include : includes) {
    for (const Rule& rule : kRules) {
      EXPECT_FALSE(Breaks(rule, include)) << "src/" << include.file << ":" << include.line
                                          << " includes " << include.target << ": " << rule.why;
    }
  }
}

TEST(IncludeLayers, EveryFolderOfTheSourcesHasALayer) {
  const fs::path src = SourceFolder();
  ASSERT_TRUE(fs::is_directory(src)) << src;
  for (const fs::directory_entry& entry : fs::directory_iterator(src)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(LayerOf(entry.path().filename().string()).has_value())
        << "src/" << entry.path().filename().string() << " has no layer";
  }
}

TEST(IncludeLayers, NoIncludeRunsUpward) {
  const fs::path src = SourceFolder();
  const std::vector<Include> includes = SourceIncludes();
  EXPECT_GT(includes.size(), 500u);
  for (const Include& include : includes) {
    const std::optional<std::size_t> own = LayerOf(TopFolder(include.file));
    if (!own)
      continue;  // main.cpp stands above every layer; a folder without one is reported above
    const std::string folder = TopFolder(include.target);
    if (folder.empty() || !fs::is_directory(src / folder)) continue;
    const std::optional<std::size_t> included = LayerOf(folder);
    EXPECT_TRUE(included && *included <= *own) << "src/" << include.file << ":" << include.line
                                               << " includes a higher layer: " << include.target;
  }
}

// How an include is read, and the order the folders keep: the history below
// the exam, the state below the shell, the command line above the core.
TEST(IncludeLayers, IncludesAreReadByTheirFirstFolderAndTheCommandLineStandsOnTop) {
  EXPECT_EQ(TopFolder(IncludeTarget("#include \"exam/question_draw.h\"")), "exam");
  EXPECT_EQ(TopFolder(IncludeTarget("#include \"csv.h\"")), "");
  EXPECT_EQ(TopFolder(IncludeTarget("#include <CLI/CLI.hpp>")), "");
  EXPECT_LT(*LayerOf("console"), *LayerOf("files"));
  EXPECT_LT(*LayerOf("history"), *LayerOf("exam"));
  EXPECT_LT(*LayerOf("state"), *LayerOf("shell"));
  EXPECT_LT(*LayerOf("shell"), *LayerOf("start"));
  for (const char* core :
       {"console", "terminal", "files", "print_service", "documents", "history", "state", "shell",
        "start", "lists", "print_screens", "exam", "results"}) {
    EXPECT_LT(*LayerOf(core), *LayerOf("cli")) << core;
    EXPECT_LT(*LayerOf(core), *LayerOf("import")) << core;
    EXPECT_LT(*LayerOf(core), *LayerOf("progress")) << core;
  }
}

}  // namespace
}  // namespace lexi
