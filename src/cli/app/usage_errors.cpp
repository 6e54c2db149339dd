#include "cli/app/usage_errors.h"

#include <regex>
#include <string_view>

#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// A byte that would break the one line of the message (a line end, a tab,
// an escape sequence), written as C writes it.
std::string OneLineEscaped(const std::string& text) {
  if (text.empty()) return "''";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One form of CLI11 message and how it is said: the pattern's groups fill
// the translated text's %s in order.
struct MessageForm {
  const char* pattern;
  const char* text;  // marked for translation with the N_ keyword below
};

#define N_(text) text

// CLI11's words, in the forms its versions 2.1 to 2.5 write them; the first
// form that matches counts.
constexpr MessageForm kForms[] = {
    {R"(^A subcommand is required$)", N_("a command is required")},
    {R"(^(.+) is required$)", N_("%s is required")},
    {R"(^(\S+): \d+ required (.*) missing$)", N_("option %s requires an argument %s")},
    {R"(^(.+): Value (.+) not in range (.+) to (.+)$)", N_("%s: %s is not between %s and %s")},
    {R"(^(.+): Value (.+) not in range \[(.+) - (.+)\]$)", N_("%s: %s is not between %s and %s")},
    {R"(^(.+): (.*) not in \{(.*)\}$)", N_("%s: %s not in {%s}")},
    {R"(^Could not convert: (.+) = (.*)$)", N_("%s: not a valid value: %s")},
    {R"(^(\S+) requires (\S+)$)", N_("%s requires %s")},
    {R"(^(\S+) excludes (\S+)$)", N_("%s cannot be used with %s")},
    {R"(^(\S+): too many inputs for a flag$)", N_("option %s takes no argument")},
    {R"(^(\S+) does not take any arguments?.*$)", N_("option %s takes no argument")},
};

#undef N_

// The groups' texts put into the translated form, in order (at most four).
std::string Filled(const char* text, const std::smatch& groups) {
  std::string parts[4];
  for (std::size_t i = 1; i < groups.size() && i <= 4; ++i) parts[i - 1] = groups[i].str();
  return Format(text, parts[0].c_str(), parts[1].c_str(), parts[2].c_str(), parts[3].c_str());
}

std::string ExtrasText(const CLI::App& app) {
  std::string arguments;
  for (const std::string& argument : app.remaining(true)) {
    arguments += (arguments.empty() ? "" : " ") + OneLineEscaped(argument);
  }
  return Format(Tr("not expected: %s"), arguments.c_str());
}

}  // namespace

std::string UsageErrorText(const CLI::App& app, const CLI::ParseError& failure) {
  if (dynamic_cast<const CLI::ExtrasError*>(&failure) != nullptr) return ExtrasText(app);
  // CLI11's own line ends go; any other control byte (one in an argument it
  // quotes) is written out.
  const std::string message = OneLineEscaped(OneLine(failure.what()));
  for (const MessageForm& form : kForms) {
    std::smatch groups;
    if (std::regex_match(message, groups, std::regex(form.pattern))) {
      return Filled(Tr(form.text), groups);
    }
  }
  // A validator's own message is already the program's words ("N: ...").
  return message;
}

}  // namespace lexi::cli
