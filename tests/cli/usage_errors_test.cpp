// The parser's messages, in each form its versions write them, said in the
// program's words; a form not known is passed on as one line.
#include "cli/app/usage_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi::cli {
namespace {

struct Form {
  std::string message;  // as CLI11 writes it
  std::string said;     // as the command line says it
};

TEST(UsageErrors, EachFormOfTheParsersMessagesIsSaidInOurWords) {
  const std::vector<Form> forms = {
      {"N is required", "N is required"},
      {"FILE is required", "FILE is required"},
      {"A subcommand is required", "a command is required"},
      {"--directory: 1 required DIR missing", "option --directory requires an argument DIR"},
      {"--split: Value 0 not in range 1 to 200", "--split: 0 is not between 1 and 200"},
      {"--split: Value 0 not in range [1 - 200]", "--split: 0 is not between 1 and 200"},
      {"--format: xml not in {csv,tsv}", "--format: xml not in {csv,tsv}"},
      {"Could not convert: --split = abc", "--split: not a valid value: abc"},
      {"--replace requires --split", "--replace requires --split"},
      {"--all excludes N", "--all cannot be used with N"},
      {"--replace: too many inputs for a flag", "option --replace takes no argument"},
      {"N: not a list number 1 to 999: 0", "N: not a list number 1 to 999: 0"},
      {"two\nlines\n", "two lines"},
      {"N: not a list number 1 to 999: \x1b[2J\t", "N: not a list number 1 to 999: \\x1b[2J\\t"},
  };
  CLI::App app;
  for (const Form& form : forms) {
    SCOPED_TRACE(form.message);
    EXPECT_EQ(UsageErrorText(app, CLI::ParseError(form.message, 2)), form.said);
  }
}

TEST(UsageErrors, ArgumentsLeftOverAreNamedInTheOrderGiven) {
  CLI::App app;
  app.allow_extras();
  const char* const argv[] = {"lexivanta", "remove", "7", "--now"};
  app.parse(4, argv);
  EXPECT_EQ(UsageErrorText(app, CLI::ExtrasError(app.remaining())), "not expected: remove 7 --now");
}

// An argument holding a line end, a tab or another control byte, or none at
// all, still gives one line that shows it.
TEST(UsageErrors, ArgumentsLeftOverStayOnOneLine) {
  CLI::App app;
  app.allow_extras();
  const char* const argv[] = {"lexivanta", "a\nb", "", "c\td\x7f", "\r"};
  app.parse(5, argv);
  EXPECT_EQ(UsageErrorText(app, CLI::ExtrasError(app.remaining())),
            "not expected: a\\nb '' c\\td\\x7f \\r");
}

}  // namespace
}  // namespace lexi::cli
