// The Spanish catalogue follows po/GLOSSARY: no translation uses a word the
// glossary rejects for a notion, and every placeholder of the help (FILE,
// SIZE...) is the glossary's Spanish one wherever a text names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/message_words.h"

namespace lexi::testing {
namespace {

bool SameInAnyCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && HoldsWord(a, b, true, false);
}

// Whether `word` may stand in the translation of `entry` all the same: the
// English names another term whose Spanish word it is.
bool NamedByAnotherTerm(const PoEntry& entry, const std::string& word, const Glossary& glossary) {
  for (const GlossaryTerm& term : glossary.terms) {
    if (!SameInAnyCase(term.spanish, word)) continue;
    for (const std::string& english : term.english) {
      if (HoldsWord(entry.msgid, english, true, true) ||
          HoldsWord(entry.msgidPlural, english, true, true)) {
        return true;
      }
    }
  }
  return false;
}

// "es.po:LINE: WORD (not used for TERM): TRANSLATION" for each rejected word found.
std::vector<std::string> RejectedWordsIn(const std::vector<PoEntry>& entries,
                                         const Glossary& glossary) {
  std::vector<std::string> found;
  for (const PoEntry& entry : entries) {
    for (const std::string& translation : entry.msgstrs) {
      for (const GlossaryTerm& term : glossary.terms) {
        for (const std::string& rejected : term.rejected) {
          if (!HoldsWord(translation, rejected, true, true)) continue;
          if (NamedByAnotherTerm(entry, rejected, glossary)) continue;
          found.push_back("es.po:" + std::to_string(entry.line) + ": " + rejected +
                          " (not used for " + term.english.front() + ", which is " + term.spanish +
                          "): " + translation);
        }
      }
    }
  }
  return found;
}

// The placeholders, longest first, so that E,S is taken before S.
std::vector<Placeholder> LongestFirst(std::vector<Placeholder> placeholders) {
  std::stable_sort(placeholders.begin(), placeholders.end(),
                   [](const Placeholder& a, const Placeholder& b) {
                     return a.english.size() > b.english.size();
                   });
  return placeholders;
}

// Each translation that lacks the Spanish placeholder of one its English
// names, or keeps an English placeholder.
std::vector<std::string> PlaceholderFaults(const std::vector<PoEntry>& entries,
                                           const Glossary& glossary) {
  const std::vector<Placeholder> placeholders = LongestFirst(glossary.placeholders);
  std::vector<std::string> found;
  for (const PoEntry& entry : entries) {
    const std::string place = "es.po:" + std::to_string(entry.line) + ": ";
    for (const std::string& said : entry.msgstrs) {
      std::string translation = said;
      std::string english = entry.msgid + "\n" + entry.msgidPlural;
      for (const Placeholder& placeholder : placeholders) {
        if (!HoldsWord(english, placeholder.english, false, false)) continue;
        english = WithoutWord(english, placeholder.english);
        if (!HoldsWord(translation, placeholder.spanish, false, false)) {
          found.push_back(place + "no " + placeholder.spanish + " for " + placeholder.english +
                          ": " + said);
        }
        translation = WithoutWord(translation, placeholder.spanish);
      }
      for (const Placeholder& placeholder : placeholders) {
        if (placeholder.english == placeholder.spanish) continue;
        if (HoldsWord(translation, placeholder.english, false, false)) {
          found.push_back(place + "the English " + placeholder.english + " kept: " + said);
        }
      }
    }
  }
  return found;
}

// A glossary of three terms and two placeholders, and a catalogue that
// breaks it in every way the checks look for (and keeps it where a word
// stands for another notion).
const char* const kSmallGlossary =
    "Terms: ...\n"
    "\n"
    "English              Spanish            not\n"
    "file                 fichero            archivo\n"
    "archive (zip, RAR)   archivo            fichero\n"
    "answers, answer key  respuestas         soluciones, solución\n"
    "\n"
    "Placeholders: ...\n"
    "\n"
    "English      Spanish\n"
    "FILE         FICHERO\n"
    "E,S          I,E\n"
    "S            S\n";

struct Entry {
  const char* msgid;
  const char* msgstr;
  int faults;  // rejected words and placeholder faults found in it
};

TEST(CatalogueGlossary, TheChecksFindEachWayOfBreakingTheGlossary) {
  const std::vector<Entry> table = {
      {"no such file", "no existe el fichero", 0},
      {"no such file", "no existe el archivo", 1},
      {"no such files", "no existen los Archivos", 1},  // any case, plural
      {"a zip archive", "un archivo zip", 0},           // the archive's own word
      {"an .apkg file is a zip archive", "un fichero .apkg es un archivo zip", 0},
      {"Answer key", "Soluciones", 1},
      {"Answer key", "Solución", 1},
      {"Answer key", "Respuestas", 0},
      {"Try it", "Pruebe", 0},  // a word only starting like one rejected
      {"write to FILE", "escribir en FICHERO", 0},
      {"write to FILE", "escribir en FILE", 2},  // no FICHERO, FILE kept
      {"write to FILE", "escribir en FICHEROS", 1},
      {"columns E,S", "columnas I,E", 0},  // E,S taken before S
      {"columns E,S", "columnas E,S", 2},  // no I,E, E,S kept
      {"seed S", "semilla S", 0},
      {"the PROFILE", "el PROFILE", 0},  // FILE inside another word
  };
  const Glossary glossary = ReadGlossary(kSmallGlossary);
  ASSERT_EQ(glossary.terms.size(), 3u);
  ASSERT_EQ(glossary.placeholders.size(), 3u);
  EXPECT_EQ(glossary.terms[1].english, std::vector<std::string>{"archive"});
  EXPECT_EQ(glossary.terms[2].rejected, (std::vector<std::string>{"soluciones", "solución"}));
  for (const Entry& row : table) {
    const std::vector<PoEntry> entries = {{row.msgid, "", {row.msgstr}, 1}};
    const std::size_t faults =
        RejectedWordsIn(entries, glossary).size() + PlaceholderFaults(entries, glossary).size();
    EXPECT_EQ(faults, static_cast<std::size_t>(row.faults)) << row.msgid << " / " << row.msgstr;
  }
}

TEST(CatalogueGlossary, ACatalogueIsReadEntryByEntry) {
  const std::vector<PoEntry> entries = ReadCatalogue(
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: es\\n\"\n"
      "\n"
      "#: src/a.cpp:1\n"
      "#, c-format\n"
      "msgid \"\"\n"
      "\"a \\\"long\\\" \"\n"
      "\"text\\n\"\n"
      "msgstr \"un texto \"\n"
      "\"\\\"largo\\\"\\n\"\n"
      "\n"
      "msgid \"%lu pair\"\n"
      "msgid_plural \"%lu pairs\"\n"
      "msgstr[0] \"%lu par\"\n"
      "msgstr[1] \"%lu pares\"\n"
      "\n"
      "#~ msgid \"gone\"\n"
      "#~ msgstr \"ido\"\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].msgid, "a \"long\" text\n");
  EXPECT_EQ(entries[0].msgstrs, std::vector<std::string>{"un texto \"largo\"\n"});
  EXPECT_EQ(entries[0].line, 7);
  EXPECT_EQ(entries[1].msgidPlural, "%lu pairs");
  EXPECT_EQ(entries[1].msgstrs, (std::vector<std::string>{"%lu par", "%lu pares"}));
}

// The project's glossary and Spanish catalogue, read whole.
struct SpanishCatalogue {
  Glossary glossary = ReadGlossary(SourceFile("po/GLOSSARY"));
  std::vector<PoEntry> entries = ReadCatalogue(SourceFile("po/es.po"));
};

TEST(CatalogueGlossary, NoSpanishTranslationUsesAWordTheGlossaryRejects) {
  const SpanishCatalogue spanish;
  ASSERT_GE(spanish.glossary.terms.size(), 20u);
  ASSERT_GE(spanish.entries.size(), 200u);
  for (const std::string& fault : RejectedWordsIn(spanish.entries, spanish.glossary)) {
    ADD_FAILURE() << fault;
  }
}

TEST(CatalogueGlossary, EverySpanishPlaceholderIsTheGlossarysOne) {
  const SpanishCatalogue spanish;
  ASSERT_GE(spanish.glossary.placeholders.size(), 10u);
  ASSERT_GE(spanish.entries.size(), 200u);
  for (const std::string& fault : PlaceholderFaults(spanish.entries, spanish.glossary)) {
    ADD_FAILURE() << fault;
  }
}

// A number of a printf format ("%d", "%4lu", "%zu") and the word after it.
const std::regex kCountedWord(R"re(%[0-9]*(?:hh|h|ll|l|z|j|t)?[diu] ([a-z]+))re");

// The words after the numbers of `text`, in order.
std::vector<std::string> WordsAfterNumbers(const std::string& text) {
  std::vector<std::string> words;
  for (std::sregex_iterator at(text.begin(), text.end(), kCountedWord), end; at != end; ++at) {
    words.push_back((*at)[1]);
  }
  return words;
}

// The words the catalogue counts: in an entry with plural forms, a word
// after a number that the plural text changes ("pair" and "pairs" of "list
// %d holds %lu pair"; not "holds", the same in both).
std::set<std::string> CountedWords(const std::vector<PoEntry>& entries) {
  std::set<std::string> words;
  for (const PoEntry& entry : entries) {
    if (entry.msgidPlural.empty()) continue;
    const std::vector<std::string> singular = WordsAfterNumbers(entry.msgid);
    const std::vector<std::string> plural = WordsAfterNumbers(entry.msgidPlural);
    for (std::size_t i = 0; i < std::min(singular.size(), plural.size()); ++i) {
      if (singular[i] == plural[i]) continue;
      words.insert(singular[i]);
      words.insert(plural[i]);
    }
  }
  return words;
}

// "es.po:LINE: WORD counted without plural forms: TEXT" for each entry
// without plural forms that puts a counted word after a number, as in
// "holds %d pairs", which reads "holds 1 pairs".
std::vector<std::string> CountsWithoutPluralForms(const std::vector<PoEntry>& entries) {
  const std::set<std::string> counted = CountedWords(entries);
  std::vector<std::string> found;
  for (const PoEntry& entry : entries) {
    if (!entry.msgidPlural.empty()) continue;
    const std::string& text = entry.msgid;
    for (std::sregex_iterator at(text.begin(), text.end(), kCountedWord), end; at != end; ++at) {
      if (counted.count((*at)[1]) == 0) continue;
      found.push_back("es.po:" + std::to_string(entry.line) + ": " + std::string((*at)[1]) +
                      " counted without plural forms: " + text);
    }
  }
  return found;
}

TEST(CatalogueCounts, ACountedWordWithoutPluralFormsIsFound) {
  struct Row {
    PoEntry entry;
    int faults;
  };
  const std::vector<Row> table = {
      {{"%lu pair written", "%lu pairs written", {}, 1}, 0},
      {{"%4lu line", "%4lu lines", {}, 2}, 0},
      {{"list %d holds %lu pair", "list %d holds %lu pairs", {}, 10}, 0},
      {{"list %d holds %d pairs", "", {}, 3}, 1},  // "holds" is no counted word
      {{"%zu lines left, %ld pairs", "", {}, 4}, 2},
      {{"Learned: %ld of %ld pairs.", "", {}, 5}, 1},
      {{"%4s pairs", "", {}, 6}, 0},  // "?" in the column, no number
      {{"list %d (%s)", "", {}, 7}, 0},
      {{"box %d, due %s", "", {}, 8}, 0},
      {{"the sheet asks %d questions", "", {}, 9}, 0},  // no entry counts questions
  };
  std::vector<PoEntry> entries;
  for (const Row& row : table) entries.push_back(row.entry);
  EXPECT_EQ(CountedWords(entries), (std::set<std::string>{"line", "lines", "pair", "pairs"}));
  const std::vector<std::string> found = CountsWithoutPluralForms(entries);
  for (const Row& row : table) {
    const std::string place = "es.po:" + std::to_string(row.entry.line) + ": ";
    const auto faults = std::count_if(found.begin(), found.end(), [&](const std::string& fault) {
      return fault.rfind(place, 0) == 0;
    });
    EXPECT_EQ(faults, row.faults) << row.entry.msgid;
  }
}

TEST(CatalogueCounts, EveryCountedWordOfTheCatalogueHasItsPluralForms) {
  const std::vector<PoEntry> entries = ReadCatalogue(SourceFile("po/es.po"));
  ASSERT_GE(entries.size(), 200u);
  const std::set<std::string> counted = CountedWords(entries);
  for (const char* word : {"pair", "pairs", "line", "lines", "questions", "answers"}) {
    EXPECT_EQ(counted.count(word), 1u) << word;
  }
  for (const std::string& fault : CountsWithoutPluralForms(entries)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace lexi::testing
