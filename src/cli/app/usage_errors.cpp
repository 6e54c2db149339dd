#include "cli/app/usage_errors.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/app/placeholders.h"
#include "cli/app/translation.h"
#include "import/list_text.h"

namespace lexi::cli {

namespace {

// An argument as the message shows it: on one line, no control character
// left to act on the terminal, an empty one as ''.
std::string ShownArgument(const std::string& text) {
  if (text.empty()) return "''";
  return Printable(text);
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The apps the parse went through: the program, then each command chosen.
std::vector<const CLI::App*> ParsedApps(const CLI::App& app) {
  std::vector<const CLI::App*> apps = {&app};
  for (std::size_t i = 0; i < apps.size(); ++i) {
    for (const CLI::App* command : apps[i]->get_subcommands()) apps.push_back(command);
  }
  return apps;
}

// What the parser's checks of the requirements found first, in the order it
// checks them: in each app, every option (required but not given, given
// without the option it needs, given with one it excludes), then whether a
// command is required.
std::optional<std::string> RequirementText(const CLI::App& app, const CLI::ParseError& failure) {
  const bool required = dynamic_cast<const CLI::RequiredError*>(&failure) != nullptr;
  const bool needs = dynamic_cast<const CLI::RequiresError*>(&failure) != nullptr;
  const bool excludes = dynamic_cast<const CLI::ExcludesError*>(&failure) != nullptr;
  for (const CLI::App* parsed : ParsedApps(app)) {
    for (const CLI::Option* option : parsed->get_options()) {
      const std::string name = ShownName(*option);
      if (required && option->get_required() && option->count() == 0) {
        return Format(Tr("%s is required"), name.c_str());
      }
      if (option->count() == 0) continue;
      for (const CLI::Option* needed : option->get_needs()) {
        if (needs && needed->count() == 0) {
          return Format(Tr("%s requires %s"), name.c_str(), ShownName(*needed).c_str());
        }
      }
      for (const CLI::Option* excluded : option->get_excludes()) {
        if (excludes && excluded->count() != 0) {
          return Format(Tr("%s cannot be used with %s"), name.c_str(),
                        ShownName(*excluded).c_str());
        }
      }
    }
    if (required && parsed->get_require_subcommand_min() > parsed->get_subcommands().size()) {
      return Tr("a command is required");
    }
  }
  return std::nullopt;
}

// The option a failure while reading arguments names: the one of the
// parsed apps whose name the message holds (the longest, should one name
// hold another).
const CLI::Option* OptionNamed(const CLI::App& app, const std::string& message) {
  const CLI::Option* named = nullptr;
  for (const CLI::App* parsed : ParsedApps(app)) {
    for (const CLI::Option* option : parsed->get_options()) {
      const std::string name = option->get_name();
      if (name.empty() || message.find(name) == std::string::npos) continue;
      if (named == nullptr || name.size() > named->get_name().size()) named = option;
    }
  }
  return named;
}

// A value the parser could not take, or a flag given one, or an option
// given none.
std::optional<std::string> ArgumentText(const CLI::App& app, const CLI::ParseError& failure) {
  const bool conversion = dynamic_cast<const CLI::ConversionError*>(&failure) != nullptr;
  const bool mismatch = dynamic_cast<const CLI::ArgumentMismatch*>(&failure) != nullptr;
  if (!conversion && !mismatch) return std::nullopt;
  const CLI::Option* option = OptionNamed(app, failure.what());
  if (option == nullptr) return std::nullopt;
  const std::string name = ShownName(*option);
  const bool flag = option->get_items_expected_max() == 0;
  if (conversion && !option->results().empty()) {
    // A value it cannot take (a flag's too: --replace=maybe).
    const std::string joined = OneLine(CLI::detail::join(option->results()));
    const std::string value = joined.empty() ? joined : Printable(joined);
    return Format(Tr("%s: not a valid value: %s"), name.c_str(), value.c_str());
  }
  if (flag) return Format(Tr("option %s takes no argument"), name.c_str());
  if (conversion || !option->results().empty()) return std::nullopt;
  return Format(Tr("option %s requires an argument %s"), name.c_str(),
                ShownValueName(*option).c_str());
}

// A value a validator refused: its message, which is the program's own
// words, after the name of the option or argument ("--split: 0 is not
// between 1 and 200", "N: not a list number 1 to 999: 0"), an argument
// named in the user's language. CLI11's line ends go; any other control
// byte (one in an argument it quotes) is written out.
std::optional<std::string> ValidationText(const CLI::App& app, const CLI::ParseError& failure) {
  if (dynamic_cast<const CLI::ValidationError*>(&failure) == nullptr) return std::nullopt;
  const std::string message = failure.what();
  for (const CLI::App* parsed : ParsedApps(app)) {
    for (const CLI::Option* option : parsed->get_options()) {
      const std::string prefix = option->get_name() + ": ";
      if (option->get_name().empty() || message.rfind(prefix, 0) != 0) continue;
      return ShownName(*option) + ": " + Printable(OneLine(message.substr(prefix.size())));
    }
  }
  return std::nullopt;
}

std::string ExtrasText(const CLI::App& app) {
  std::string arguments;
  for (const std::string& argument : app.remaining(true)) {
    arguments += (arguments.empty() ? "" : " ") + ShownArgument(argument);
  }
  return Format(Tr("not expected: %s"), arguments.c_str());
}

}  // namespace

std::string UsageErrorText(const CLI::App& app, const CLI::ParseError& failure) {
  if (dynamic_cast<const CLI::ExtrasError*>(&failure) != nullptr) return ExtrasText(app);
  if (std::optional<std::string> text = RequirementText(app, failure)) return *text;
  if (std::optional<std::string> text = ArgumentText(app, failure)) return *text;
  if (std::optional<std::string> text = ValidationText(app, failure)) return *text;
  // A refusal a command raised itself, in its own words (export's "N or
  // --all DIR is required"). CLI11's line ends go; any other control byte
  // is written out.
  return Printable(OneLine(failure.what()));
}

}  // namespace lexi::cli
