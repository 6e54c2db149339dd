#include "cli/app/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/commands_program.h"

namespace lexi::cli {

// Never in C or POSIX, where LANGUAGE is not looked at either; in one of
// C's character-set variants (C.UTF-8) only through LANGUAGE.
bool TranslationPossible(const char* messagesLocale) {
  if (messagesLocale == nullptr) return false;
  const std::string_view name(messagesLocale);
  if (name == "C" || name == "POSIX") return false;
  const char* languages = std::getenv("LANGUAGE");
  const bool languagesGiven = languages != nullptr && *languages != '\0';
  return languagesGiven || !name.starts_with("C.");
}

void SetUpTranslation() { SetUpCommandLineMessages(); }

void SetUpTranslationWhereUsable() {
  // The character set only serves translated messages (the system's own
  // among them), and finding the catalogues costs a walk through the
  // program's folders: neither is set up where no message can be
  // translated; the locale of messages is still the user's.
  if (TranslationPossible(std::setlocale(LC_MESSAGES, ""))) SetUpTranslation();
}

const char* Tr(const char* text) { return dgettext(kTextDomain, text); }

const char* TrN(const char* singular, const char* plural, unsigned long count) {
  return dngettext(kTextDomain, singular, plural, count);
}

std::string Format(const char* pattern, ...) {
  va_list arguments;
  va_start(arguments, pattern);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

}  // namespace lexi::cli
