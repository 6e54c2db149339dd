#pragma once
// One imported file (or standard input) read into checked pairs: its bytes,
// their encoding, a flashcard program's header lines, the separator, the
// rows and the pairs.

#include <optional>
#include <string>

#include "cli/app/command.h"
#include "import/import_checking.h"
#include "import/table_format.h"
#include "import/text_decoding.h"

namespace lexi::cli {

// How the pairs are read from a file.
struct ReadingChoice {
  std::optional<TableFormat> format;           // --format: csv, tsv, excel or anki
  std::optional<std::string> separator;        // --separator: any text
  std::optional<TextEncoding> encoding;        // --encoding
  std::optional<std::string> sheet;            // --sheet: a workbook's sheet, by name or number
  std::optional<std::string> deck;             // --deck: a flashcard package's deck, by name
  std::optional<std::string> recordSeparator;  // --record-separator: not a line end
  PairChoice pairs;
};

struct SourcePairs {
  std::string label;  // for messages: the file as given, or "standard input"
  CheckedPairs checked;
  // How it was read, for the first look of a dry run.
  std::string encoding;           // "UTF-8", "Windows-1252" ...
  std::string separator;          // empty for a workbook or a deck
  std::string sheet;              // of a workbook
  std::string deck;               // of a flashcard package: the decks read and the collection
  std::vector<LineNote> leftOut;  // rows refused that --keep-going left out
};

// "standard input" for "-", the name as given otherwise.
std::string SourceLabel(const std::string& source);

// Reads `source` ("-" for standard input; a relative name is relative to
// where the command was started, not to -C) and checks its pairs. A file
// that cannot be opened or read, or is larger than any list could come
// from, raises CommandFailed; everything else wrong is a refusal of the
// result, and notices (the encoding guessed) are warnings of line 0.
SourcePairs ReadSourcePairs(CommandContext& context, const std::string& source,
                            const ReadingChoice& choice);

}  // namespace lexi::cli
