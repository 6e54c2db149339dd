// Which folders of src/ may include which, read from the sources
// themselves: a new include that runs against the rooms' order fails here
// with the file and the line. Each rule is one row of kRules; a folder rule
// covers its subfolders ("cli" covers cli/app and cli/commands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

std::vector<Include> SourceIncludes() {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  const fs::path src = fs::path(source != nullptr ? source : ".") / "src";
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
const std::vector<std::string> kCommandLine = {"cli", "import", "progress"};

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
  const Include commandIncludesImport{"cli/commands/x.cpp", "cli/commands", 3, "import/list_text.h"};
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

}  // namespace
}  // namespace lexi
