// Flashcard packages (tests/decks/*.apkg, made by make-fixtures): a collection of each version, nested decks, HTML fields,
// sounds and pictures; and packages that cannot be read. Besides, text whose pairs are
// separated by something other than a line end.
#include <gtest/gtest.h>

#include "support/cli_rig.h"
#include "cli/import_case.h"

namespace lexi::testing {
namespace {

std::string Deck(const std::string& name) { return TestData("decks/" + name); }

// The file name is part of the text, so a case can use this constant only if it calls its file
// mazo.apkg.
const std::string kMedia =
    kWarning +
    "mazo.apkg: 2 pictures and sounds of the package left out: a list holds words only\n";
// Expected when several decks are read because no --deck was given; a case that picks its decks
// does not get it.
const std::string kOldestDecks =
    kWarning +
    "mazo.apkg: 2 decks read together: \"Lecciones::Unidad 1\" (2 notes), "
    "\"Lecciones::Unidad 2\" (2 notes) (--deck=NAME reads one)\n";
// The first two pairs come from Unidad 1, the last two from Unidad 2.
const std::string kOldestPairs = "house,la casa,boy,el niño,song,canción,tree,árbol,";

// Standard error is compared whole, so the parts are joined in the order they are printed: decks
// read together, then media, then warnings about single notes. Notes are numbered through the
// whole package: with Unidad 2 picked, "tree" is still reported as mazo.apkg:4, not as 2.
TEST(ImportDecks, EachCollectionVersionGivesItsNotes) {
  const std::string oldest = Deck("oldest.apkg");
  // The pairs keep the order of the notes, but the warning need not name the decks in that order:
  // "to eat" of Verbos::Presente is written first, while Colores is named first.
  const std::string newest = Deck("anki21b.apkg");
  const std::vector<ImportCase> cases = {
      {"the oldest collection, every deck",
       "mazo.apkg",
       oldest,
       {},
       kOldestPairs,
       kOldestDecks + kMedia},
      {"one deck by its full name",
       "mazo.apkg",
       oldest,
       {"--deck=Lecciones::Unidad 2"},
       "song,canción,tree,árbol,",
       kMedia},
      {"a deck with those inside it, in another letter case",
       "mazo.apkg",
       oldest,
       {"--deck=lecciones"},
       kOldestPairs,
       kMedia},
      {"Spanish first",
       "mazo.apkg",
       oldest,
       {"--columns=2,1", "--deck=Lecciones::Unidad 1"},
       "la casa,house,el niño,boy,",
       kMedia + kWarning +
           "mazo.apkg:2: English text \"el niño\" holds characters the entry editor cannot type "
           "(ñ): a typed answer holding them can never be entered\n"},
      {"a third field",
       "mazo.apkg",
       oldest,
       {"--columns=1,3", "--deck=Lecciones::Unidad 2"},
       "",
       "lexivanta: mazo.apkg:4: 2 fields, but --columns needs 3: \"tree\", \"árbol\"\n" +
           kNothingWritten},
      {"collection.anki21 beside the stub",
       "mazo.apkg",
       Deck("anki21.apkg"),
       {},
       "dog,el perro,penguin,el pingüino,",
       ""},
      {"the compressed collection.anki21b beside the stub",
       "mazo.apkg",
       newest,
       {},
       "to eat,comer,to sleep,dormir,red,rojo,",
       kWarning + "mazo.apkg: 2 decks read together: \"Colores\" (1 note), "
                  "\"Verbos::Presente\" (2 notes) (--deck=NAME reads one)\n"},
      {"a nested deck of collection.anki21b",
       "mazo.apkg",
       newest,
       {"--deck=Verbos::Presente"},
       "to eat,comer,to sleep,dormir,",
       ""},
      {"a package known by its bytes, not its name",
       "mazo.zip",
       Deck("anki21.apkg"),
       {},
       "dog,el perro,penguin,el pingüino,",
       ""},
  };
  // Each case runs in its own folder, so list 20 is always new and the order of the cases does not
  // matter.
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

// The same two decks in a collection of each version.
TEST(ImportDecks, TheSameDecksInEachCollectionVersion) {
  std::vector<ImportCase> cases;
  // The name serves both as the fixture to load and as the imported file's name, so it also
  // appears in the expected messages. Five cases for each of three packages make fifteen.
  for (const std::string name : {"deck2.apkg", "deck21.apkg", "deck21b.apkg"}) {
    const std::string bytes = Deck(name);
    // The count covers the whole package, so this warning is expected whichever deck is picked.
    const std::string media = kWarning + name +
                              ": 1 picture or sound of the package left out: a list holds "
                              "words only\n";
    // The second note, "the boy", belongs to Inglés::Lección 1, so this warning is expected only
    // where that deck is read.
    const std::string blanks =
        kWarning + name + ":2: non-breaking spaces were written as blanks (in 1 text)\n";
    cases.push_back({"one deck by name",
                     name,
                     bytes,
                     {"--deck=Inglés::Lección 1"},
                     "house,casa,the boy,el niño,song,canción,",
                     media + blanks});
    cases.push_back(
        {"a name in another letter case", name, bytes, {"--deck=ANIMALES"}, "dog,perro,", media});
    // With the columns swapped, "perro" becomes the English text. It has no letter like ñ, so no
    // warning about characters that cannot be typed follows.
    cases.push_back({"the fields the other way round",
                     name,
                     bytes,
                     {"--deck=Animales", "--columns=2,1"},
                     "perro,dog,",
                     media});
    cases.push_back({"every deck when none is named",
                     name,
                     bytes,
                     {},
                     "house,casa,the boy,el niño,song,canción,dog,perro,",
                     kWarning + name +
                         ": 2 decks read together: \"Animales\" (1 note), \"Inglés::Lección 1\" "
                         "(3 notes) (--deck=NAME reads one)\n" +
                         media + blanks});
    // A deck that is not found stops the import before the media warning: only the refusal, with
    // the decks to choose from, and the closing line are printed.
    cases.push_back({"no such deck",
                     name,
                     bytes,
                     {"--deck=Verbos"},
                     "",
                     "lexivanta: " + name +
                         ": no deck \"Verbos\" in the package; its decks: \"Animales\" (1 note), "
                         "\"Inglés::Lección 1\" (3 notes)\n" +
                         kNothingWritten});
  }
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

// A deck name must match in full or up to a "::". So "lecciones" finds both units in the test
// above, but "Lecciones::Uni" and a bare "Unidad 3" find nothing here.
TEST(ImportDecks, PackagesThatCannotBeReadAreRefusedInOneLine) {
  const std::string cannot = "lexivanta: mazo.apkg: a flashcard package that cannot be read: ";
  // The case cut short drops the last 40 bytes, and with them the record that closes a zip archive
  // (22 bytes when it has no comment). The opening bytes still look like a zip, so the message
  // speaks of a damaged archive and not of a file that is none.
  const std::string oldest = Deck("oldest.apkg");
  const std::vector<ImportCase> cases = {
      {"not a zip",
       "mazo.apkg",
       "house\tcasa\n",
       {},
       "",
       "lexivanta: mazo.apkg: not a flashcard package: an .apkg file is a zip archive, and this "
       "is none (export the deck again, or save its notes as text)\n" +
           kNothingWritten},
      {"a zip without a collection",
       "mazo.apkg",
       Deck("no-collection.apkg"),
       {},
       "",
       cannot +
           "a zip archive without a collection (collection.anki21b, collection.anki21 or "
           "collection.anki2)\n" +
           kNothingWritten},
      {"the stub alone",
       "mazo.apkg",
       Deck("stub-only.apkg"),
       {},
       "",
       cannot +
           "collection.anki2 holds only the note asking for a newer program, and the "
           "package has no newer collection: export the deck again\n" +
           kNothingWritten},
      {"a collection that is no database",
       "mazo.apkg",
       Deck("damaged.apkg"),
       {},
       "",
       cannot + "a damaged collection database (file is not a database)\n" + kNothingWritten},
      {"a package cut short",
       "mazo.apkg",
       oldest.substr(0, oldest.size() - 40),
       {},
       "",
       cannot + "a damaged zip archive (Not a zip archive)\n" + kNothingWritten},
      {"no such deck",
       "mazo.apkg",
       oldest,
       {"--deck=Unidad 3"},
       "",
       "lexivanta: mazo.apkg: no deck \"Unidad 3\" in the package; its decks: "
       "\"Lecciones::Unidad 1\" (2 notes), \"Lecciones::Unidad 2\" (2 notes)\n" +
           kNothingWritten},
      {"a deck's name cut short is no deck",
       "mazo.apkg",
       oldest,
       {"--deck=Lecciones::Uni"},
       "",
       "lexivanta: mazo.apkg: no deck \"Lecciones::Uni\" in the package; its decks: "
       "\"Lecciones::Unidad 1\" (2 notes), \"Lecciones::Unidad 2\" (2 notes)\n" +
           kNothingWritten},
      {"--deck on a text",
       "in.csv",
       "a,b\n",
       {"--deck=Animales"},
       "",
       "lexivanta: in.csv: not a flashcard package: --deck picks a deck of an .apkg file\n" +
           kNothingWritten},
  };
  // The expected list is empty in each of these cases, so the helper also checks for status 1 and
  // an unchanged folder.
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

TEST(ImportDecks, TheFirstLookNamesTheDecksAndTheCollection) {
  CliRig rig;
  rig.Put("mazo.apkg", Deck("anki21b.apkg"));
  const FolderContents before = rig.Contents();
  // "verbos" matches the outer deck in another letter case, and the report then gives the full
  // name of the nested deck that was read.
  const CliResult result = rig.RunHere({"import", "20", "mazo.apkg", "--deck=verbos", "--dry-run"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "mazo.apkg: deck \"Verbos::Presente\", from collection.anki21b; no line of column "
            "names\n"
            "  English from column 1, Spanish from column 2\n"
            "  to eat → comer\n"
            "  to sleep → dormir\n"
            "list 20 (esl20.DAT): 2 pairs would be written\n");
  // A dry run ends with status 0 like a real import, so only the folder's contents show that list
  // 20 was not written.
  EXPECT_EQ(rig.Contents(), before);
}

// A separator after the last card adds no empty card, and line ends beside a separator are
// dropped. One inside a card becomes a blank: "la", a line feed and "casa" give "la casa".
// Messages count cards, not lines, so the lone "dog" is quizlet.txt:2 although the file is a
// single line.
TEST(ImportRecordSeparator, PairsSeparatedByOtherThanALineEnd) {
  const std::vector<ImportCase> cases = {
      {"a semicolon after each card",
       "quizlet.txt",
       "house\tcasa;dog\tel perro;",
       {"--record-separator=;"},
       "house,casa,dog,el perro,",
       ""},
      {"a line end beside the separator, a comma between the texts",
       "quizlet.txt",
       "house,casa\n||\ndog,el perro\n||\n",
       {"--record-separator=||", "--separator=,"},
       "house,casa,dog,el perro,",
       ""},
      {"a longer card separator and a separator of texts",
       "quizlet.txt",
       "house - casa\\\\dog - perro",
       {"--record-separator=\\\\", "--separator= - "},
       "house,casa,dog,perro,",
       ""},
      {"a line break inside a card",
       "quizlet.txt",
       "house\tla\ncasa;dog\tel perro",
       {"--record-separator=;"},
       "house,la casa,dog,el perro,",
       kWarning + "quizlet.txt:1: line breaks inside a text were written as blanks (in 1 text)\n"},
      {"a card of one text",
       "quizlet.txt",
       "house\tcasa;dog;",
       {"--record-separator=;"},
       "",
       "lexivanta: quizlet.txt:2: 1 field, not 2: \"dog\"\n" + kNothingWritten},
  };
  // In the source, four backslashes stand for a separator of two. The blanks in " - " belong to
  // that separator, so "house - casa" splits into texts without blanks at their ends.
  for (const ImportCase& c : cases) ExpectImportOutcome(c);
}

}  // namespace
}  // namespace lexi::testing
