/*
 * Checks list numbers, finds them in file names, words the messages that name a list, and reads a
 * list file pair by pair. A file name is cut down to its number text and then held to the same
 * check as typed text. Reading keeps one pair at a time and passes it to the visitor, so what the
 * visitor throws also ends the reading.
 */
#include "cli/app/list_reading.h"

#include "console/whole_numbers.h"
#include "import/list_text.h"
#include "cli/app/translation.h"
#include "files/files.h"
#include "console/text_number.h"

namespace lexi::cli {

namespace {

constexpr std::size_t kLongestNumberText = 3;

}  // namespace

bool IsListNumberText(std::string_view text) {
  if (text.empty() || text.size() > kLongestNumberText) return false;
  for (char c : text) {
    // The cast matters where char is signed: a byte above 127 would be negative there and be
    // refused as a control character.
    if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '/') return false;
  }
  const double value = TextToNumber(text);
  return value >= 1 && value <= 999;
}

std::optional<std::string> ListNumberTextOfName(std::string_view name) {
  const std::string_view prefix = kListNamePrefix;
  const std::string extension = AsciiLowerCase(kListNameExtension);
  // At least one character must remain between prefix and extension, which also keeps the
  // subtraction below from wrapping.
  if (name.size() <= prefix.size() + extension.size()) return std::nullopt;
  const std::string lower = AsciiLowerCase(name);
  if (!lower.starts_with(prefix) || !lower.ends_with(extension)) {
    return std::nullopt;
  }
  // Cut from the name as given, not from the lower-case copy, so letters after the digits keep
  // their case.
  std::string text(name.substr(prefix.size(), name.size() - prefix.size() - extension.size()));
  if (!IsListNumberText(text)) return std::nullopt;
  return text;
}

std::string ListLabel(const std::string& numberText) {
  return Format(Tr("list %s (%s)"), numberText.c_str(), ListFileNameFromText(numberText).c_str());
}

std::string ListLabel(int number) {
  return Format(Tr("list %d (%s)"), number, ListFileNameForNumber(number).c_str());
}

std::optional<std::string> UntestedNameNote(const std::string& numberText) {
  const long number = static_cast<long>(FloorOf(TextToNumber(numberText)));
  // 007 gives 7, whose text "7" differs, so there is a note; 7 gives none.
  if (numberText == std::to_string(number)) return std::nullopt;
  return Format(Tr("the tests never read this file (they read list %ld from %s)"), number,
                ListFileNameForNumber(number).c_str());
}

ListSummary ReadEachPair(WorkingFolder& files, std::string_view name, const PairVisitor& visit) {
  ListSummary summary;
  files.Open(kListFile, name, FileMode::Input);
  try {
    std::string unpaired;
    while (std::optional<WordPair> pair = ReadPair(files, kListFile, &unpaired)) {
      visit(++summary.pairs, *pair);
    }
    // Blanks after the last comma read as an empty unpaired field: nothing
    // is lost there, so only a field with text counts.
    if (!unpaired.empty()) summary.unpaired = std::move(unpaired);
  } catch (...) {
    // Closes the list before passing on a failure from the reader or the visitor.
    files.CloseAll();
    throw;
  }
  files.CloseAll();
  return summary;
}

std::string NoSuchListText(const std::string& label, const std::string& folder) {
  return Format(Tr("%s: no such list in %s"), label.c_str(),
                folder == "." ? Tr("the current folder") : folder.c_str());
}

}  // namespace lexi::cli
