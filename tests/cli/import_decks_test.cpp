// Flashcard deck packages (tests/decks/*.apkg, made by make-decks in the
// documented layout): a collection of each version, two decks, HTML in the
// fields, a picture; and Quizlet's export with a card separator of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "cli/import_case.h"

namespace lexi::testing {
namespace {

std::string Deck(const std::string& name) {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  std::ifstream in(std::string(source != nullptr ? source : ".") + "/tests/decks/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImportDecks, EachCollectionVersionGivesTheDecksPairs) {
  std::vector<ImportCase> cases;
  for (const std::string name : {"deck2.apkg", "deck21.apkg", "deck21b.apkg"}) {
    const std::string bytes = Deck(name);
    const std::string media = kWarning + name +
                              ": the pictures and sounds of the deck are left out: only its "
                              "texts are imported\n";
    cases.push_back({"one deck by name", name, bytes, {"--deck=Inglés::Lección 1"},
                     "house,casa,the boy,el niño,song,canción,",
                     media + kWarning + name +
                         ":2: non-breaking spaces were written as blanks (in 1 text)\n"});
    cases.push_back({"a name in another letter case", name, bytes, {"--deck=ANIMALES"},
                     "dog,perro,", media});
    cases.push_back({"the fields the other way round", name, bytes,
                     {"--deck=Animales", "--columns=2,1"}, "perro,dog,", media});
    cases.push_back({"several decks and no --deck", name, bytes, {}, "",
                     "lexivanta: " + name +
                         ": 2 decks in the package: --deck=NAME picks one of \"Animales\", "
                         "\"Inglés::Lección 1\"\n" +
                         kNothingWritten});
    cases.push_back({"no such deck", name, bytes, {"--deck=Verbos"}, "",
                     "lexivanta: " + name +
                         ": no deck \"Verbos\" in the package; its decks: \"Animales\", "
                         "\"Inglés::Lección 1\"\n" +
                         kNothingWritten});
  }
  const std::string cut = Deck("deck21b.apkg").substr(0, 900);
  cases.push_back({"a package cut short", "cut.apkg", cut, {}, "",
                   "lexivanta: cut.apkg: a zip archive, not text: save the pairs from their "
                   "program as CSV or as text\n" +
                       kNothingWritten});
  cases.push_back({"--deck on a text", "in.csv", "a,b\n", {"--deck=x"}, "",
                   "lexivanta: in.csv: not a flashcard deck: --deck picks a deck of an .apkg "
                   "package\n" +
                       kNothingWritten});
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

TEST(ImportRecordSeparator, QuizletCardsEndingInTheirOwnSeparator) {
  const std::vector<ImportCase> cases = {
      {"cards ending in ;", "quizlet.txt", "house\tcasa;dog\tperro;", {"--record-separator=;"},
       "house,casa,dog,perro,", ""},
      {"a longer card separator and a custom term separator", "quizlet.txt",
       "house - casa\\\\dog - perro", {"--record-separator=\\\\", "--separator= - "},
       "house,casa,dog,perro,", ""},
  };
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

}  // namespace
}  // namespace lexi::testing
