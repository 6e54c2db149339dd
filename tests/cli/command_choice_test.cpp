// The command line where a command's name is met more than once, as an
// option's value or next to help, version or a usage error: each is taken
// as it is with every command defined, whichever command runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/app/translation.h"
#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

struct ChoiceCase {
  const char* name;
  std::vector<std::string> arguments;  // run in the scratch folder
  int status;
  std::string out;  // its start, when not empty
  std::string err;  // whole
  // The folder the full-screen program must start in; nullopt when it must not start at all.
  std::optional<std::string> fullScreenFolder;
};

// The word after -C is the option's value even where it spells a command: "-C lists lists" runs
// lists in the folder lists, while "-C export" leaves no command and starts the full screen in
// export.
const std::vector<ChoiceCase>& ChoiceCases() {
  static const std::vector<ChoiceCase> cases = {
      {"a folder named as a command, with that command",
       {"-C", "lists", "lists"},
       0,
       "  3  esl3.DAT        1 pair\n",
       "",
       std::nullopt},
      {"a folder named as a command, alone",
       {"-C", "export"},
       0,
       "",
       "",
       "export"},
      {"a folder named as another command",
       {"-C", "export", "lists"},
       0,
       "",
       "lexivanta: no lists in export (files eslN.DAT)\n",
       std::nullopt},
      {"a command's help", {"lists", "--help"}, 0, "Usage: lexivanta [-C DIR] lists [OPTION]...\n", "", std::nullopt},
      {"the version after a command",
       {"lists", "--version"},
       0,
       "lexivanta 1.1\n",
       "",
       std::nullopt},
      {"a second command",
       {"lists", "export"},
       2,
       "",
       "lexivanta: not expected: export" + kUsage,
       std::nullopt},
      {"a usage error of the command",
       {"export", "--bogus"},
       2,
       "",
       "lexivanta: not expected: --bogus" + kUsage,
       std::nullopt},
      {"a command named as a list to export",
       {"export", "lists"},
       2,
       "",
       "lexivanta: N: not a list number 1 to 999: lists" + kUsage,
       std::nullopt},
      {"the same command twice", {"lists", "lists"}, 2, "", "lexivanta: not expected: lists" + kUsage,
       std::nullopt},
  };
  return cases;
}

// Each case gets a fresh rig whose folder holds subfolders named lists and export, so those words
// can be met as a command or as a folder.
TEST(CommandChoice, NamesMetAnywhereAreTakenAsWithEveryCommand) {
  for (const ChoiceCase& c : ChoiceCases()) {
    SCOPED_TRACE(c.name);
    CliRig rig;
    rig.Put("esl7.DAT", "house,casa,dog,perro,");
    std::filesystem::create_directory(rig.folder.path() / "lists");
    std::filesystem::create_directory(rig.folder.path() / "export");
    // One pair, against the two of esl7.DAT above, so the first case shows which folder was
    // listed.
    rig.Put("lists/esl3.DAT", "tree,arbol,");
    // No eslN.DAT in this folder, which brings about the "no lists in export" message.
    rig.Put("export/notes.txt", "");
    const CliResult result = rig.Run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    // An empty start would match any output, so an empty `out` is compared whole and demands
    // silence.
    if (c.out.empty()) {
      EXPECT_EQ(result.out, "");
    } else {
      EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << result.out;
    }
    EXPECT_EQ(result.err, c.err);
    // Checked for each case, so a command or a refusal that also started the full screen would
    // fail.
    EXPECT_EQ(result.fullScreenStarted, c.fullScreenFolder.has_value());
    if (c.fullScreenFolder) {
      EXPECT_EQ(result.fullScreenFolder, *c.fullScreenFolder);
    }
  }
}

// LANGUAGE for the scope, put back after.
class LanguageVariable {
 public:
  // Null unsets the variable, which is a different case from an empty value. The old value is
  // copied before the change, because setenv and unsetenv may invalidate the pointer getenv gave.
  explicit LanguageVariable(const char* value) {
    if (const char* old = std::getenv("LANGUAGE")) old_ = old;
    value ? setenv("LANGUAGE", value, 1) : unsetenv("LANGUAGE");
  }
  // A variable that was unset before is removed again, not left empty.
  ~LanguageVariable() { old_ ? setenv("LANGUAGE", old_->c_str(), 1) : unsetenv("LANGUAGE"); }
  LanguageVariable(const LanguageVariable&) = delete;
  LanguageVariable& operator=(const LanguageVariable&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(CommandChoice, TranslationIsSetUpOnlyWhereAMessageCanBeTranslated) {
  struct LocaleCase {
    const char* locale;    // as setlocale answered for LC_MESSAGES
    const char* language;  // LANGUAGE, null: unset
    bool possible;
  };
  // A failed setlocale (null), "C" and "POSIX" rule translation out whatever LANGUAGE says.
  // C.UTF-8, in either spelling, needs a LANGUAGE that is not empty: "es" makes it possible, ""
  // does not. A named locale such as es_ES.UTF-8 is enough by itself.
  const LocaleCase cases[] = {
      {nullptr, nullptr, false},      {nullptr, "es", false},
      {"C", nullptr, false},          {"C", "es", false},
      {"POSIX", "es", false},         {"C.UTF-8", nullptr, false},
      {"C.utf8", "", false},          {"C.UTF-8", "es", true},
      {"es_ES.UTF-8", nullptr, true}, {"en_US.UTF-8", "", true},
      {"Catalan", nullptr, true},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.locale ? c.locale : "(failed)") + " LANGUAGE=" +
                 (c.language ? c.language : "(unset)"));
    // Set before the call and alive through it: only the locale is passed, so LANGUAGE has to come
    // from the environment.
    LanguageVariable language(c.language);
    EXPECT_EQ(cli::TranslationPossible(c.locale), c.possible);
  }
}

}  // namespace
}  // namespace lexi::testing
