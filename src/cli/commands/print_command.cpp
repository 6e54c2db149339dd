/*
 * Prints one list in either of two forms made from the same pairs. PrintCommand reads the list
 * once, builds a document from it, and adds a function that sends the full-screen program's
 * printout to a printer; DeliverPrintout gets both along with the output choice. Reading comes
 * first, so a list that cannot be read or is too long ends the command before anything is
 * delivered.
 */
#include "cli/commands/print_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "cli/app/command_options.h"
#include "cli/commands/export_command.h"
#include "cli/app/list_reading.h"
#include "cli/app/translation.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "lists/list_file.h"
#include "print_screens/list_printout.h"
#include "print_screens/printer_output.h"
#include "state/lists_state.h"
#include "state/word_table.h"

namespace lexi::cli {

namespace {

// Reads the whole list or throws: ListReadingFailed puts the list's label to a reading error, and
// a list over the limit is refused with its full count.
std::vector<WordPair> ReadList(CommandContext& context, const std::string& numberText) {
  std::vector<WordPair> pairs;
  ListSummary summary;
  try {
    summary = ReadEachPair(context.files, ListFileNameFromText(numberText),
                           [&pairs](long, const WordPair& pair) {
                             // Keeps at most one pair more than kMaxPairs, so an overlong file
                             // does not fill memory. The refusal below takes its count from the
                             // summary, not from this vector.
                             if (pairs.size() <= static_cast<std::size_t>(kMaxPairs))
                               pairs.push_back(pair);
                           });
  } catch (const ErrorRaised& failure) {
    throw ListReadingFailed(context, ListLabel(numberText), failure);
  }
  if (summary.pairs > kMaxPairs) {
    throw CommandFailed(Format(TrN("%s holds %ld pair; the program loads at most 200",
                                   "%s holds %ld pairs; the program loads at most 200",
                                   static_cast<unsigned long>(summary.pairs)),
                               ListLabel(numberText).c_str(), summary.pairs));
  }
  return pairs;
}

// The list as a table, its name and pair count in the heading; short pairs
// go in two tables side by side.
documents::Document ListDocument(const std::string& fileName, const std::vector<WordPair>& pairs,
                                 documents::TypeSize size) {
  using documents::Line;
  using documents::LineKind;
  documents::Document document;
  document.title =
      Format(TrN("%s: %zu pair", "%s: %zu pairs", pairs.size()), fileName.c_str(), pairs.size());
  document.date = DocumentDate();
  document.size = size;
  documents::Section& table = document.sections.emplace_back();
  table.sideBySide = true;
  table.head.push_back(Line{LineKind::kColumnHeads, {Tr("English"), Tr("Spanish")}});
  for (const WordPair& pair : pairs) {
    // The list's texts are CP437 and the document's are UTF-8, so each text is converted here.
    // Each pair is a block of its own.
    table.blocks.push_back(
        {{Line{LineKind::kPair, {Cp437ToUtf8(pair.english), Cp437ToUtf8(pair.spanish)}}}});
  }
  return document;
}

// The full-screen program's list printout of these pairs.
void PrintListAsTheProgramDoes(PrinterPort& printer, int printerType, const std::string& fileName,
                               const std::vector<WordPair>& pairs) {
  auto lists = std::make_unique<ListsState>();
  lists->ListFileName = fileName;
  lists->ListCount = static_cast<int>(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // The tables count from 1, the vector from 0: pairs[0] goes to At(1). ReadList's limit keeps
    // the last index within kMaxPairs.
    lists->ListEnglish.At(i + 1) = pairs[i].english;
    lists->ListSpanish.At(i + 1) = pairs[i].spanish;
  }
  PrintJobOpening(printer, printerType);
  PrintListLines(printer, printerType, *lists);
  PrintJobEnding(printer, printerType);
}

}  // namespace

int PrintCommand(CommandContext& context, const std::string& numberText,
                 const OutputChoice& output, documents::TypeSize size) {
  const std::string fileName = ListFileNameFromText(numberText);
  // Shared, because the function stored in the printout uses the pairs too: they live as long as
  // any copy of it does.
  auto pairs = std::make_shared<const std::vector<WordPair>>(ReadList(context, numberText));
  Printout printout{ListDocument(fileName, *pairs, size), fileName,
                    [fileName, pairs](PrinterPort& printer, int printerType) {
                      PrintListAsTheProgramDoes(printer, printerType, fileName, *pairs);
                    },
                    {}};
  return DeliverPrintout(context, output, printout);
}

// The parse writes into Arguments by reference and the returned function reads it afterwards. That
// function shares ownership, so the returned definition has to be kept until the parse is over and
// the command has run.
CommandDefinition DefinePrintCommand(CLI::App& app) {
  struct Arguments {
    std::string numberText;
    OutputChoice output;
    documents::TypeSize size = documents::TypeSize::kRegular;
  };
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command =
      app.add_subcommand("print", Tr("list N as a table, printed or as a PDF file"));
  AddListNumberArgument(*command, "N", arguments->numberText, Tr("the list number"))->required();
  AddTypeSizeOption(*command, arguments->size);
  AddOutputOptions(*command, arguments->output);
  return {command, [arguments](CommandContext& context) {
            return PrintCommand(context, arguments->numberText, arguments->output,
                                arguments->size);
          }};
}

}  // namespace lexi::cli
