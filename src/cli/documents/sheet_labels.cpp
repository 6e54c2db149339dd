/*
 * Fills one table of sheet texts for each language and picks between them, and writes dates and
 * answer-language notes in the chosen language. The default choice reads the process's message
 * locale and LANGUAGE, then leaves the decision to a function that works on plain strings. Spanish
 * is the fallback on each path: only an exact "en" selects English. The tables hold UTF-8, while a
 * question's text is CP437, so a note is converted before it joins a question.
 */
#include "cli/documents/sheet_labels.h"

#include <clocale>
#include <cstdlib>

#include "console/cp437.h"

namespace lexi::cli {

namespace {

// The three entries of typed, choice and matching follow DirectionIndex in worksheet.cpp: 0 asks
// for Spanish, 1 for English, 2 is the mixed sheet. The templates must keep the same placeholders,
// in the same order and of the same types, as the English table, since the same Format calls fill
// both.
SheetWording SpanishWording() {
  SheetWording w;
  SheetLabels& l = w.labels;
  l.name = "Nombre:";
  l.date = "Fecha:";
  l.answerKey = "Respuestas";
  l.points = "Puntos:";
  l.pointEach = "Cada pregunta: 1 punto.";
  // PointsEach fills this one by replacing the first "%d" in the text, not through Format.
  l.pointsEach = "Cada pregunta: %d puntos.";
  l.english = "Inglés";
  l.spanish = "Español";
  l.word = "Palabra";
  l.translation = "Traducción";
  l.yourAnswer = "Su respuesta";
  l.typed[0] = "Traduzca al español.";
  l.typed[1] = "Traduzca al inglés.";
  l.typed[2] = "Traduzca cada palabra al otro idioma.";
  l.choice[0] = "Elija la traducción al español.";
  l.choice[1] = "Elija la traducción al inglés.";
  l.choice[2] = "Elija la traducción.";
  l.matching[0] = "Escriba junto a cada palabra la letra de su traducción al español.";
  l.matching[1] = "Escriba junto a cada palabra la letra de su traducción al inglés.";
  l.matching[2] = "Escriba junto a cada palabra la letra de su traducción.";
  l.foldover =
      "Doble la hoja por la línea de puntos, escriba las traducciones y desdóblela para "
      "comprobarlas.";
  w.titleOfList = "Hoja de ejercicios: lista %d";
  w.titleOfLists = "Hoja de ejercicios: listas %d a %d";
  w.seed = "semilla %u";
  w.keyJob = "%s: respuestas";
  w.copyOf = "%s (copia %d de %d)";
  w.version = "%s (versión %s)";
  w.learner = "%s: %s";
  w.inSpanish = "(en español)";
  w.inEnglish = "(en inglés)";
  return w;
}

SheetWording EnglishWording() {
  SheetWording w;
  SheetLabels& l = w.labels;
  l.name = "Name:";
  l.date = "Date:";
  l.answerKey = "Answer key";
  l.points = "Points:";
  l.pointEach = "Each question: 1 point.";
  l.pointsEach = "Each question: %d points.";
  l.english = "English";
  l.spanish = "Spanish";
  l.word = "Word";
  l.translation = "Translation";
  l.yourAnswer = "Your answer";
  l.typed[0] = "Translate into Spanish.";
  l.typed[1] = "Translate into English.";
  l.typed[2] = "Translate each word into the other language.";
  l.choice[0] = "Choose the Spanish translation.";
  l.choice[1] = "Choose the English translation.";
  l.choice[2] = "Choose the translation.";
  l.matching[0] = "Write beside each word the letter of its Spanish translation.";
  l.matching[1] = "Write beside each word the letter of its English translation.";
  l.matching[2] = "Write beside each word the letter of its translation.";
  l.foldover =
      "Fold the page along the dashed line, write the translations, then unfold it to check "
      "them.";
  w.titleOfList = "Worksheet: list %d";
  w.titleOfLists = "Worksheet: lists %d to %d";
  w.seed = "seed %u";
  w.keyJob = "%s: answer key";
  w.copyOf = "%s (copy %d of %d)";
  w.version = "%s (version %s)";
  w.learner = "%s: %s";
  w.inSpanish = "(in Spanish)";
  w.inEnglish = "(in English)";
  return w;
}

constexpr const char* kSpanishMonths[] = {"enero",      "febrero", "marzo",     "abril",
                                          "mayo",       "junio",   "julio",     "agosto",
                                          "septiembre", "octubre", "noviembre", "diciembre"};
constexpr const char* kEnglishMonths[] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};

// The language a locale's name or a LANGUAGE entry begins with ("es", "en").
std::string LanguageOf(const std::string& name) { return name.substr(0, name.find_first_of("_.@")); }

}  // namespace

// Each table is built once, at the first call, and lives until the program ends, so callers may
// keep the reference.
const SheetWording& WordingFor(SheetLanguage language) {
  static const SheetWording kSpanish = SpanishWording();
  static const SheetWording kEnglish = EnglishWording();
  return language == SheetLanguage::kEnglish ? kEnglish : kSpanish;
}

SheetLanguage SheetLanguageNamed(const std::string& name) {
  return name == "en" ? SheetLanguage::kEnglish : SheetLanguage::kSpanish;
}

SheetLanguage SheetLanguageOfLocale(const std::string& localeName, const std::string& languages) {
  std::string chosen = LanguageOf(localeName);
  // LANGUAGE counts only under a locale other than C, as for the catalogue.
  if (chosen != "C" && chosen != "POSIX" && !chosen.empty() && !languages.empty()) {
    // Only the first entry is looked at: under "es_ES.UTF-8", "en:es" gives English, but "fr:en"
    // gives Spanish.
    chosen = LanguageOf(languages.substr(0, languages.find(':')));
  }
  return chosen == "en" ? SheetLanguage::kEnglish : SheetLanguage::kSpanish;
}

SheetLanguage DefaultSheetLanguage() {
  // A null second argument asks for the current locale without changing it. Until the program has
  // set one, the answer is "C", which leads to Spanish whatever LANGUAGE says.
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  const char* languages = std::getenv("LANGUAGE");
  // Either pointer may be null, and a std::string must not be built from null, so an empty string
  // takes its place.
  return SheetLanguageOfLocale(locale != nullptr ? locale : "", languages != nullptr ? languages : "");
}

std::string SheetDate(const std::tm& day, SheetLanguage language) {
  // A month outside 0 to 11 would read past the tables, so it is shown as January; day and year
  // are used as given.
  const int month = day.tm_mon >= 0 && day.tm_mon < 12 ? day.tm_mon : 0;
  const std::string number = std::to_string(day.tm_mday);
  const std::string year = std::to_string(day.tm_year + 1900);
  if (language == SheetLanguage::kEnglish) {
    return number + " " + kEnglishMonths[month] + " " + year;
  }
  return number + " de " + kSpanishMonths[month] + " de " + year;
}

std::vector<Question> WithAnswerLanguage(std::vector<Question> questions,
                                         const SheetWording& wording) {
  for (Question& question : questions) {
    const std::string& language = question.englishToSpanish ? wording.inSpanish : wording.inEnglish;
    // StudentDocument later decodes the whole asked text from CP437, so UTF-8 bytes added here
    // unconverted would print as other characters.
    question.asked += Utf8ToCp437(" " + language);
  }
  return questions;
}

}  // namespace lexi::cli
