// An option given an empty value ("--title=") has that empty value: it
// never takes the argument after it as its value.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "cli/app/empty_values.h"
#include "support/cli_rig.h"
#include "support/pdf_check.h"

namespace lexi::testing {
namespace {

const std::vector<std::string> kCommands = {"",       "lists",    "export", "import",
                                            "review", "progress", "print",  "quiz"};

std::vector<std::string> WithCommand(const std::string& command, std::vector<std::string> rest) {
  if (!command.empty()) rest.insert(rest.begin(), command);
  return rest;
}

// The options of a command that take a value, as its help lists them
// ("      --to=FILE.pdf", "  -C, --directory=DIR").
std::vector<std::string> ValueOptions(const std::string& help) {
  static const std::regex kOption(R"(^  (?:-\w, |    )(--[a-z-]+)=)");
  std::vector<std::string> names;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kOption)) names.push_back(match[1]);
  }
  return names;
}

// Every option of every command that takes a value, given as "--NAME=" and
// then --help, does what it does given an empty argument of its own
// ("--NAME" "" --help): the help, or the refusal of the empty value. An
// option that took --help as its value would let the parse go on instead
// (and fail on a missing argument, or run the command).
TEST(EmptyValues, NeverTakeTheNextArgumentForAnyOptionOfAnyCommand) {
  std::set<std::string> seen;
  for (const std::string& command : kCommands) {
    SCOPED_TRACE(command.empty() ? "the program" : command);
    const CliResult help = CliRig().Run(WithCommand(command, {"--help"}));
    ASSERT_EQ(help.status, 0);
    const std::vector<std::string> options = ValueOptions(help.out);
    if (command == "quiz" || command == "print") {
      EXPECT_GE(options.size(), 3u) << help.out;
    }
    for (const std::string& option : options) {
      SCOPED_TRACE(option);
      seen.insert(option);
      const CliResult joined = CliRig().Run(WithCommand(command, {option + "=", "--help"}));
      const CliResult apart = CliRig().Run(WithCommand(command, {option, "", "--help"}));
      EXPECT_EQ(joined.status, apart.status) << joined.err;
      EXPECT_EQ(joined.out, apart.out);
      EXPECT_EQ(joined.err, apart.err);
      EXPECT_TRUE(joined.status == 0 ? joined.out == help.out : joined.err.find(option) == 11u)
          << joined.err;
    }
  }
  for (const char* option : {"--directory", "--to", "--title", "--printer", "--paper", "--pairs",
                             "--seed", "--all", "--class", "--new", "--separator", "--sheet"}) {
    EXPECT_EQ(seen.count(option), 1u) << option << " not found in any help";
  }
}

struct EmptyValue {
  std::vector<std::string> arguments;  // after -C {dir}; "--opt=" among them
  int status;
  std::string err;
};

// What each kind of option makes of an empty value, with an argument after
// it that must stay itself: names of files, queues and folders and numbers
// are refused naming the option; a choice names what it takes; a title may
// be empty. Nothing is written, printed or started.
TEST(EmptyValues, AreRefusedOrTakenAsEmptyByEachKindOfOption) {
  const std::string usage = kUsage;
  const std::vector<EmptyValue> cases = {
      {{"quiz", "1", "--to=", "--title=x"}, 2, "lexivanta: --to: the value is empty" + usage},
      {{"quiz", "1", "--printer=", "--to=x.pdf"},
       2,
       "lexivanta: --printer: the value is empty" + usage},
      {{"print", "1", "--to=", "--replace"}, 2, "lexivanta: --to: the value is empty" + usage},
      {{"quiz", "1", "--paper=", "--to=x.pdf"},
       2,
       "lexivanta: --paper: '' not in {a4,letter}" + usage},
      {{"quiz", "1", "--pairs=", "--to=x.pdf"},
       2,
       "lexivanta: --pairs: '' is not between 1 and 200" + usage},
      {{"quiz", "1", "--seed=", "--to=x.pdf"}, 2, "lexivanta: --seed: the value is empty" + usage},
      {{"quiz", "1", "--direction=", "--to=x.pdf"},
       2,
       "lexivanta: --direction: '' not in {en-es,es-en,mixed}" + usage},
      {{"quiz", "1", "--type=", "--to=x.pdf"},
       2,
       "lexivanta: --type: '' not in {typed,choice,matching,foldover}" + usage},
      {{"quiz", "1", "--points=", "--to=x.pdf"},
       2,
       "lexivanta: --points: '' is not between 1 and 100" + usage},
      {{"quiz", "1", "--size=", "--to=x.pdf"},
       2,
       "lexivanta: --size: '' not in {regular,large}" + usage},
      {{"print", "1", "--size=", "--to=x.pdf"},
       2,
       "lexivanta: --size: '' not in {regular,large}" + usage},
      {{"quiz", "1", "--class=", "--to=x.pdf"}, 2, "lexivanta: --class: the value is empty" + usage},
      {{"export", "1", "--to=", "--replace"}, 2, "lexivanta: --to: the value is empty" + usage},
      {{"export", "--all=", "--replace"}, 2, "lexivanta: --all: the value is empty" + usage},
      {{"export", "1", "--format=", "--replace"},
       2,
       "lexivanta: --format: '' not in {csv,tsv,excel,anki,xlsx,ods}" + usage},
      {{"progress", "--class=", "--format=tsv"}, 2, "lexivanta: --class: the value is empty" + usage},
      {{"progress", "--format=", "1"}, 2, "lexivanta: --format: '' not in {text,tsv}" + usage},
      {{"review", "--new=", "1"}, 2, "lexivanta: --new: '' is not between 0 and 200" + usage},
      {{"import", "2", "p.csv", "--sheet=", "--dry-run"},
       2,
       "lexivanta: --sheet: the value is empty" + usage},
      {{"import", "2", "p.csv", "--deck=", "--dry-run"},
       2,
       "lexivanta: --deck: the value is empty" + usage},
      {{"import", "2", "p.csv", "--encoding=", "--dry-run"},
       2,
       "lexivanta: --encoding: not utf-8, windows-1252, macintosh, latin-1, utf-16le or utf-16be:" +
           usage},
  };
  for (const EmptyValue& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CliRig rig;
    rig.Put("esl1.DAT", "one,uno,two,dos,three,tres,four,cuatro,");
    rig.Put("p.csv", "cat,gato\n");
    const FolderContents before = rig.Contents();
    const CliResult result = rig.RunHere(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(result.fullScreenStarted);
    EXPECT_TRUE(rig.Contents() == before) << "the folder changed";
  }
}

// The case the fault was found by: the sheet is written to the file named
// after the empty title, and has no title.
TEST(EmptyValues, AnEmptyTitleIsASheetWithoutATitleWrittenWhereAsked) {
  if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  CliRig rig;
  rig.Put("esl1.DAT", "one,uno,two,dos,three,tres,four,cuatro,");
  const CliResult result = rig.RunHere({"quiz", "1", "--title=", "--to=sheet.pdf", "--seed=4", "--language=en"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string text = PdfFile(rig.Get("sheet.pdf")).Text();
  EXPECT_EQ(text.find("Worksheet"), std::string::npos) << text;
  EXPECT_EQ(text.find("--to"), std::string::npos) << text;
  EXPECT_NE(text.find("Name:"), std::string::npos) << text;
}

// The arguments as the parser gets them (reversed back here for reading).
std::vector<std::string> Formed(const CLI::App& app, std::vector<std::string> arguments) {
  std::vector<const char*> argv = {"lexivanta"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::vector<std::string> formed =
      cli::ArgumentsForParser(app, static_cast<int>(argv.size()), argv.data());
  return {formed.rbegin(), formed.rend()};
}

// Which "--NAME=" is split: an option of the command given before it (or
// of the program) that takes a value; not a flag of the same name, not an
// option's value given as the next argument, nothing after "--".
TEST(EmptyValues, OnlyAValueOptionsEmptyValueStandsApart) {
  CLI::App app;
  std::string directory, title, pairsValue, text;
  bool pairsFlag = false;
  app.add_option("-C,--directory", directory);
  CLI::App* quiz = app.add_subcommand("quiz");
  quiz->add_option("--title", title);
  quiz->add_option("--pairs", pairsValue);
  quiz->add_option("TEXT", text);
  CLI::App* progress = app.add_subcommand("progress");
  progress->add_flag("--pairs", pairsFlag);
  struct Form {
    std::vector<std::string> given, formed;
  };
  const std::vector<Form> forms = {
      {{"quiz", "--title=", "--pairs=3"}, {"quiz", "--title", "", "--pairs=3"}},
      {{"quiz", "--pairs="}, {"quiz", "--pairs", ""}},
      {{"progress", "--pairs="}, {"progress", "--pairs="}},
      {{"--directory=", "quiz"}, {"--directory", "", "quiz"}},
      {{"quiz", "--directory="}, {"quiz", "--directory", ""}},
      {{"quiz", "--title", "--pairs="}, {"quiz", "--title", "--pairs="}},
      {{"-C", "progress", "quiz", "--pairs="}, {"-C", "progress", "quiz", "--pairs", ""}},
      {{"quiz", "--", "--title="}, {"quiz", "--", "--title="}},
      {{"quiz", "--bogus="}, {"quiz", "--bogus="}},
      {{"quiz", "--title=a=", "--title=="}, {"quiz", "--title=a=", "--title=="}},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(::testing::PrintToString(form.given));
    EXPECT_EQ(Formed(app, form.given), form.formed);
  }
}

}  // namespace
}  // namespace lexi::testing
