#include "cli/export_command.h"

#include <ostream>

#include "cli/list_reading.h"
#include "cli/list_text.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "lists/list_file.h"
#include "shell/word_table.h"

namespace lexi::cli {

namespace {

ListContents ReadForExport(CommandContext& context, const std::string& numberText) {
  try {
    return ReadWholeList(context.files, ListFileNameFromText(numberText));
  } catch (const ErrorRaised& failure) {
    if (failure.number() == error::kFileNotFound) {
      throw CommandFailed(ListLabel(numberText) + ": no such list in " +
                          (context.folder == "." ? "the current folder" : context.folder));
    }
    throw CommandFailed(ListLabel(numberText) + ": " + FileErrorText(failure));
  }
}

void WarnAboutContents(CommandContext& context, const std::string& numberText,
                       const ListContents& contents, TableFormat format) {
  const std::string label = ListLabel(numberText);
  if (contents.pairs.size() > static_cast<std::size_t>(kMaxPairs)) {
    Warn(context.err, label + " holds " + std::to_string(contents.pairs.size()) +
                          " pairs; the program loads at most 200 and refuses it; all are exported");
  }
  if (contents.unpaired) {
    Warn(context.err, label + ": the unpaired last field \"" +
                          Printable(Cp437ToUtf8(*contents.unpaired)) +
                          "\" is left out, as the program drops it");
  }
  if (format != TableFormat::Tsv) return;
  std::vector<int> blanked;
  for (std::size_t i = 0; i < contents.pairs.size(); ++i) {
    const WordPair& pair = contents.pairs[i];
    if (HoldsTabOrLineEnd(pair.english) || HoldsTabOrLineEnd(pair.spanish)) {
      blanked.push_back(static_cast<int>(i + 1));
    }
  }
  if (!blanked.empty()) {
    Warn(context.err, label + ": a tab or line end inside a text is written as a blank in " +
                          PairNumbers(blanked));
  }
}

}  // namespace

std::string ListLabel(const std::string& numberText) {
  return "list " + numberText + " (" + ListFileNameFromText(numberText) + ")";
}

int ExportCommand(CommandContext& context, const std::string& numberText, TableFormat format) {
  const ListContents contents = ReadForExport(context, numberText);
  WarnAboutContents(context, numberText, contents, format);
  const bool blankTabs = format == TableFormat::Tsv;
  for (const WordPair& pair : contents.pairs) {
    context.out << TableLine(format, ExportedText(pair.english, blankTabs),
                             ExportedText(pair.spanish, blankTabs));
  }
  return 0;
}

}  // namespace lexi::cli
