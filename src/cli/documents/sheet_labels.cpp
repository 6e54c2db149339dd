#include "cli/documents/sheet_labels.h"

#include <clocale>
#include <cstdlib>

namespace lexi::cli {

namespace {

const SheetLabels kSpanish = {
    "Nombre:",
    "Fecha:",
    "Soluciones",
    "Hoja de ejercicios: lista %d",
    "Hoja de ejercicios: listas %d a %d",
    "semilla %u",
    "%s: soluciones",
    "Elija la traducción al español.",
    "Elija la traducción al inglés.",
    "Elija la traducción.",
    "Traduzca al español.",
    "Traduzca al inglés.",
    "Traduzca cada palabra al otro idioma.",
    "(en español)",
    "(en inglés)",
    "Puntos:",
    "Cada pregunta: 1 punto.",
    "Cada pregunta: %d puntos.",
    "Inglés",
    "Español",
    "Palabra",
    "Traducción",
    "Su respuesta",
    "Escriba junto a cada palabra la letra de su traducción al español.",
    "Escriba junto a cada palabra la letra de su traducción al inglés.",
    "Escriba junto a cada palabra la letra de su traducción.",
    "Doble la hoja por la línea de puntos, escriba las traducciones y desdóblela para "
    "comprobarlas.",
};

const SheetLabels kEnglish = {
    "Name:",
    "Date:",
    "Answer key",
    "Worksheet: list %d",
    "Worksheet: lists %d to %d",
    "seed %u",
    "%s: answer key",
    "Choose the Spanish translation.",
    "Choose the English translation.",
    "Choose the translation.",
    "Translate into Spanish.",
    "Translate into English.",
    "Translate each word into the other language.",
    "(in Spanish)",
    "(in English)",
    "Points:",
    "Each question: 1 point.",
    "Each question: %d points.",
    "English",
    "Spanish",
    "Word",
    "Translation",
    "Your answer",
    "Write beside each word the letter of its Spanish translation.",
    "Write beside each word the letter of its English translation.",
    "Write beside each word the letter of its translation.",
    "Fold the page along the dashed line, write the translations, then unfold it to check them.",
};

constexpr const char* kSpanishMonths[] = {"enero",      "febrero", "marzo",     "abril",
                                          "mayo",       "junio",   "julio",     "agosto",
                                          "septiembre", "octubre", "noviembre", "diciembre"};
constexpr const char* kEnglishMonths[] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};

// The language a locale's name or a LANGUAGE entry begins with ("es", "en").
std::string LanguageOf(const std::string& name) { return name.substr(0, name.find_first_of("_.@")); }

}  // namespace

const SheetLabels& LabelsFor(SheetLanguage language) {
  return language == SheetLanguage::kEnglish ? kEnglish : kSpanish;
}

SheetLanguage SheetLanguageNamed(const std::string& name) {
  return name == "en" ? SheetLanguage::kEnglish : SheetLanguage::kSpanish;
}

SheetLanguage SheetLanguageOfLocale(const std::string& localeName, const std::string& languages) {
  std::string chosen = LanguageOf(localeName);
  // LANGUAGE counts only under a locale other than C, as for the catalogue.
  if (chosen != "C" && chosen != "POSIX" && !chosen.empty() && !languages.empty()) {
    chosen = LanguageOf(languages.substr(0, languages.find(':')));
  }
  return chosen == "en" ? SheetLanguage::kEnglish : SheetLanguage::kSpanish;
}

SheetLanguage DefaultSheetLanguage() {
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  const char* languages = std::getenv("LANGUAGE");
  return SheetLanguageOfLocale(locale != nullptr ? locale : "", languages != nullptr ? languages : "");
}

std::string SheetDate(const std::tm& day, SheetLanguage language) {
  const int month = day.tm_mon >= 0 && day.tm_mon < 12 ? day.tm_mon : 0;
  const std::string number = std::to_string(day.tm_mday);
  const std::string year = std::to_string(day.tm_year + 1900);
  if (language == SheetLanguage::kEnglish) {
    return number + " " + kEnglishMonths[month] + " " + year;
  }
  return number + " de " + kSpanishMonths[month] + " de " + year;
}

}  // namespace lexi::cli
