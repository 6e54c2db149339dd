/*
 * Checks which paper is picked when several settings may name one, and how large the papers are in
 * points. The table passes hand-made settings straight to ChoosePaper, so its cases do not depend
 * on the machine's locale or files. The last test goes through ReadPaperSettings first, with a
 * variable set in the process's own environment.
 */
#include "documents/paper.h"

#include <gtest/gtest.h>

#include <string>

namespace lexi::documents {
namespace {

struct PaperCase {
  const char* name;
  PaperSettings settings;
  const char* paper;
};

class Papers : public ::testing::TestWithParam<PaperCase> {};

TEST_P(Papers, ComeFromTheFirstSettingThatNamesOne) {
  EXPECT_EQ(ChoosePaper(GetParam().settings).name, GetParam().paper);
}

// Width and height in whole millimetres, so letter's 215.9 by 279.4 becomes 216 by 279.
const std::pair<int, int> kLetterMm{216, 279};
const std::pair<int, int> kA4Mm{210, 297};

// Settings are listed from strongest to weakest, and a name that is not known, such as b5 or
// legal, passes the choice on to the next. The C locales give a4 even when their measurements say
// letter.
INSTANTIATE_TEST_SUITE_P(
    Table, Papers,
    ::testing::Values(
        PaperCase{"nothingSaysAnything", {}, "a4"},
        PaperCase{"plainCLocale", {"", "", "", "C", kA4Mm}, "a4"},
        PaperCase{"cUtf8Locale", {"", "", "", "C.UTF-8", kLetterMm}, "a4"},
        PaperCase{"spanishLocale", {"", "", "", "es_ES.UTF-8", kA4Mm}, "a4"},
        PaperCase{"mexicanLocaleSaysLetter", {"", "", "", "es_MX.UTF-8", kLetterMm}, "letter"},
        PaperCase{"usLocale", {"", "", "", "en_US.UTF-8", kLetterMm}, "letter"},
        PaperCase{"systemFile", {"", "", "letter\n", "es_ES.UTF-8", kA4Mm}, "letter"},
        PaperCase{
            "systemFileComment", {"", "", "# paper\n\n  A4  \n", "en_US.UTF-8", kLetterMm}, "a4"},
        PaperCase{
            "systemFileUnknownFallsThrough", {"", "", "b5\n", "en_US.UTF-8", kLetterMm}, "letter"},
        PaperCase{"variableBeforeFile", {"", "Letter", "a4\n", "", std::nullopt}, "letter"},
        PaperCase{
            "variableUnknownFallsThrough", {"", "legal", "letter", "", std::nullopt}, "letter"},
        PaperCase{"chosenBeforeAll", {"a4", "letter", "letter\n", "en_US.UTF-8", kLetterMm}, "a4"},
        PaperCase{"usLetterSpelling", {"", "us-letter", "", "", std::nullopt}, "letter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Papers, MeasureInPoints) {
  // 210 mm is about 595.28 points, hence the tolerance; letter is exactly 8.5 by 11 inches at 72
  // points each.
  EXPECT_NEAR(A4Paper().widthPoints, 210 * 72 / 25.4, 0.01);
  EXPECT_NEAR(A4Paper().heightPoints, 297 * 72 / 25.4, 0.01);
  EXPECT_EQ(LetterPaper().widthPoints, 612);
  EXPECT_EQ(LetterPaper().heightPoints, 792);
}

TEST(Papers, ReadFromTheEnvironment) {
  setenv("PAPERSIZE", "letter", 1);
  EXPECT_EQ(ReadPaperSettings("").variable, "letter");
  EXPECT_EQ(ChoosePaper(ReadPaperSettings("")).name, "letter");
  EXPECT_EQ(ChoosePaper(ReadPaperSettings("a4")).name, "a4");
  // The environment belongs to the whole process, so the variable would otherwise reach tests that
  // run later.
  unsetenv("PAPERSIZE");
}

}  // namespace
}  // namespace lexi::documents
