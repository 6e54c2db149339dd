// The command line over arbitrary arguments: the input split at NUL bytes
// is the argument list (at most 12), run in the scratch folder with empty
// standard input. Arguments that could name another folder (-C, --directory,
// a path with '/') are left out, so nothing outside the scratch folder is
// read or written.
//
// Checked: the status is 0, 1 or 2; a usage error (2) is one line saying
// what is wrong, starting with the program's name, and the pointer to
// --help, whatever bytes the arguments hold; a failure (1) says something;
// help ends with where to report bugs.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/app/command_line.h"
#include "fuzz_support.h"

namespace {

constexpr std::size_t kMostArguments = 12;
constexpr std::string_view kTryHelp = "Try 'lexivanta --help' for more information.\n";

bool NamesAFolder(std::string_view argument) {
  if (argument.find('/') != std::string_view::npos) return true;
  if (argument.substr(0, 3) == "--d") return true;
  // A cluster of short options may hold -C and its folder ("-hCx").
  return argument.size() > 1 && argument[0] == '-' && argument[1] != '-' &&
         argument.find('C') != std::string_view::npos;
}

std::vector<std::string> Arguments(std::string_view input) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= input.size() && arguments.size() < kMostArguments) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    const std::string_view argument = input.substr(start, end - start);
    if (!NamesAFolder(argument)) arguments.emplace_back(argument);
    start = end + 1;
  }
  return arguments;
}

bool EveryLineNamesTheProgram(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    if (text.compare(start, 11, "lexivanta: ") != 0 && text.compare(start, 4, "Try ") != 0) {
      return false;
    }
    start = text.find('\n', start);
    if (start == std::string::npos) return false;  // every line ends
    ++start;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::vector<std::string> given = Arguments(fuzz::Bytes(data, size));
  const std::string folder = fuzz::ScratchFolderPath();
  std::vector<const char*> argv = {"lexivanta", "-C", folder.c_str()};
  for (const std::string& argument : given) argv.push_back(argument.c_str());
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err,
                          [](const std::string&, const FullScreenEntry&) { return 0; });
  FUZZ_REQUIRE(status == 0 || status == 1 || status == 2);
  const std::string errors = err.str();
  if (status == 2) {
    FUZZ_REQUIRE(EveryLineNamesTheProgram(errors));
    FUZZ_REQUIRE(errors.size() > kTryHelp.size());
    const std::string first = errors.substr(0, errors.size() - kTryHelp.size());
    FUZZ_REQUIRE(errors.substr(first.size()) == kTryHelp);
    FUZZ_REQUIRE(first.find('\n') == first.size() - 1);
  }
  if (status == 1) FUZZ_REQUIRE(!errors.empty());
  const std::string help = out.str();
  if (status == 0 && help.rfind("Usage: ", 0) == 0) {
    FUZZ_REQUIRE(help.find("\nReport bugs to: <") != std::string::npos);
  }
  return 0;
}
