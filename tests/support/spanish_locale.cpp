/*
 * Tries es_ES.UTF-8 with setlocale, puts the earlier locale back, and compiles one into the given
 * folder only if the system has none.
 */
#include "support/spanish_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace lexi::testing {

bool MakeSpanishLocaleUsable(const std::filesystem::path& folder) {
  // Copied, because the next setlocale call may overwrite the string.
  const std::string current = std::setlocale(LC_MESSAGES, nullptr);
  const bool present = std::setlocale(LC_MESSAGES, "es_ES.UTF-8") != nullptr;
  std::setlocale(LC_MESSAGES, current.c_str());
  if (present) return true;
  const std::string command =
      "localedef -i es_ES -f UTF-8 '" + (folder / "es_ES.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return true;
}

}  // namespace lexi::testing
