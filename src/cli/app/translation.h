#pragma once
// The command line's words in the user's language (GNU gettext, domain
// "lexivanta"). Every message, warning, refusal and help text the command
// line writes goes through Tr (or TrN where it counts something), with the
// whole sentence as one text and its variable parts filled in by Format, so
// a translator sees the sentence and may reorder it. The full-screen
// program's texts are never translated.

#include <string>

#include "shell/commands_program.h"

namespace lexi::cli {

inline constexpr const char* kTextDomain = kCommandLineTextDomain;

// Binds the text domain to the installed catalogues (or LEXIVANTA_LOCALEDIR,
// for tests of an uninstalled build) and takes the messages' language from
// the locale.
void SetUpTranslation();

// The same, made only where a message can be translated: not in the C or
// POSIX locale, nor in a C.charset one without LANGUAGE, where only the
// locale of messages is taken (so that what reads it finds the user's).
// Called once by the commands program's main.
void SetUpTranslationWhereUsable();

// Whether a message can be translated with `messagesLocale` (what
// setlocale answered for LC_MESSAGES; null when it failed) and LANGUAGE.
bool TranslationPossible(const char* messagesLocale);

// The text in the user's language; the text itself where no catalogue has it.
const char* Tr(const char* text);
// The singular or plural form for `count`, in the user's language.
const char* TrN(const char* singular, const char* plural, unsigned long count);

// printf-style filling of a translated text: Format(Tr("list %s: %s"), ...).
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace lexi::cli
