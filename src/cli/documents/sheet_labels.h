#pragma once
// The texts of a worksheet in the language the sheet is given in
// (--language), which is the learners' and need not be the locale's: one
// table of them, not the message catalogue. Every heading and label the
// sheet shows comes from here.

#include <ctime>
#include <string>

namespace lexi::cli {

enum class SheetLanguage { kSpanish, kEnglish };

struct SheetLabels {
  std::string name;  // "Name:"
  std::string date;  // "Date:"
  std::string answerKey;
  std::string titleOfList;    // "%d": "Worksheet: list 3"
  std::string titleOfLists;   // "%d" "%d": "Worksheet: lists 3 to 5"
  std::string seed;           // "%u": "seed 1234"
  std::string keyJob;         // "%s" (the title): the key's print job
  std::string chooseSpanish;  // the instructions, by direction and type
  std::string chooseEnglish;
  std::string chooseEither;
  std::string translateSpanish;
  std::string translateEnglish;
  std::string translateEither;
  std::string inSpanish;  // after a question of a mixed sheet: the language of its answer
  std::string inEnglish;
  std::string points;      // "Points:" (the score box)
  std::string pointEach;   // "Each question: 1 point."
  std::string pointsEach;  // "%d": "Each question: 2 points."
  std::string english;     // "English" and "Spanish": the heads of a fold-over list
  std::string spanish;
  std::string word;  // "Word" and "Translation": its heads in mixed direction
  std::string translation;
  std::string yourAnswer;  // "Your answer": the column to write in
  std::string matchSpanish;  // the instructions of a matching sheet, by direction
  std::string matchEnglish;
  std::string matchEither;
  std::string foldover;  // the instruction of a fold-over list
};

const SheetLabels& LabelsFor(SheetLanguage language);

// The language --language names ("es", "en").
SheetLanguage SheetLanguageNamed(const std::string& name);

// The sheet's language by default: the one of the locale's messages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as the catalogue is chosen) when it
// is Spanish or English, else Spanish, the learners' language.
SheetLanguage DefaultSheetLanguage();
// The same for a locale's name and a LANGUAGE list ("es_ES.UTF-8", "en:es").
SheetLanguage SheetLanguageOfLocale(const std::string& localeName, const std::string& languages);

// A day as the sheet writes it: "21 de diciembre de 2026", "21 December 2026".
std::string SheetDate(const std::tm& day, SheetLanguage language);

}  // namespace lexi::cli
