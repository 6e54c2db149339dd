// Which arguments start the full-screen program in a folder without the
// command line.
#include "shell/start_arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lexi {
namespace {

struct ArgumentsCase {
  std::vector<const char*> arguments;  // after the program's name
  std::optional<std::string> folder;
};

TEST(StartArguments, OnlyTheFolderStartsTheFullScreenProgram) {
  const ArgumentsCase cases[] = {
      {{"-C", "listas"}, "listas"},
      {{"-Clistas"}, "listas"},
      {{"--directory", "mis listas"}, "mis listas"},
      {{"--directory=/home/ana/inglés"}, "/home/ana/inglés"},
      {{"-C", "a", "--directory=b"}, "b"},   // the last one counts
      {{"-C", "a", "lists"}, std::nullopt},  // a command
      {{"lists"}, std::nullopt},
      {{"-C"}, std::nullopt},  // no folder: the command line says so
      {{"-C", ""}, std::nullopt},
      {{"--directory="}, std::nullopt},
      {{"-C", "--help"}, std::nullopt},
      {{"--help"}, std::nullopt},
      {{"--version"}, std::nullopt},
      {{"--dir=x"}, std::nullopt},
      {{"-c", "x"}, std::nullopt},
      {{"--", "-C", "x"}, std::nullopt},
  };
  for (const ArgumentsCase& c : cases) {
    std::vector<const char*> argv{"lexivanta"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" [") + argument + "]";
    SCOPED_TRACE(shown);
    EXPECT_EQ(FolderOnlyArguments(static_cast<int>(argv.size()), argv.data()), c.folder);
  }
}

}  // namespace
}  // namespace lexi
