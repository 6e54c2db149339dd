#pragma once
// The texts of a worksheet in the language the sheet is given in
// (--language), which is the learners' and need not be the locale's: one
// table of them per language, not the message catalogue. Every heading and
// label the sheet shows comes from here.

#include <ctime>
#include <string>
#include <vector>

#include "cli/documents/worksheet.h"

namespace lexi::cli {

enum class SheetLanguage { kSpanish, kEnglish };

struct SheetWording {
  SheetLabels labels;         // what the sheet and key documents print
  std::string titleOfList;    // "%d": "Worksheet: list 3"
  std::string titleOfLists;   // "%d" "%d": "Worksheet: lists 3 to 5"
  std::string seed;           // "%u": "seed 1234"
  std::string keyJob;         // "%s" (the title): the key's print job
  std::string copyOf;         // "%s" "%d" "%d": the job of one copy of several
  std::string version;        // "%s" "%s" (the letter): a version's title
  std::string learner;        // "%s" (the learner) "%s": a learner's sheet's title
  std::string inSpanish;      // after a question of a mixed sheet: the
  std::string inEnglish;      // language of its answer
};

const SheetWording& WordingFor(SheetLanguage language);

// The language --language names ("es", "en").
SheetLanguage SheetLanguageNamed(const std::string& name);

// The sheet's language by default: the one of the locale's messages
// (LANGUAGE, then LC_MESSAGES as the catalogue is chosen) when it is
// Spanish or English, else Spanish, the learners' language.
SheetLanguage DefaultSheetLanguage();
// The same for a locale's name and a LANGUAGE list ("es_ES.UTF-8", "en:es").
SheetLanguage SheetLanguageOfLocale(const std::string& localeName, const std::string& languages);

// A day as the sheet writes it: "21 de diciembre de 2026", "21 December 2026".
std::string SheetDate(const std::tm& day, SheetLanguage language);

// The questions of a mixed sheet, each asked with the language to answer
// in after it ("house (en español)").
std::vector<Question> WithAnswerLanguage(std::vector<Question> questions,
                                         const SheetWording& wording);

}  // namespace lexi::cli
