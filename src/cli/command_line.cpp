/*
 * Takes the program from its arguments to an exit status. RunCommandLine defines the options and
 * commands, parses, checks that the folder can be used, and then either starts the full-screen
 * program or runs the command that was parsed. Commands get the folder, the streams and a way into
 * the full-screen program through one CommandContext, and report failure by throwing. A command
 * line that cannot be parsed ends with status 2; an unusable folder, a failed command or output
 * that cannot be written ends with 1.
 */
#include "cli/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>
#include <ostream>

#include "cli/command.h"
#include "cli/export_command.h"
#include "cli/import_command.h"
#include "cli/list_reading.h"
#include "cli/lists_command.h"
#include "cli/progress_command.h"
#include "cli/review_command.h"
#include "cli/print_command.h"
#include "cli/quiz_command.h"
#include "console/errors.h"
#include "files/files.h"
#include "shell/version.h"

namespace lexi::cli {

namespace {

constexpr std::string_view kUsage =
    "lexivanta [-C DIR] [lists | export N [--format=csv|tsv] | "
    "import N FILE|- [--format=csv|tsv] [--replace] | review [FIRST [LAST]] [--new=N] | "
    "progress [FIRST [LAST]] [--pairs] [--format=text|tsv] [--class DIR]]";

constexpr const char* kFooter = R"(With no command, the full-screen program starts.

N is a list number as typed at the program's list-number prompt: 12 is
esl12.DAT, 012 is esl012.DAT. FILE is UTF-8 text, one pair a line, English
first; .tsv and .txt are tab-separated, any other name CSV (standard input:
tab-separated when its first line holds a tab). A first line naming the two
columns (English,Spanish or Inglés,Español, front/back, word/translation,
term/definition, question/answer) is skipped.

Examples:
  lexivanta -C ~/ingles lists
  lexivanta import 12 vocabulario.csv     # a spreadsheet saved as CSV
  lexivanta export 12 --format=tsv > list12.tsv   # for a flashcard program)";

std::string OneLine(std::string text) {
  // Line ends become blanks before the trailing blanks are cut, so "a\nb\n" ends up as "a b".
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// CLI11's own words, on one line; arguments left over in the order given.
std::string ParseFailureText(const CLI::App& app, const CLI::ParseError& failure) {
  // Only leftover arguments get a text of their own; remaining(true) also gathers those left over
  // inside a subcommand.
  if (dynamic_cast<const CLI::ExtrasError*>(&failure) == nullptr) return OneLine(failure.what());
  std::string text = "not expected:";
  for (const std::string& argument : app.remaining(true)) text += " " + argument;
  return text;
}

// The program's options and every command, each defined by its own file.
std::vector<CommandDefinition> DefineCommandLine(CLI::App& app, std::string& folder) {
  app.set_version_flag("--version", std::string(kProgramName) + " " + kVersionText);
  // CLI11 keeps a reference to `folder` and fills it during parsing, so the string has to outlive
  // the parse. With -C given twice, the last one counts.
  app.add_option("-C,--directory", folder,
                 "work in DIR (the lists, PRINTER.DTA), as if started there")
      ->type_name("DIR")
      ->take_last();
  // None is allowed because a bare start means the full-screen program; the limit of one lets
  // RunCommand stop at the first parsed command.
  app.require_subcommand(0, 1);
  // Lets -C stand after the command name too. It has to be set before the commands are added, as a
  // CLI11 subcommand copies this setting from its parent when it is created.
  app.fallthrough();
  std::vector<CommandDefinition> commands;
  commands.push_back(DefineListsCommand(app));
  commands.push_back(DefineExportCommand(app));
  commands.push_back(DefineImportCommand(app));
  commands.push_back(DefineReviewCommand(app));
  commands.push_back(DefineProgressCommand(app));
  commands.push_back(DefinePrintCommand(app));
  commands.push_back(DefineQuizCommand(app));
  app.footer(kFooter);  // after the commands, which would inherit it
  return commands;
}

// Why the folder cannot hold the lists, if it cannot.
std::optional<std::string> FolderProblem(const std::string& folder) {
  // O_DIRECTORY makes a plain file fail here, with the system's own reason.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  // Search permission is needed to reach the files inside, which opening the folder for reading
  // does not prove.
  if (access(folder.c_str(), R_OK | X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

// Whether all that went to standard output got there (a full disk, a closed
// pipe); said on standard error when not.
bool WrittenOut(std::ostream& out, std::ostream& err) {
  // Buffered text may fail only when it is flushed, so the stream's state is looked at afterwards.
  out.flush();
  if (out) return true;
  err << kProgramName << ": standard output: cannot be written\n";
  return false;
}

int RunCommand(const std::vector<CommandDefinition>& commands, CommandContext& context) {
  for (const CommandDefinition& definition : commands) {
    if (definition.command->parsed()) return definition.run(context);
  }
  return 0;
}

int RunCommandInFolder(const std::vector<CommandDefinition>& commands, const std::string& folder,
                       std::istream& in, std::ostream& out, std::ostream& err,
                       const FullScreenStart& fullScreen) {
  WorkingFolder files(folder);
  // The context refers to `files`, and its callback captures `folder` and `fullScreen` by
  // reference, so it must not be kept beyond this call.
  CommandContext context{files, folder, in, out, err,
                         [&](const FullScreenEntry& entry) { return fullScreen(folder, entry); }};
  int status = 0;
  try {
    status = RunCommand(commands, context);
  } catch (const CommandFailed& failure) {
    err << kProgramName << ": " << failure.what() << '\n';
    return 1;
  } catch (const ErrorRaised& failure) {
    err << kProgramName << ": " << FileErrorText(failure) << '\n';
    return 1;
  }
  // A command's own status stands only if its output got out; otherwise 0 would hide a cut-off
  // result.
  return WrittenOut(out, err) ? status : 1;
}

}  // namespace

int RunCommandLine(int argc, const char* const argv[], std::istream& in, std::ostream& out,
                   std::ostream& err, const FullScreenStart& fullScreen) {
  CLI::App app("Lexivanta, a vocabulary trainer for Spanish speakers who learn English.",
               std::string(kProgramName));
  std::string requestedFolder;
  const std::vector<CommandDefinition> commands = DefineCommandLine(app, requestedFolder);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {  // --help, --version
    // CLI::Success derives from ParseError, so this handler has to come before the general one.
    app.exit(done, out, err);
    return WrittenOut(out, err) ? 0 : 1;
  } catch (const CLI::ParseError& failure) {
    err << kProgramName << ": " << ParseFailureText(app, failure) << "; usage: " << kUsage << '\n';
    return 2;
  }
  const std::string folder =
      requestedFolder.empty() && app.count("-C") == 0 ? "." : requestedFolder;
  if (std::optional<std::string> problem = FolderProblem(folder)) {
    err << kProgramName << ": cannot work in folder '" << folder << "': " << *problem << '\n';
    return 1;
  }
  if (app.get_subcommands().empty()) return fullScreen(folder, FullScreenEntry());
  return RunCommandInFolder(commands, folder, in, out, err, fullScreen);
}

}  // namespace lexi::cli
