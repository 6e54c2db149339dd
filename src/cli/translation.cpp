/*
 * Looks up messages with gettext and fills in printf patterns. SetUpTranslation must run before Tr
 * and TrN, which search the domain it binds.
 */
#include "cli/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#ifndef LEXI_LOCALEDIR
#define LEXI_LOCALEDIR "/usr/local/share/locale"
#endif

namespace lexi::cli {

void SetUpTranslation() {
  std::setlocale(LC_ALL, "");
  // Numbers are written the same in every language (a list is 12, not 12,0).
  std::setlocale(LC_NUMERIC, "C");
  const char* folder = std::getenv("LEXIVANTA_LOCALEDIR");
  bindtextdomain(kTextDomain, folder != nullptr && *folder != '\0' ? folder : LEXI_LOCALEDIR);
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

const char* Tr(const char* text) { return dgettext(kTextDomain, text); }

const char* TrN(const char* singular, const char* plural, unsigned long count) {
  return dngettext(kTextDomain, singular, plural, count);
}

std::string Format(const char* pattern, ...) {
  va_list arguments;
  va_start(arguments, pattern);
  va_list again;
  // The measuring call uses up its argument list, so the writing call needs its own copy.
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);
  std::string text;
  if (length > 0) {
    // vsnprintf also writes a closing null: a text of 2 characters needs 3, and is then cut back
    // to 2.
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

}  // namespace lexi::cli
