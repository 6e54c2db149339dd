#pragma once
// Runs the command line in memory over a scratch folder: standard input,
// output and error are strings, and the full-screen program is recorded
// instead of started.

#include <map>
#include <string>
#include <vector>

#include "shell/full_screen.h"
#include "support/harness.h"

namespace lexi::testing {

// Every file of a folder (hidden ones too) and its bytes.
using FolderContents = std::map<std::string, std::string>;

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
  bool fullScreenStarted = false;
  std::string fullScreenFolder;
  // What the full-screen program was told to start with (empty: its title).
  FullScreenEntry fullScreenEntry;
};

class CliRig {
 public:
  // Arguments after the program name; "{dir}" in any of them stands for the
  // scratch folder's path. The command runs as if started in `startFolder`
  // (the scratch folder when empty), the current folder put back after.
  CliResult Run(const std::vector<std::string>& arguments, const std::string& input = "");
  // Runs `arguments` with "-C {dir}" in front.
  CliResult RunHere(std::vector<std::string> arguments, const std::string& input = "");

  void Put(const std::string& name, const std::string& bytes) const { folder.Put(name, bytes); }
  std::string Get(const std::string& name) const { return folder.Get(name); }
  FolderContents Contents() const;
  std::string Dir() const { return folder.path().string(); }

  ScratchFolder folder;
  std::string startFolder;
};

// What follows the one line of every command-line usage error.
inline const std::string kUsage = "\nTry 'lexivanta --help' for more information.\n";

// `text` with every "{dir}" replaced by `dir`.
std::string WithFolder(std::string text, const std::string& dir);

// CP437 text from UTF-8 (for list bytes written as readable literals).
std::string Cp(const std::string& utf8);

}  // namespace lexi::testing
