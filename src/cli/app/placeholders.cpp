#include "cli/app/placeholders.h"

#include "cli/app/translation.h"

#define N_(text) text

namespace lexi::cli {

namespace {

// Every placeholder a command defines, with the options and arguments.
constexpr const char* kPlaceholders[] = {
    // TRANSLATORS: the names of arguments and option values in the help, in
    // capitals as the help shows them ("import N FILE...", "--split[=SIZE]");
    // po/GLOSSARY gives the one word for each, which the texts that mention
    // them use too.
    N_("FILE"),        N_("FILE.pdf"), N_("DIR"),   N_("N"),    N_("FIRST"),
    N_("LAST"),        N_("SIZE"),     N_("SEP"),   N_("ENC"),  N_("NAME"),
    N_("NAME|NUMBER"), N_("E,S"),      N_("QUEUE"), N_("TEXT"), N_("S"),
};

}  // namespace

std::string ShownPlaceholder(std::string_view english) {
  for (const char* placeholder : kPlaceholders) {
    if (english == placeholder) return Tr(placeholder);
  }
  return std::string(english);
}

std::string ShownName(const CLI::Option& option) {
  const std::string name = option.get_name();
  return option.get_positional() ? ShownPlaceholder(name) : name;
}

std::string ShownValueName(const CLI::Option& option) {
  return ShownPlaceholder(option.get_type_name());
}

}  // namespace lexi::cli
