/*
 * Runs the command line inside the test process. Run fills in the scratch folder's path, changes
 * the current folder for the length of the call and collects the status, both outputs and any
 * request for the full-screen program in a CliResult. RunHere goes through Run with the folder
 * option in front, and Contents reads back what a command left on disk.
 */
#include "support/cli_rig.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/app/command_line.h"
#include "console/cp437.h"

namespace lexi::testing {

std::string WithFolder(std::string text, const std::string& dir) {
  const std::string mark = "{dir}";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
    text.replace(at, mark.size(), dir);
  }
  return text;
}

namespace {

// The current folder changed for a scope.
class StartedIn {
 public:
  // The old folder is saved before the change. The current folder belongs to the whole process, so
  // two of these must not overlap on different threads.
  explicit StartedIn(const std::filesystem::path& folder)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~StartedIn() { std::filesystem::current_path(saved_); }
  // A copy would put the folder back a second time, at the wrong moment.
  StartedIn(const StartedIn&) = delete;
  StartedIn& operator=(const StartedIn&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace

CliResult CliRig::Run(const std::vector<std::string>& arguments, const std::string& input) {
  std::vector<std::string> words{"lexivanta"};
  for (const std::string& argument : arguments) words.push_back(WithFolder(argument, Dir()));
  // The pointers lead into words, so they are taken only once it is complete; growing it later
  // could move the strings.
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  // Ends argv as main's would be. The count passed below comes from words and leaves it out.
  argv.push_back(nullptr);

  // Lives until Run returns, so the old folder comes back even if the command throws.
  const StartedIn started(startFolder.empty() ? Dir() : startFolder);
  CliResult result;
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  result.status = cli::RunCommandLine(static_cast<int>(words.size()), argv.data(), in, out, err,
                                      [&](const std::string& folder, const FullScreenEntry& entry) {
                                        // Stands in for the full-screen program: notes the call
                                        // and reports status 0.
                                        result.fullScreenStarted = true;
                                        result.fullScreenFolder = folder;
                                        result.fullScreenEntry = entry;
                                        return 0;
                                      });
  result.out = out.str();
  result.err = err.str();
  return result;
}

CliResult CliRig::RunHere(std::vector<std::string> arguments, const std::string& input) {
  // Run replaces the mark, so the path is filled in at one place only.
  arguments.insert(arguments.begin(), {"-C", "{dir}"});
  return Run(arguments, input);
}

FolderContents CliRig::Contents() const {
  FolderContents contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // Binary mode keeps line ends and 0x1A bytes as they are on disk.
    std::ifstream in(entry.path(), std::ios::binary);
    contents[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return contents;
}

std::string Cp(const std::string& utf8) { return Utf8ToCp437(utf8); }

}  // namespace lexi::testing
