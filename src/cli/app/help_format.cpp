/*
 * Lays out the help from what the CLI11 objects hold: names, descriptions, groups and footers. The
 * page for the program or for a command is chosen by whether the app has a parent; options, footer
 * and the bug address follow. Commands, arguments and options become HelpEntry rows, which Table
 * aligns and wraps. Widths are counted in characters, not bytes, so translated text with accents
 * stays aligned.
 */
#include "cli/app/help_format.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "cli/app/command.h"
#include "cli/app/placeholders.h"
#include "cli/app/translation.h"
#include "console/utf8.h"
#include "shell/version.h"

namespace lexi::cli {

namespace {

constexpr std::size_t kLineWidth = 79;
// Descriptions start in this column at the latest; a longer name puts its
// description on the next line.
constexpr std::size_t kWidestName = 26;

// Columns a UTF-8 text takes (every character one column).
std::size_t Width(std::string_view text) { return utf8::CharacterCount(text); }

// One line of text broken into lines of at most kLineWidth columns, every
// line but the first indented by `indent` blanks.
std::string WrappedLine(std::string_view line, std::size_t indent, std::size_t firstColumn) {
  std::string out;
  std::size_t column = firstColumn;
  bool lineStart = true;
  std::size_t start = 0;
  while (start < line.size()) {
    // For the last word find gives npos; the minimum turns that into the end of the line, and
    // `start` then passes the size and ends the loop.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view word = line.substr(start, end - start);
    start = end + 1;
    // Blanks in a row give empty words; skipping them leaves a single blank between words.
    if (word.empty()) continue;
    // The 1 is the blank before the word: at column 70 a word of 8 ends at 79 and stays, one of 9
    // moves down. A word that already starts a line is never moved or split, so one wider than the
    // line runs over.
    if (!lineStart && column + 1 + Width(word) > kLineWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += Width(word);
    lineStart = false;
  }
  return out;
}

// `text` with each of its lines wrapped, except those that start with a
// blank (examples, commands to type), which are kept as they are.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t firstColumn) {
  std::string out;
  std::size_t start = 0;
  // The `<=` lets a text that ends in a line break give its last, empty line: "a\n" comes out as
  // "a\n" and not "a".
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    // An empty line gets no indent, so that no blanks trail on it.
    if (start > 0) out += '\n' + std::string(line.empty() ? 0 : indent, ' ');
    const bool kept = !line.empty() && line.front() == ' ';
    out += kept ? std::string(line) : WrappedLine(line, indent, start > 0 ? indent : firstColumn);
    start = end + 1;
  }
  return out;
}

struct HelpEntry {
  std::string name;
  std::string description;
};

// Entries as two columns: "  NAME  description".
std::string Table(const std::vector<HelpEntry>& entries) {
  std::size_t widest = 0;
  for (const HelpEntry& entry : entries) {
    // A name too wide for the column does not count here, or a single long option would push every
    // description to the right.
    if (Width(entry.name) <= kWidestName) widest = std::max(widest, Width(entry.name));
  }
  // Two blanks before the name and at least two after it: a widest name of 10 puts descriptions
  // after 14 columns, and kWidestName limits that to 30.
  const std::size_t column = 2 + widest + 2;
  std::string out;
  for (const HelpEntry& entry : entries) {
    out += "  " + entry.name;
    const std::size_t used = 2 + Width(entry.name);
    if (entry.description.empty()) {
      out += '\n';
      continue;
    }
    // True only for a name wider than `widest`, that is, one left out above. With a column of 14,
    // a name of 30 takes 32 and its description starts on the next line.
    if (used + 2 > column) {
      out += '\n' + std::string(column, ' ');
    } else {
      out += std::string(column - used, ' ');
    }
    out += Wrapped(entry.description, column, column) + '\n';
  }
  return out;
}

// An empty group is CLI11's way to hide an option from the help.
bool Shown(const CLI::Option* option) { return !option->get_group().empty(); }

// A flag has a type size of 0.
bool TakesValue(const CLI::Option* option) { return option->get_type_size_max() > 0; }

// "-C, --directory=DIR", "    --replace", "    --split[=SIZE]" (the value's
// name in the user's language).
std::string OptionName(const CLI::Option* option) {
  std::vector<std::string> names;
  for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  // Four blanks stand where "-C, " would, so the long names line up.
  std::string text = option->get_snames().empty() ? "    " : "";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
  const std::string type = ShownValueName(*option);
  if (TakesValue(option) && !type.empty()) {
    // A minimum of 0 means that the option may stand without its value, hence the brackets. An
    // option with only a short name takes no "=": "-C DIR".
    const bool optional = option->get_expected_min() == 0;
    if (option->get_lnames().empty()) {
      text += optional ? "[" + type + "]" : " " + type;
    } else {
      text += optional ? "[=" + type + "]" : "=" + type;
    }
  }
  return text;
}

// "N", "[FILE]", "FILE..." (the name in the user's language).
std::string ArgumentName(const CLI::Option* argument) {
  std::string name = ShownName(*argument);
  if (argument->get_expected_max() > 1) name += "...";
  // The dots go inside the brackets: an optional argument that can be repeated reads "[FILE...]".
  return argument->get_required() ? name : "[" + name + "]";
}

std::vector<const CLI::Option*> Arguments(const CLI::App& app) {
  return app.get_options(
      [](const CLI::Option* option) { return option->get_positional() && Shown(option); });
}

std::vector<const CLI::Option*> NamedOptions(const CLI::App& app) {
  return app.get_options(
      [](const CLI::Option* option) { return !option->get_positional() && Shown(option); });
}

// The command's name with its arguments: "import N FILE".
std::string CommandSynopsis(const CLI::App& command) {
  std::string text = command.get_name();
  for (const CLI::Option* argument : Arguments(command)) text += " " + ArgumentName(argument);
  return text;
}

std::vector<const CLI::App*> Commands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
}

// "lexivanta [-C DIR]": the program with the options that come before a command.
std::string ProgramPart(const CLI::App& program) {
  std::string text = program.get_name();
  for (const CLI::Option* option : NamedOptions(program)) {
    if (option == program.get_help_ptr() || option == program.get_version_ptr()) continue;
    // Flags and options with only a long name stay out of the synopsis; the program's own page has
    // them in its options table.
    if (option->get_snames().empty() || !TakesValue(option)) continue;
    text += " [-" + option->get_snames().front() + " " + ShownValueName(*option) + "]";
  }
  return text;
}

// A command's usage line starts with the program's name and options, which only the topmost app
// holds. For the program itself the loop does not run.
const CLI::App& Program(const CLI::App& app) {
  const CLI::App* program = &app;
  while (program->get_parent() != nullptr) program = program->get_parent();
  return *program;
}

// Each section ends with an empty line, so sections can simply be joined. One without entries
// writes nothing, not even its heading.
std::string ProgramHelp(const CLI::App& program) {
  std::string out = Format(Tr("Usage: %s [COMMAND [ARGS]]"), ProgramPart(program).c_str()) + '\n';
  out += Wrapped(program.get_description(), 0, 0) + "\n\n";
  std::vector<HelpEntry> commands;
  for (const CLI::App* command : Commands(program)) {
    commands.push_back({CommandSynopsis(*command), command->get_description()});
  }
  if (!commands.empty()) out += std::string(Tr("Commands:")) + '\n' + Table(commands) + '\n';
  return out;
}

std::string CommandHelp(const CLI::App& command) {
  std::string usage = ProgramPart(Program(command)) + " " + command.get_name();
  if (!NamedOptions(command).empty()) usage += " " + std::string(Tr("[OPTION]..."));
  for (const CLI::Option* argument : Arguments(command)) usage += " " + ArgumentName(argument);
  std::string out = Format(Tr("Usage: %s"), usage.c_str()) + '\n';
  out += Wrapped(command.get_description(), 0, 0) + "\n\n";
  std::vector<HelpEntry> arguments;
  for (const CLI::Option* argument : Arguments(command)) {
    // The bare name, since the usage line above already shows brackets and dots.
    arguments.push_back({ShownName(*argument), argument->get_description()});
  }
  if (!arguments.empty()) out += std::string(Tr("Arguments:")) + '\n' + Table(arguments) + '\n';
  return out;
}

// The options, --help and --version last, as GNU programs list them.
std::string OptionsHelp(const CLI::App& app) {
  std::vector<const CLI::Option*> named = NamedOptions(app);
  // Stable, so the other options keep the order they were added in: --help, --to, --format becomes
  // --to, --format, --help. An app without one of the two has a null pointer there, which equals
  // no option.
  std::stable_partition(named.begin(), named.end(), [&app](const CLI::Option* option) {
    return option != app.get_help_ptr() && option != app.get_version_ptr();
  });
  std::vector<HelpEntry> options;
  for (const CLI::Option* option : named) {
    options.push_back({OptionName(option), option->get_description()});
  }
  if (options.empty()) return {};
  return std::string(Tr("Options:")) + '\n' + Table(options) + '\n';
}

}  // namespace

// The name and mode that the parser passes are not used; names come from the app itself and its
// parents.
std::string HelpFormatter::make_help(const CLI::App* app, std::string /*name*/,
                                     CLI::AppFormatMode /*mode*/) const {
  std::string out = app->get_parent() == nullptr ? ProgramHelp(*app) : CommandHelp(*app);
  out += OptionsHelp(*app);
  if (!app->get_footer().empty()) out += Wrapped(app->get_footer(), 0, 0) + "\n\n";
  out += Format(Tr("Report bugs to: <%s>"), kBugReportAddress) + '\n';
  return out;
}

std::string VersionText() {
  // Starts from a std::string so that each + joins text. The last line ends without a line break.
  return std::string(kProgramName) + " " + kVersionText + "\n" +
         Tr("Copyright (C) 2026 the Lexivanta authors.") + "\n" +
         Tr("License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.") +
         "\n" + Tr("This is free software: you are free to change and redistribute it.") + "\n" +
         Tr("There is NO WARRANTY, to the extent permitted by law.");
}

std::string TryHelpLine() {
  // The std::string supplies the null-terminated text that %s needs and lives until Format has
  // returned.
  return Format(Tr("Try '%s --help' for more information."), std::string(kProgramName).c_str());
}

}  // namespace lexi::cli
