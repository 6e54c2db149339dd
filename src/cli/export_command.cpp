/*
 * Writes one list to the output as CSV or TSV rows and then tells on the error stream what the
 * rows do not show. ExportCommand hands ReadEachPair a callback that writes each pair and notes
 * the numbers of those whose text changes; the warnings come after the last row, from these notes
 * and the summary returned. DefineExportCommand ties this to the command line.
 */
#include "cli/export_command.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command_options.h"

#include <ostream>

#include "cli/list_reading.h"
#include "cli/list_text.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "lists/list_file.h"
#include "shell/word_table.h"

namespace lexi::cli {

namespace {

// Needs the finished summary, so it runs after the last row. Nothing here changes the exit status.
void WarnAfterExport(CommandContext& context, const std::string& numberText,
                     const ListSummary& summary, const PairNumbers& blanked) {
  const std::string label = ListLabel(numberText);
  if (summary.pairs > kMaxPairs) {
    Warn(context.err, label + " holds " + std::to_string(summary.pairs) +
                          " pairs; the program loads at most 200 and refuses it; all are exported");
  }
  if (summary.unpaired) {
    Warn(context.err, label + ": the unpaired last field \"" +
                          Printable(Cp437ToUtf8(*summary.unpaired)) +
                          "\" is left out, as the program drops it");
  }
  if (!blanked.empty()) {
    Warn(context.err, label + ": a tab or line end inside a text is written as a blank in " +
                          blanked.Text());
  }
}

}  // namespace

std::string ListLabel(const std::string& numberText) {
  return "list " + numberText + " (" + ListFileNameFromText(numberText) + ")";
}

int ExportCommand(CommandContext& context, const std::string& numberText, TableFormat format) {
  const bool blankTabs = format == TableFormat::Tsv;
  PairNumbers blanked;
  ListSummary summary;
  // Each pair is written as it is read: a list of any length costs no memory.
  const auto writePair = [&](long number, const WordPair& pair) {
    // Only TSV notes pairs; in CSV blankTabs is false. A pair with tabs on both sides is added
    // once.
    if (blankTabs && (HoldsTabOrLineEnd(pair.english) || HoldsTabOrLineEnd(pair.spanish))) {
      blanked.Add(number);
    }
    context.out << TableLine(format, ExportedText(pair.english, blankTabs),
                             ExportedText(pair.spanish, blankTabs));
  };
  try {
    summary = ReadEachPair(context.files, ListFileNameFromText(numberText), writePair);
  } catch (const ErrorRaised& failure) {
    // Rows written before a failure stay in the output; the exception only ends the command.
    if (failure.number() == error::kFileNotFound) {
      throw CommandFailed(ListLabel(numberText) + ": no such list in " +
                          (context.folder == "." ? "the current folder" : context.folder));
    }
    throw CommandFailed(ListLabel(numberText) + ": " + FileErrorText(failure));
  }
  WarnAfterExport(context, numberText, summary, blanked);
  return 0;
}

CommandDefinition DefineExportCommand(CLI::App& app) {
  struct Arguments {
    std::string numberText;
    std::string formatName;
  };
  // The parser fills these strings after this function has returned, so the lambda's copy of the
  // pointer keeps them alive.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command =
      app.add_subcommand("export", "list N to standard output as UTF-8 CSV (default) or TSV");
  AddListNumberArgument(*command, "N", arguments->numberText, "the list number")->required();
  AddFormatOption(*command, arguments->formatName);
  return {command, [arguments](CommandContext& context) {
            // Looked up when the command runs, since formatName is not yet filled at definition
            // time.
            const TableFormat format =
                FormatNamed(arguments->formatName).value_or(TableFormat::Csv);
            return ExportCommand(context, arguments->numberText, format);
          }};
}

}  // namespace lexi::cli
