#pragma once
// The paper a document is made for, found in the user's settings as other
// programs find it: the command's own choice, else the PAPERSIZE variable,
// else /etc/papersize (the libpaper settings), else the paper of the
// locale's LC_PAPER; A4 when nothing says otherwise (the paper of Spain and
// most Spanish-speaking countries, and of the C locale).

#include <optional>
#include <string>
#include <string_view>

namespace lexi::documents {

struct Paper {
  std::string name;  // "a4", "letter"
  double widthPoints = 0;
  double heightPoints = 0;
};

Paper A4Paper();
Paper LetterPaper();

// A paper by its name in any letter case, blanks around it ignored: a4 and
// letter (also "us-letter", as some tools write it). Nothing for others.
std::optional<Paper> PaperNamed(std::string_view name);

// What the settings say, each empty when not set.
struct PaperSettings {
  std::string chosen;      // --paper
  std::string variable;    // PAPERSIZE
  std::string systemFile;  // the text of /etc/papersize
  std::string localeName;  // the LC_PAPER locale's name ("es_ES.UTF-8")
  // The locale's paper in millimetres (width, height), when it is a locale
  // of its own rather than C or POSIX.
  std::optional<std::pair<int, int>> localeMillimetres;
};

// The first setting that names a known paper wins; the locale's paper is
// Letter when it measures 216 x 279 mm and A4 otherwise.
Paper ChoosePaper(const PaperSettings& settings);

// The settings of this process: the environment, /etc/papersize (its first
// line that is not a comment) and LC_PAPER of the environment's locale.
PaperSettings ReadPaperSettings(std::string chosen);

}  // namespace lexi::documents
