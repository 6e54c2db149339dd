/*
 * Builds the validators and shared option declarations that commands attach to their CLI11 parser.
 * A validator here returns an empty string to accept a value and a translated message to refuse
 * it, which is how CLI11 reads a check's result. The Add... functions bind the option to a string
 * of the caller's by reference, so that string must outlive the parse, and the text arrives there
 * unconverted.
 */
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
        return valid ? std::string() : Format(Tr("not a list number 1 to 999: %s"), text.c_str());
      },
      "", "ListNumber");
}

// A value as a refusal shows it: an empty one as ''.
std::string Shown(const std::string& text) { return text.empty() ? "''" : text; }

}  // namespace

CLI::Validator NumberBetween(int min, int max) {
  const CLI::Range range(min, max);
  return CLI::Validator(
      [range, min, max](std::string& text) -> std::string {
        // Checked on a copy, so the range cannot alter the text that the option keeps and the
        // refusal quotes. The range's own message only serves as a yes or no: with 1 and 9, "12"
        // gives "12 is not between 1 and 9".
        std::string checked = text;
        if (range(checked).empty()) return {};
        return Format(Tr("%s is not between %s and %s"), Shown(text).c_str(), std::to_string(min).c_str(),
                      std::to_string(max).c_str());
      },
      "", "NumberBetween");
}

// The lambda holds its own copy of `names`, since callers may pass a braced list that is gone
// before the parse. The comparison is exact: "CSV" does not match "csv".
CLI::Validator OneOf(const std::vector<std::string>& names) {
  return CLI::Validator(
      [names](std::string& text) -> std::string {
        for (const std::string& name : names) {
          if (text == name) return {};
        }
        std::string listed;
        for (const std::string& name : names) listed += (listed.empty() ? "" : ",") + name;
        return Format(Tr("%s not in {%s}"), Shown(text).c_str(), listed.c_str());
      },
      "", "OneOf");
}

CLI::Validator NotEmpty() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? Tr("the value is empty") : std::string();
      },
      "", "NotEmpty");
}

CLI::Option* AddListNumberArgument(CLI::App& command, const std::string& name,
                                   std::string& numberText, const std::string& description) {
  return command.add_option(name, numberText, description)
      ->type_name("")
      ->check(ListNumberValidator());
}

// Positional arguments are filled in the order they are added, so FIRST must come before LAST.
// Neither is required; one left out keeps what the caller's string held, and the caller applies
// the default.
void AddOptionalListRange(CLI::App& command, std::string& first, std::string& last) {
  AddListNumberArgument(command, "FIRST", first, Tr("the first list (default: every list)"));
  AddListNumberArgument(command, "LAST", last, Tr("the last list (default: FIRST)"));
}

CLI::Option* AddFormatOption(CLI::App& command, std::string& formatName, bool workbooks) {
  if (workbooks) {
    // The names stand both in the check and in the type name, and neither follows from the other:
    // a new format has to go into both, or it is refused or missing from the help.
    return command
        .add_option("--format", formatName,
                    Tr("csv (RFC 4180), tsv (tab-separated), excel (semicolons, a byte order "
                       "mark and CR LF, as a spreadsheet in a Spanish locale), anki (tab-"
                       "separated with a flashcard program's header lines), or the workbooks "
                       "xlsx and ods (with --to or --all)"))
        ->check(OneOf({"csv", "tsv", "excel", "anki", "xlsx", "ods"}))
        ->take_last()
        ->type_name("csv|tsv|excel|anki|xlsx|ods");
  }
  return command
      .add_option("--format", formatName,
                  Tr("csv (RFC 4180), tsv (tab-separated), excel (semicolons, a byte order "
                     "mark and CR LF, as a spreadsheet in a Spanish locale) or anki (tab-"
                     "separated with a flashcard program's header lines)"))
      ->check(OneOf({"csv", "tsv", "excel", "anki"}))
      ->take_last()
      ->type_name("csv|tsv|excel|anki");
}

}  // namespace lexi::cli
