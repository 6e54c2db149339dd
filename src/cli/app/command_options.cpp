#include "cli/app/command_options.h"

#include "cli/app/list_reading.h"
#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

CLI::Validator ListNumberValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // A blank would be part of the file's name: "7 " is esl7 .DAT.
        const bool valid = IsListNumberText(text) && text.find(' ') == std::string::npos;
        return valid ? std::string()
                     : Format(Tr("not a list number 1 to 999: %s"), text.c_str());
      },
      "", "ListNumber");
}

}  // namespace

CLI::Option* AddListNumberArgument(CLI::App& command, const std::string& name,
                                   std::string& numberText, const std::string& description) {
  return command.add_option(name, numberText, description)
      ->type_name("")
      ->check(ListNumberValidator());
}

void AddOptionalListRange(CLI::App& command, std::string& first, std::string& last) {
  AddListNumberArgument(command, "FIRST", first, Tr("the first list (default: every list)"));
  AddListNumberArgument(command, "LAST", last, Tr("the last list (default: FIRST)"));
}

CLI::Option* AddFormatOption(CLI::App& command, std::string& formatName, bool workbooks) {
  if (workbooks) {
    return command
        .add_option("--format", formatName,
                    Tr("csv (RFC 4180), tsv (tab-separated), excel (semicolons, a byte order "
                       "mark and CR LF, as a spreadsheet in a Spanish locale), anki (tab-"
                       "separated with a flashcard program's header lines), or the workbooks "
                       "xlsx and ods (with --to or --all)"))
        ->check(CLI::IsMember({"csv", "tsv", "excel", "anki", "xlsx", "ods"}).description(""))
        ->take_last()
        ->type_name("csv|tsv|excel|anki|xlsx|ods");
  }
  return command
      .add_option("--format", formatName,
                  Tr("csv (RFC 4180), tsv (tab-separated), excel (semicolons, a byte order "
                     "mark and CR LF, as a spreadsheet in a Spanish locale) or anki (tab-"
                     "separated with a flashcard program's header lines)"))
      ->check(CLI::IsMember({"csv", "tsv", "excel", "anki"}).description(""))
      ->take_last()
      ->type_name("csv|tsv|excel|anki");
}

}  // namespace lexi::cli
