#include "cli/app/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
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
  return Tr("  lexivanta quiz 12 --key=end --to=hoja.pdf        # key after the sheet\n"
            "  lexivanta quiz 12 --language=es                  # headings in Spanish");
}

// Where the files a command is given are found.
std::string PathRule() {
  return Tr("Every FILE and DIR given to a command (import's FILE, --to, --all, --class) is "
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

// The program's options and every command, each defined by its own file.
std::vector<CommandDefinition> DefineCommandLine(CLI::App& app, std::string& folder) {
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
  commands.push_back(DefineListsCommand(app));
  commands.push_back(DefineExportCommand(app));
  commands.push_back(DefineImportCommand(app));
  commands.push_back(DefineReviewCommand(app));
  commands.push_back(DefineProgressCommand(app));
  commands.push_back(DefinePrintCommand(app));
  commands.push_back(DefineQuizCommand(app));
  app.footer(Footer());  // after the commands, which would inherit it
  return commands;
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
  }
  return WrittenOut(out, err) ? status : 1;
}

}  // namespace

int RunCommandLine(int argc, const char* const argv[], std::istream& in, std::ostream& out,
                   std::ostream& err, const FullScreenStart& fullScreen) {
  CLI::App app(Tr("Lexivanta, a vocabulary trainer for Spanish speakers who learn English."),
               std::string(kProgramName));
  std::string requestedFolder;
  const std::vector<CommandDefinition> commands = DefineCommandLine(app, requestedFolder);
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

}  // namespace lexi::cli
