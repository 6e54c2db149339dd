// The parser's refusals said in the program's words: each kind of failure
// is recognised by its type and said from what the parse went through (the
// options given, missing, needed, excluded), never from the parser's own
// sentence, so that another version of the parser cannot change a message.
#include "cli/app/usage_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/app/command_options.h"

namespace lexi::cli {
namespace {

// A command line shaped like the program's: a command is required; `t`
// has a list-number argument N, a required FILE, options with values,
// flags, and options that need or exclude others.
struct Parser {
  CLI::App app{"test", "lexivanta"};
  std::string directory, number, file, split, format;
  int count = 0;
  bool replace = false, all = false;

  Parser() {
    app.require_subcommand(1);
    app.add_option("-C,--directory", directory, "")->type_name("DIR");
    CLI::App* t = app.add_subcommand("t", "");
    AddListNumberArgument(*t, "N", number, "")->required();
    t->add_option("FILE", file, "")->required();
    CLI::Option* splitOption = t->add_option("--split", split, "")->check(NumberBetween(1, 200));
    t->add_option("--format", format, "")->check(OneOf({"csv", "tsv"}));
    t->add_option("--count", count, "");
    t->add_flag("--replace", replace, "")->needs(splitOption);
    t->add_flag("--all", all, "")->excludes("N");
    t->add_option("--lines", format, "")
        ->check(
            CLI::Validator([](std::string&) { return std::string("two\nlines\n"); }, "", "Lines"));
  }

  // The message of the refusal of `arguments`; "" when they are accepted.
  std::string Said(std::vector<std::string> arguments) {
    std::vector<const char*> argv = {"lexivanta"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
      app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& failure) {
      return UsageErrorText(app, failure);
    }
    return "";
  }
};

struct Form {
  std::vector<std::string> arguments;
  std::string said;
};

TEST(UsageErrors, EachKindOfRefusalIsSaidInOurWords) {
  const std::vector<Form> forms = {
      {{}, "a command is required"},
      {{"t"}, "N is required"},
      {{"t", "7"}, "FILE is required"},
      {{"--directory"}, "option --directory requires an argument DIR"},
      {{"-C"}, "option --directory requires an argument DIR"},
      {{"t", "7", "f", "--split=0"}, "--split: 0 is not between 1 and 200"},
      {{"t", "7", "f", "--split=abc"}, "--split: abc is not between 1 and 200"},
      {{"t", "7", "f", "--format=xml"}, "--format: xml not in {csv,tsv}"},
      {{"t", "7", "f", "--count=abc"}, "--count: not a valid value: abc"},
      {{"t", "7", "f", "--replace"}, "--replace requires --split"},
      {{"t", "7", "f", "--all"}, "N cannot be used with --all"},
      {{"t", "7", "f", "--replace=maybe", "--split=3"}, "--replace: not a valid value: maybe"},
      {{"t", "7", "f", "--replace=yes", "--split=3"},
       ""},  // a flag's value, as the parser reads it
      {{"t", "0", "f"}, "N: not a list number 1 to 999: 0"},
      {{"t", "7", "f", "--lines=x"}, "--lines: two lines"},
      {{"t", "\x1b[2J\t", "f"}, "N: not a list number 1 to 999: \\x1B[2J\\t"},
      {{"t", "7", "f", "--split=200", "--format=tsv", "--count=3"}, ""},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(testing::PrintToString(form.arguments));
    Parser parser;
    EXPECT_EQ(parser.Said(form.arguments), form.said);
  }
}

// A flag given a value, as other versions of the parser refuse it (with a
// mismatch of arguments, or too many inputs for a flag).
TEST(UsageErrors, AFlagGivenAValueTakesNoArgument) {
  Parser parser;
  ASSERT_EQ(parser.Said({"t", "7", "f"}), "");
  EXPECT_EQ(UsageErrorText(parser.app, CLI::ArgumentMismatch("--replace: 1 given")),
            "option --replace takes no argument");
  EXPECT_EQ(UsageErrorText(parser.app, CLI::ConversionError::TooManyInputsFlag("--replace")),
            "option --replace takes no argument");
}

// A failure of a kind not known is passed on as one line.
TEST(UsageErrors, AnotherKindOfFailureIsPassedOnAsOneLine) {
  CLI::App app;
  EXPECT_EQ(UsageErrorText(app, CLI::ParseError("two\nlines\n", 2)), "two lines");
  EXPECT_EQ(UsageErrorText(app, CLI::ParseError("a \x1b[2J", 2)), "a \\x1B[2J");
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
  const char* const argv[] = {"lexivanta",
                              "a\nb",
                              "",
                              "c\td\x7f",
                              "\r",
                              "\xC2\x9B"
                              "2J",
                              "\xFF"};
  app.parse(7, argv);
  EXPECT_EQ(UsageErrorText(app, CLI::ExtrasError(app.remaining())),
            "not expected: a\\nb '' c\\td\\x7F \\r \\u009B2J \\xFF");
}

}  // namespace
}  // namespace lexi::cli
