// The language of a worksheet's headings, labels and date (--language):
// the learners', which need not be the locale's.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <regex>
#include <string>

#include "cli/app/translation.h"
#include "cli/documents/sheet_labels.h"
#include "support/cli_rig.h"
#include "support/message_words.h"
#include "support/pdf_check.h"

namespace lexi::testing {
namespace {

using cli::SheetLanguage;

// The locale and LANGUAGE are passed as arguments, so the cases need neither an installed locale
// nor a changed environment.
TEST(SheetLanguage, DefaultsToTheLocalesWhenSpanishOrEnglishElseSpanish) {
  struct Case {
    const char* locale;
    const char* languages;  // LANGUAGE
    SheetLanguage expected;
  };
  // Only the language part of a locale's name matters: es_MX without an encoding and plain en are
  // enough. With LANGUAGE set, its first entry decides: "en:de" gives English under a German
  // locale, while "fr_FR:en" gives Spanish, without going on to the en after it. Under C,
  // LANGUAGE=en changes nothing.
  const std::vector<Case> cases = {
      {"es_ES.UTF-8", "", SheetLanguage::kSpanish},
      {"es_MX", "", SheetLanguage::kSpanish},
      {"en_US.UTF-8", "", SheetLanguage::kEnglish},
      {"en_GB.ISO-8859-1", "", SheetLanguage::kEnglish},
      {"en", "", SheetLanguage::kEnglish},
      {"C", "", SheetLanguage::kSpanish},
      {"C.UTF-8", "", SheetLanguage::kSpanish},
      {"POSIX", "", SheetLanguage::kSpanish},
      {"fr_FR.UTF-8", "", SheetLanguage::kSpanish},
      {"", "", SheetLanguage::kSpanish},
      // LANGUAGE chooses, as for the messages, except under C.
      {"de_DE.UTF-8", "en:de", SheetLanguage::kEnglish},
      {"en_US.UTF-8", "es", SheetLanguage::kSpanish},
      {"en_US.UTF-8", "fr_FR:en", SheetLanguage::kSpanish},
      {"C", "en", SheetLanguage::kSpanish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::SheetLanguageOfLocale(c.locale, c.languages), c.expected)
        << c.locale << " LANGUAGE=" << c.languages;
  }
}

TEST(SheetLanguage, DatesAreWrittenInTheSheetsLanguage) {
  struct Case {
    int year, month, day;
    const char* spanish;
    const char* english;
  };
  // December and January are the two ends of the month table, and the first of January shows that
  // the day has no leading zero.
  for (const Case& c : std::vector<Case>{{2026, 12, 21, "21 de diciembre de 2026", "21 December 2026"},
                                         {2027, 1, 1, "1 de enero de 2027", "1 January 2027"},
                                         {2026, 3, 14, "14 de marzo de 2026", "14 March 2026"},
                                         {2026, 9, 30, "30 de septiembre de 2026",
                                          "30 September 2026"}}) {
    // A tm counts years from 1900 and months from 0, so December 2026 is 126 and 11. The other
    // fields, the weekday among them, stay zero: the date must come out right from these three.
    std::tm day{};
    day.tm_year = c.year - 1900;
    day.tm_mon = c.month - 1;
    day.tm_mday = c.day;
    EXPECT_EQ(cli::SheetDate(day, SheetLanguage::kSpanish), c.spanish);
    EXPECT_EQ(cli::SheetDate(day, SheetLanguage::kEnglish), c.english);
  }
}

// Every text of a language's wording table, named for a failure's message.
std::vector<std::pair<std::string, std::string>> WordingTexts(SheetLanguage language) {
  const cli::SheetWording& w = cli::WordingFor(language);
  const cli::SheetLabels& l = w.labels;
  // The fields are listed by hand: one added to SheetLabels or SheetWording must be added here
  // too, or the glossary test does not look at it.
  std::vector<std::pair<std::string, std::string>> texts = {
      {"name", l.name},
      {"date", l.date},
      {"answerKey", l.answerKey},
      {"points", l.points},
      {"pointEach", l.pointEach},
      {"pointsEach", l.pointsEach},
      {"english", l.english},
      {"spanish", l.spanish},
      {"word", l.word},
      {"translation", l.translation},
      {"yourAnswer", l.yourAnswer},
      {"foldover", l.foldover},
      {"titleOfList", w.titleOfList},
      {"titleOfLists", w.titleOfLists},
      {"seed", w.seed},
      {"keyJob", w.keyJob},
      {"copyOf", w.copyOf},
      {"version", w.version},
      {"learner", w.learner},
      {"inSpanish", w.inSpanish},
      {"inEnglish", w.inEnglish},
  };
  // The instructions have one text for each of the three directions; the index goes into the name,
  // as in "choice[1]", so that a failure points at the entry.
  for (int direction = 0; direction < 3; ++direction) {
    const std::string which = "[" + std::to_string(direction) + "]";
    texts.push_back({"typed" + which, l.typed[direction]});
    texts.push_back({"choice" + which, l.choice[direction]});
    texts.push_back({"matching" + which, l.matching[direction]});
  }
  return texts;
}

// The Spanish sheet speaks as the command line's messages do: none of its
// texts uses a word po/GLOSSARY rejects ("Soluciones" for the answer key).
TEST(SheetLanguage, TheSpanishWordingUsesTheGlossarysWords) {
  const Glossary glossary = ReadGlossary(SourceFile("po/GLOSSARY"));
  // A glossary read as empty would let the loops below pass without comparing anything.
  ASSERT_GE(glossary.terms.size(), 20u);
  const auto texts = WordingTexts(SheetLanguage::kSpanish);
  for (const auto& [name, text] : texts) {
    // An empty text holds no rejected word, so it would pass the check below; it is refused here.
    EXPECT_FALSE(text.empty()) << name;
    for (const GlossaryTerm& term : glossary.terms) {
      for (const std::string& rejected : term.rejected) {
        EXPECT_FALSE(HoldsWord(text, rejected, true, true))
            << name << ": " << text << ": " << rejected << " (not used for " << term.english.front()
            << ", which is " << term.spanish << ")";
      }
    }
  }
  const cli::SheetWording& spanish = cli::WordingFor(SheetLanguage::kSpanish);
  EXPECT_EQ(spanish.labels.answerKey, "Respuestas");
  // keyJob is a format that takes the sheet's whole title and puts the word for the key after it.
  EXPECT_EQ(cli::Format(spanish.keyJob.c_str(), "Hoja de ejercicios: lista 3"),
            "Hoja de ejercicios: lista 3: respuestas");
}

class SheetTexts : public ::testing::Test {
 protected:
  // The fixed epoch gives every sheet the same date, which the tests look for. The two words of a
  // pair share their number and differ in their stem, so a text on the sheet shows which language
  // it is in.
  void SetUp() override {
    if (!PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    setenv("SOURCE_DATE_EPOCH", "1773446400", 1);  // 2026-03-14
    std::string list;
    for (int i = 1; i <= 12; ++i) {
      list += "word" + std::to_string(i) + ",palabra" + std::to_string(i) + ",";
    }
    rig.Put("esl1.DAT", list);
  }
  // This runs after a skipped test too, where the variable may not have been set; unsetenv accepts
  // that.
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

  // The key is always at the end, so one text holds both the learner's pages and the answers. A
  // failed run is reported and gives an empty text, so that its output is not read as a PDF;
  // ASSERT_EQ cannot be used in a function that returns a value.
  std::string Sheet(std::vector<std::string> options) {
    std::vector<std::string> arguments = {"quiz", "1", "--seed=5", "--key=end", "--to=-"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CliResult result = rig.RunHere(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.status == 0 ? PdfFile(result.out).Text() : std::string();
  }

  CliRig rig;
};

TEST_F(SheetTexts, FollowTheLanguageAsked) {
  struct Case {
    const char* option;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Each language's absent list holds the other's words, so a sheet with one label left
  // untranslated fails. The date in figures, 2026-03-14, must appear in neither.
  const std::vector<Case> cases = {
      {"--language=es",
       {"Hoja de ejercicios: lista 1", "14 de marzo de 2026",
        "Nombre:", "Fecha:", "Traduzca al español.", "Respuestas", "semilla 5"},
       {"Worksheet", "Name:", "Date:", "Answer key", "seed", "2026-03-14", "Translate"}},
      {"--language=en",
       {"Worksheet: list 1", "14 March 2026", "Name:", "Date:", "Translate into Spanish.",
        "Answer key", "seed 5"},
       {"Hoja", "Nombre", "Fecha", "Respuestas", "semilla", "2026-03-14", "Traduzca"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string text = Sheet({c.option});
    for (const std::string& part : c.present) {
      EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
    for (const std::string& part : c.absent) {
      EXPECT_EQ(text.find(part), std::string::npos) << part << " in\n" << text;
    }
  }
  // Multiple choice and the other direction have their own instructions.
  EXPECT_NE(Sheet({"--language=es", "--type=choice", "--direction=es-en"})
                .find("Elija la traducción al inglés."),
            std::string::npos);
  // The type chooses the verb and the direction the language named: es-en asks for English.
  EXPECT_NE(Sheet({"--language=en", "--type=choice", "--direction=es-en"})
                .find("Choose the English translation."),
            std::string::npos);
}

// Under a locale that is neither Spanish nor English (C here), the sheet
// is Spanish, as every screen of the program.
TEST_F(SheetTexts, AreSpanishUnderTheCLocale) {
  // setlocale returns a pointer to storage that a later call may overwrite, so the name is copied
  // before the locale is changed.
  const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
  std::setlocale(LC_MESSAGES, "C");
  const std::string text = Sheet({});
  // The locale belongs to the whole process; left at C, it would reach the tests that run after
  // this one.
  std::setlocale(LC_MESSAGES, saved.c_str());
  EXPECT_NE(text.find("Nombre:"), std::string::npos) << text;
  EXPECT_NE(text.find("14 de marzo de 2026"), std::string::npos) << text;
}

// On a mixed sheet each question says which language to answer in: an
// English word in Spanish, a Spanish one in English; the key has the
// answers alone.
TEST_F(SheetTexts, MixedSheetsSayForEachQuestionWhichLanguageToAnswerIn) {
  for (const char* language : {"--language=es", "--language=en"}) {
    SCOPED_TRACE(language);
    const bool spanish = std::string(language) == "--language=es";
    const std::string inSpanish = spanish ? "(en español)" : "(in Spanish)";
    const std::string inEnglish = spanish ? "(en inglés)" : "(in English)";
    const std::string text = Sheet({language, "--direction=mixed"});
    // The learner's pages are cut off at the key's heading, so that only questions are counted
    // below.
    const std::string questions = text.substr(0, text.find(spanish ? "Respuestas" : "Answer key"));
    // For "3. word7 (in Spanish)" group 2 is "word" and group 3 "(in Spanish)", parentheses
    // included, as in the expected texts.
    static const std::regex kQuestion(R"(\b(\d+)\. (word|palabra)\d+ (\([^)]*\)))");
    int count = 0;
    for (auto it = std::sregex_iterator(questions.begin(), questions.end(), kQuestion);
         it != std::sregex_iterator(); ++it) {
      ++count;
      EXPECT_EQ((*it)[3].str(), (*it)[2].str() == "word" ? inSpanish : inEnglish) << it->str();
    }
    // A question without its language does not match the pattern, so it shows up here as a count
    // below the list's 12 pairs.
    EXPECT_EQ(count, 12) << questions;
    // Were the heading missing, find would give npos and substr would throw, failing the test.
    const std::string key = text.substr(text.find(spanish ? "Respuestas" : "Answer key"));
    EXPECT_EQ(key.find("("), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace lexi::testing
