// Where a worksheet's answer key goes (--key): a file of its own beside the
// sheet, nowhere, alone, or after the learner's pages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/documents/sheet_parts.h"
#include "support/cli_rig.h"
#include "support/pdf_check.h"

namespace lexi::testing {
namespace {

class QuizKey : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    setenv("SOURCE_DATE_EPOCH", "1773446400", 1);
    rig.Put("esl1.DAT", "one,uno,two,dos,three,tres,four,cuatro,five,cinco,six,seis,");
  }
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

  // The text of a PDF in the rig's folder; empty when there is none.
  std::string TextOf(const std::string& name) const {
    return rig.folder.Has(name) ? PdfFile(rig.Get(name)).Text() : std::string();
  }

  CliRig rig;
};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct KeyCase {
  const char* name;
  std::vector<std::string> key;  // the --key argument, if any
  bool sheetHasQuestions;        // in w.pdf
  bool sheetHasKey;
  bool keyFile;  // w-key.pdf made, holding the key and no question
};

TEST_F(QuizKey, GoesWhereTheOptionSays) {
  const std::vector<KeyCase> cases = {
      {"separate", {"--key=separate"}, true, false, true},
      {"none", {"--key=none"}, true, false, false},
      {"only", {"--key=only"}, false, true, false},
      {"end", {"--key=end"}, true, true, false},
      {"aFileByDefault", {}, true, true, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"quiz",      "1",         "--seed=5",
                                          "--to=w.pdf", "--replace", "--language=en"};
    arguments.insert(arguments.end(), c.key.begin(), c.key.end());
    std::remove((rig.Dir() + "/w-key.pdf").c_str());
    const CliResult result = rig.RunHere(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string sheet = TextOf("w.pdf");
    EXPECT_EQ(Holds(sheet, "Name:"), c.sheetHasQuestions) << sheet;
    EXPECT_EQ(Holds(sheet, "Answer key"), c.sheetHasKey) << sheet;
    EXPECT_TRUE(Holds(sheet, "Worksheet: list 1")) << sheet;
    EXPECT_TRUE(Holds(sheet, "seed 5")) << sheet;
    const std::string key = TextOf("w-key.pdf");
    EXPECT_EQ(rig.folder.Has("w-key.pdf"), c.keyFile);
    if (c.keyFile) {
      EXPECT_TRUE(Holds(key, "Answer key")) << key;
      EXPECT_FALSE(Holds(key, "Name:")) << key;
      EXPECT_TRUE(Holds(key, "seed 5")) << key;
    }
  }
}

// The learner's pages apart are numbered on their own: one page, no "1 / 2"
// for a key that is not there; the key's file too.
TEST_F(QuizKey, TheLearnersPagesApartAreNumberedOnTheirOwn) {
  const CliResult result = rig.RunHere({"quiz", "1", "--key=separate", "--to=w.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  PdfFile sheet(rig.Get("w.pdf"));
  EXPECT_EQ(sheet.Pages(), 1);
  EXPECT_FALSE(Holds(sheet.Text(), "/ 2")) << sheet.Text();
  PdfFile key(rig.Get("w-key.pdf"));
  EXPECT_EQ(key.Pages(), 1);
  EXPECT_FALSE(Holds(key.Text(), "/ 2")) << key.Text();
  // At the end the key begins on an odd page (the back of the learner's
  // page left blank), and each part still counts only its own pages.
  ASSERT_EQ(rig.RunHere({"quiz", "1", "--key=end", "--to=e.pdf", "--language=en"}).status, 0);
  PdfFile end(rig.Get("e.pdf"));
  EXPECT_EQ(end.Pages(), 3);
  EXPECT_EQ(end.InkOnPage(2), 0.0);
  std::string together = end.Text();
  std::erase(together, ' ');
  EXPECT_TRUE(Holds(together, "1/1")) << together;
  EXPECT_FALSE(Holds(together, "/2")) << together;
  EXPECT_FALSE(Holds(together, "/3")) << together;
}

// Each answer of the key in its own file is the answer of the sheet's
// question of that number: the same sheet with the key at its end has the
// same key.
TEST_F(QuizKey, TheKeyApartIsTheKeyOfTheSheet) {
  ASSERT_EQ(
      rig.RunHere({"quiz", "1", "--seed=8", "--key=only", "--to=k.pdf", "--language=en"}).status,
      0);
  ASSERT_EQ(
      rig.RunHere({"quiz", "1", "--seed=8", "--key=end", "--to=e.pdf", "--language=en"}).status, 0);
  const std::string key = TextOf("k.pdf");
  const std::string end = TextOf("e.pdf");
  const std::string keyAnswers = key.substr(key.find("Answer key"));
  const std::string endAnswers = end.substr(end.find("Answer key"));
  EXPECT_EQ(keyAnswers.substr(0, keyAnswers.find("seed")),
            endAnswers.substr(0, endAnswers.find("seed")));
}

// Nothing is written when the key's file cannot be: it exists (without
// --replace), or standard output is asked to take two documents.
TEST_F(QuizKey, NothingIsWrittenWhenEitherFileCannotBe) {
  rig.Put("w-key.pdf", "mine");
  CliResult result = rig.RunHere({"quiz", "1", "--key=separate", "--to=w.pdf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lexivanta: w-key.pdf exists; add --replace to replace it\n");
  EXPECT_FALSE(rig.folder.Has("w.pdf"));
  EXPECT_EQ(rig.Get("w-key.pdf"), "mine");
  result = rig.RunHere({"quiz", "1", "--key=separate", "--to=-"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "lexivanta: --key=separate writes the key to a file of its own, not to standard "
            "output: --key=end, none or only\n");
  result = rig.RunHere({"quiz", "1", "--key=separate", "--to=w.pdf", "--replace"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(rig.Get("w-key.pdf").rfind("%PDF-", 0), 0u);
}

TEST(KeyFileNames, TakeKeyBeforeTheExtension) {
  struct Case {
    const char* path;
    const char* key;
  };
  for (const Case& c : std::vector<Case>{{"w.pdf", "w-key.pdf"},
                                         {"hoja.PDF", "hoja-key.PDF"},
                                         {"hoja", "hoja-key"},
                                         {"dir.d/hoja", "dir.d/hoja-key"},
                                         {"dir/.hoja", "dir/.hoja-key"},
                                         {"a.b.pdf", "a.b-key.pdf"}}) {
    EXPECT_EQ(cli::KeyFileName(c.path), c.key) << c.path;
  }
}

}  // namespace
}  // namespace lexi::testing
