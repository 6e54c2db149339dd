/*
 * Turns the user's settings into one paper size. ReadPaperSettings gathers the raw texts and the
 * locale's measures without judging them; ChoosePaper, which reads neither environment nor files,
 * then tries them in order of rank. A setting that names no known paper counts as unset: "a5" as
 * the choice with PAPERSIZE "letter" gives Letter.
 */
#include "documents/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace lexi::documents {

namespace {

constexpr std::pair<int, int> kLetterMillimetres{216, 279};

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The first line of /etc/papersize that holds a name (libpaper allows
// comment lines starting with #).
std::string FirstNameLine(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line = Trimmed(text.substr(0, end));
    if (!line.empty() && line.front() != '#') return line;
    // The last line may have no newline. Without this break npos + 1 would wrap to 0, nothing
    // would be removed and the loop would not end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return {};
}

// Reads up to the first NUL byte, so a text file comes whole; one that cannot be opened gives an
// empty text.
std::string FileText(const char* path) {
  std::ifstream file(path);
  std::string text;
  std::getline(file, text, '\0');
  return text;
}

bool IsPlainLocale(const std::string& name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

Paper A4Paper() { return {"a4", 595.276, 841.89}; }
Paper LetterPaper() { return {"letter", 612, 792}; }

std::optional<Paper> PaperNamed(std::string_view name) {
  const std::string key = Trimmed(name);
  if (key == "a4") return A4Paper();
  if (key == "letter" || key == "us-letter") return LetterPaper();
  return std::nullopt;
}

Paper ChoosePaper(const PaperSettings& settings) {
  for (const std::string* named : {&settings.chosen, &settings.variable}) {
    if (auto paper = PaperNamed(*named)) return *paper;
  }
  if (auto paper = PaperNamed(FirstNameLine(settings.systemFile))) return *paper;
  if (settings.localeMillimetres && !IsPlainLocale(settings.localeName)) {
    return *settings.localeMillimetres == kLetterMillimetres ? LetterPaper() : A4Paper();
  }
  return A4Paper();
}

PaperSettings ReadPaperSettings(std::string chosen) {
  PaperSettings settings;
  settings.chosen = std::move(chosen);
  if (const char* variable = std::getenv("PAPERSIZE")) settings.variable = variable;
  settings.systemFile = FileText("/etc/papersize");
  // The locale's paper, read without changing the process's own locale.
  if (locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0))) {
    // The order in which the "" locale above is resolved; an empty variable counts as unset.
    const char* name = getenv("LC_ALL");
    if (name == nullptr || *name == '\0') name = getenv("LC_PAPER");
    if (name == nullptr || *name == '\0') name = getenv("LANG");
    settings.localeName = name != nullptr ? name : "";
    // glibc returns these two as numbers held in the pointer itself, so the pointer is converted
    // and must not be read through.
    const auto width = reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper));
    const auto height = reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper));
    // Set for the C locale too; ChoosePaper passes over that one by its name.
    settings.localeMillimetres =
        std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
    freelocale(paper);
  }
  return settings;
}

}  // namespace lexi::documents
