#include "shell/start_arguments.h"

#include <string_view>

namespace lexi {
namespace {

// The folder that argv[at] (and, as its value, argv[at + 1]) names; `at`
// is moved past what was read. Nothing when it names none.
std::optional<std::string> FolderOption(int argc, const char* const argv[], int& at) {
  const std::string_view argument = argv[at];
  std::string_view value;
  if (argument == "-C" || argument == "--directory") {
    if (at + 1 >= argc) return std::nullopt;
    value = argv[++at];
  } else if (argument.starts_with("--directory=")) {
    value = argument.substr(12);
  } else if (argument.starts_with("-C")) {
    value = argument.substr(2);
  } else {
    return std::nullopt;
  }
  ++at;
  if (value.empty() || value.front() == '-') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::string> FolderOnlyArguments(int argc, const char* const argv[]) {
  std::optional<std::string> folder;
  for (int at = 1; at < argc;) {
    folder = FolderOption(argc, argv, at);
    if (!folder) return std::nullopt;
  }
  return folder;
}

}  // namespace lexi
