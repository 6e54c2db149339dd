#include "cli/app/empty_values.h"

#include <algorithm>
#include <string_view>

namespace lexi::cli {

namespace {

// The option `name` ("--title", "-C") of `command` or, since the program's
// own options are taken after a command too, of the program.
const CLI::Option* OptionOf(const CLI::App& app, const CLI::App& command, const std::string& name) {
  if (const CLI::Option* option = command.get_option_no_throw(name)) return option;
  return &command == &app ? nullptr : app.get_option_no_throw(name);
}

bool TakesAValue(const CLI::Option* option) {
  return option != nullptr && option->get_items_expected_max() != 0;
}

// The command `argument` names, when it names one of the program's.
const CLI::App* CommandNamed(const CLI::App& app, const std::string& argument) {
  const std::vector<const CLI::App*> commands =
      app.get_subcommands([&argument](const CLI::App* command) {
        return !command->get_name().empty() && command->check_name(argument);
      });
  return commands.empty() ? nullptr : commands.front();
}

}  // namespace

std::vector<std::string> ArgumentsForParser(const CLI::App& app, int argc,
                                            const char* const argv[]) {
  std::vector<std::string> arguments;
  const CLI::App* command = &app;
  bool positionalsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (positionalsOnly) {
      arguments.push_back(argument);
      continue;
    }
    if (argument == "--") {
      positionalsOnly = true;
    } else if (argument.size() > 3 && argument.starts_with("--") && argument.back() == '=' &&
               argument.find('=') == argument.size() - 1) {
      const std::string name = argument.substr(0, argument.size() - 1);
      if (TakesAValue(OptionOf(app, *command, name))) {
        arguments.push_back(name);
        arguments.emplace_back();
        continue;
      }
    } else if (argument.starts_with("-") && argument.find('=') == std::string::npos &&
               (argument.starts_with("--") || argument.size() == 2)) {
      // "--to FILE", "-C DIR": the next argument is the value, whatever it is.
      if (TakesAValue(OptionOf(app, *command, argument)) && i + 1 < argc) {
        arguments.push_back(argument);
        arguments.emplace_back(argv[++i]);
        continue;
      }
    } else if (command == &app) {
      if (const CLI::App* named = CommandNamed(app, argument)) command = named;
    }
    arguments.push_back(argument);
  }
  std::reverse(arguments.begin(), arguments.end());
  return arguments;
}

}  // namespace lexi::cli
