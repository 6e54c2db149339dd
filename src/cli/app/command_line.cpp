#include "cli/app/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>
#include <ostream>

#include "cli/app/command.h"
#include "cli/app/empty_values.h"
#include "shell/commands_program.h"
#include "cli/commands/export_command.h"
#include "cli/commands/import_command.h"
#include "cli/app/list_reading.h"
#include "cli/app/help_format.h"
#include "cli/commands/lists_command.h"
#include "cli/commands/progress_command.h"
#include "cli/commands/review_command.h"
#include "cli/app/translation.h"
#include "cli/app/usage_errors.h"
#include "cli/commands/print_command.h"
#include "cli/commands/quiz_command.h"
#include "console/errors.h"
#include "documents/program_apart.h"
#include "files/files.h"
#include "files/folder_calls.h"

namespace lexi::cli {

namespace {

#ifndef LEXI_EXAMPLESDIR
#define LEXI_EXAMPLESDIR "/usr/local/share/lexivanta/examples"
#endif

// Where the sample lists are: beside the installed program, else where it
// was built to install them.
std::string ExamplesFolder() {
  const std::string installed = InstalledFolder("share/lexivanta/examples");
  return installed.empty() ? LEXI_EXAMPLESDIR : installed;
}

// The examples of the paper's options, after the others.
std::string PaperExamples() {
  return Tr(
      "  lexivanta quiz 12 --key=end --to=hoja.pdf        # key after the sheet\n"
      "  lexivanta quiz 12 --language=es                  # headings in Spanish");
}

// Where the files a command is given are found.
std::string PathRule() {
  return Tr(
      "Every FILE and DIR given to a command (import's FILE, --to, --all, --class) is "
      "found from where the command was started, not in -C's folder:\n"
      "  lexivanta -C ~/ingles print 3 --to=lista.pdf  # writes ./lista.pdf");
}

// What the program's help says after its options.
std::string Footer() {
  const std::string examples = ExamplesFolder();
  return Format(Tr("With no command, the full-screen program starts (in DIR with -C).\n"
                   "\n"
                   "N is a list number as typed at the program's list-number prompt: 12 is "
                   "esl12.DAT, 012 is esl012.DAT. FILE is a spreadsheet's or flashcard "
                   "program's text (one pair a line, in UTF-8, UTF-16, Windows-1252 or Mac "
                   "Roman), a workbook (.xlsx, .ods, .xls) or a flashcard package (.apkg); "
                   "English first (--columns chooses others). A comma, semicolon or tab "
                   "between the texts is found from the first lines (--separator says "
                   "otherwise). A first line naming the two columns (English,Spanish or "
                   "Inglés,Español, front/back, word/translation, term/definition, "
                   "question/answer) is left out, and one naming the languages in the other "
                   "order (Español;Inglés) says which column is which (--header and "
                   "--no-header decide).\n"
                   "\n"
                   "Sample lists are in %s; to start with them, copy them into your lists' "
                   "folder:\n"
                   "  cp %s/esl*.DAT .\n"
                   "\n"
                   "Examples:\n"
                   "  lexivanta -C ~/ingles lists\n"
                   "  lexivanta import 12 vocabulario.csv --split=20   # lessons of 20 pairs\n"
                   "  lexivanta export --all copias --format=excel     # every list for Excel\n"
                   "  lexivanta quiz 12 14 --pairs=20 --to=hoja.pdf    # a worksheet with its key\n"
                   "  lexivanta review                                 # the pairs that are due"),
                examples.c_str(), examples.c_str()) +
         "\n" + PaperExamples() + "\n\n" + PathRule();
}

// A command of the command line by its name, and what defines it.
struct NamedCommand {
  std::string_view name;
  CommandDefinition (*define)(CLI::App& app);
};

// Every command, in the order the help lists them.
constexpr NamedCommand kCommands[] = {
    {"lists", DefineListsCommand},       {"export", DefineExportCommand},
    {"import", DefineImportCommand},     {"review", DefineReviewCommand},
    {"progress", DefineProgressCommand}, {"print", DefinePrintCommand},
    {"quiz", DefineQuizCommand},
};

// The program's options and the commands given, each defined by its own
// file. The help's footer only when every command is there: the help is
// then what may be shown.
std::vector<CommandDefinition> DefineCommandLine(CLI::App& app, std::string& folder,
                                                 std::span<const NamedCommand> chosen) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("-h,--help", Tr("display this help and exit"));
  app.set_version_flag("--version", VersionText(), Tr("output version information and exit"));
  app.add_option("-C,--directory", folder,
                 Tr("work on the lists (and PRINTER.DTA) in DIR; a FILE or DIR given to a "
                    "command is still found from where the command was started"))
      ->type_name("DIR")
      ->take_last();
  app.require_subcommand(0, 1);
  app.fallthrough();
  std::vector<CommandDefinition> commands;
  for (const NamedCommand& command : chosen) {
    commands.push_back(command.define(app));
    assert(commands.back().command->get_name() == command.name);
  }
  if (chosen.size() == std::size(kCommands))
    app.footer(Footer());  // after the commands, which would inherit it
  return commands;
}

// The command to define alone: the only one whose name is among the
// arguments, when exactly one argument names a command. Parsing with only
// that command then takes the arguments exactly as with all of them, since
// no other command's name can be met.
std::optional<NamedCommand> SoleCommandNamed(int argc, const char* const argv[]) {
  std::optional<NamedCommand> found;
  int namings = 0;
  for (int i = 1; i < argc; ++i) {
    for (const NamedCommand& command : kCommands) {
      if (command.name != argv[i]) continue;
      found = command;
      ++namings;
    }
  }
  return namings == 1 ? found : std::nullopt;
}

// Why the folder cannot hold the lists, if it cannot.
std::optional<std::string> FolderProblem(const std::string& folder) {
  if (const int error = folder_calls::FolderAccessError(folder)) return std::strerror(error);
  return std::nullopt;
}

// Whether all that went to standard output got there (a full disk, a closed
// pipe); said on standard error when not.
bool WrittenOut(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  err << kProgramName << ": " << Tr("standard output: cannot be written") << '\n';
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
  CommandContext context{
      files, folder, in,
      out,   err,    [&](const FullScreenEntry& entry) { return fullScreen(folder, entry); }};
  int status = 0;
  try {
    status = RunCommand(commands, context);
  } catch (const CommandFailed& failure) {
    err << kProgramName << ": " << failure.what() << '\n';
    return 1;
  } catch (const ErrorRaised& failure) {
    err << kProgramName << ": " << FileErrorText(failure) << '\n';
    return 1;
  } catch (const documents::ProgramNotRun& failure) {
    err << kProgramName << ": " << ProgramNotRunText(failure) << '\n';
    return 1;
  } catch (const documents::ProgramEnded& failure) {
    err << kProgramName << ": " << ProgramEndedText(failure) << '\n';
    return 1;
  }
  return WrittenOut(out, err) ? status : 1;
}

// The command line parsed with the commands given; false when it is not a
// command line to run (help, version, a usage error): nothing is said.
bool ParsedQuietly(CLI::App& app, int argc, const char* const argv[]) {
  try {
    std::vector<std::string> arguments = ArgumentsForParser(app, argc, argv);
    app.parse(arguments);
  } catch (const CLI::Error&) {
    return false;
  }
  return true;
}

CLI::App MakeApp() {
  return CLI::App(Tr("Lexivanta, a vocabulary trainer for Spanish speakers who learn English."),
                  std::string(kProgramName));
}

// What runs once the arguments are parsed: the folder checked, then the
// full-screen program or the command.
int RunParsed(CLI::App& app, const std::vector<CommandDefinition>& commands,
              const std::string& requestedFolder, std::istream& in, std::ostream& out,
              std::ostream& err, const FullScreenStart& fullScreen) {
  const std::string folder =
      requestedFolder.empty() && app.count("-C") == 0 ? "." : requestedFolder;
  if (std::optional<std::string> problem = FolderProblem(folder)) {
    err << kProgramName << ": "
        << Format(Tr("cannot work in folder '%s': %s"), folder.c_str(), problem->c_str()) << '\n';
    return 1;
  }
  if (app.get_subcommands().empty()) return fullScreen(folder, FullScreenEntry());
  return RunCommandInFolder(commands, folder, in, out, err, fullScreen);
}

}  // namespace

int RunCommandLine(int argc, const char* const argv[], std::istream& in, std::ostream& out,
                   std::ostream& err, const FullScreenStart& fullScreen) {
  // A command that runs needs only its own definition; the others cost a
  // start-up each. Anything else (help, version, a usage error) is parsed
  // again with every command, which is what it shows or names.
  if (const std::optional<NamedCommand> sole = SoleCommandNamed(argc, argv)) {
    CLI::App app = MakeApp();
    std::string requestedFolder;
    const std::vector<CommandDefinition> commands =
        DefineCommandLine(app, requestedFolder, std::span(&*sole, 1));
    if (ParsedQuietly(app, argc, argv))
      return RunParsed(app, commands, requestedFolder, in, out, err, fullScreen);
  }
  CLI::App app = MakeApp();
  std::string requestedFolder;
  const std::vector<CommandDefinition> commands =
      DefineCommandLine(app, requestedFolder, kCommands);
  try {
    std::vector<std::string> arguments = ArgumentsForParser(app, argc, argv);
    app.parse(arguments);
  } catch (const CLI::Success& done) {  // --help, --version
    app.exit(done, out, err);
    return WrittenOut(out, err) ? 0 : 1;
  } catch (const CLI::ParseError& failure) {
    err << kProgramName << ": " << UsageErrorText(app, failure) << '\n' << TryHelpLine() << '\n';
    return 2;
  }
  return RunParsed(app, commands, requestedFolder, in, out, err, fullScreen);
}

}  // namespace lexi::cli
