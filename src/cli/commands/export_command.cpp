#include "cli/commands/export_command.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

#include "cli/app/command_options.h"

#include <ostream>

#include "cli/app/list_reading.h"
#include "cli/app/output_check.h"
#include "cli/app/translation.h"
#include "cli/commands/lists_command.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "files/list_publishing.h"
#include "import/list_text.h"
#include "lists/list_file.h"
#include "state/word_table.h"

namespace lexi::cli {

namespace {

void WarnAfterExport(CommandContext& context, const std::string& numberText,
                     const ListSummary& summary, const PairNumbers& blanked) {
  const std::string label = ListLabel(numberText);
  if (summary.pairs > kMaxPairs) {
    Warn(context.err, Format(Tr("%s holds %ld pairs; the program loads at most 200 and refuses "
                                "it; all are exported"),
                             label.c_str(), summary.pairs));
  }
  if (summary.unpaired) {
    Warn(context.err, Format(Tr("%s: the unpaired last field \"%s\" is left out, as the program "
                                "drops it"),
                             label.c_str(), Printable(Cp437ToUtf8(*summary.unpaired)).c_str()));
  }
  if (!blanked.empty()) {
    Warn(context.err, Format(Tr("%s: a tab or line end inside a text is written as a blank in %s"),
                             label.c_str(), blanked.Text().c_str()));
  }
}

}  // namespace

std::string ListLabel(const std::string& numberText) {
  return Format(Tr("list %s (%s)"), numberText.c_str(), ListFileNameFromText(numberText).c_str());
}

namespace {

// Writes a list's pairs as a table of the format through `write`, pair by
// pair as they are read (a list of any length costs no memory), with the
// warnings about what could not go into it.
void ExportTable(CommandContext& context, const std::string& numberText,
                 const std::string& diskName, TableFormat format,
                 const std::function<void(const std::string&)>& write) {
  const bool blankTabs = format == TableFormat::Tsv || format == TableFormat::Anki;
  PairNumbers blanked;
  ListSummary summary;
  write(TableStart(format));
  const auto writePair = [&](long number, const WordPair& pair) {
    if (blankTabs && (HoldsTabOrLineEnd(pair.english) || HoldsTabOrLineEnd(pair.spanish))) {
      blanked.Add(number);
    }
    write(TableLine(format, ExportedText(pair.english, blankTabs),
                    ExportedText(pair.spanish, blankTabs)));
  };
  try {
    summary = ReadEachPair(context.files, diskName, writePair);
  } catch (const ErrorRaised& failure) {
    // A list this user may not read is reported as missing by the file
    // service, with the system's reason.
    if (failure.number() == error::kFileNotFound && failure.detail().empty()) {
      throw CommandFailed(Format(Tr("%s: no such list in %s"), ListLabel(numberText).c_str(),
                                 context.folder == "." ? Tr("the current folder")
                                                       : context.folder.c_str()));
    }
    throw CommandFailed(Format(Tr("%s: cannot be read: %s"), ListLabel(numberText).c_str(),
                               LowerFirst(FileErrorText(failure)).c_str()));
  }
  WarnAfterExport(context, numberText, summary, blanked);
}

const char* ExtensionOf(TableFormat format) {
  return format == TableFormat::Tsv || format == TableFormat::Anki ? ".tsv" : ".csv";
}

}  // namespace

int ExportCommand(CommandContext& context, const std::string& numberText, TableFormat format) {
  ExportTable(context, numberText, ListFileNameFromText(numberText), format,
              [&](const std::string& text) { context.out << text; });
  CheckWrittenOut(context);
  return 0;
}

int ExportAllCommand(CommandContext& context, const std::string& folder, TableFormat format,
                     bool replace) {
  const std::vector<CatalogueEntry> lists = Catalogue(context.files);
  if (lists.empty()) throw CommandFailed(NoListsText(context));
  KeepRunningPastFileSizeLimit();
  ListPublisher publisher(folder);
  for (const CatalogueEntry& entry : lists) {
    const std::string name = "esl" + entry.numberText + ExtensionOf(format);
    std::string table;
    ExportTable(context, entry.numberText, entry.diskName, format,
                [&](const std::string& text) { table += text; });
    try {
      publisher.Add(name, table, replace);
    } catch (const ErrorRaised& failure) {
      if (failure.number() == error::kFileExists) {
        throw CommandFailed(Format(Tr("%s/%s exists; nothing written; --replace replaces it"),
                                   folder.c_str(), name.c_str()));
      }
      throw CommandFailed(Format(Tr("%s/%s: not written: %s"), folder.c_str(), name.c_str(),
                                 FileErrorText(failure).c_str()));
    }
  }
  try {
    publisher.PublishAll();
  } catch (const ErrorRaised& failure) {
    throw CommandFailed(Format(Tr("%s: nothing written: %s"), folder.c_str(),
                               FileErrorText(failure).c_str()));
  }
  for (const CatalogueEntry& entry : lists) {
    context.out << Format(Tr("%s: written to %s/esl%s%s"), ListLabel(entry.numberText).c_str(),
                          folder.c_str(), entry.numberText.c_str(), ExtensionOf(format))
                << '\n';
  }
  CheckWrittenOut(context);
  return 0;
}

CommandDefinition DefineExportCommand(CLI::App& app) {
  struct Arguments {
    std::string numberText;
    std::string formatName;
    std::string allFolder;
    bool replace = false;
  };
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "export", Tr("list N to standard output as UTF-8 CSV (default), TSV, a spreadsheet's CSV "
                   "or flashcard notes; or every list to a folder"));
  CLI::Option* number =
      AddListNumberArgument(*command, "N", arguments->numberText, Tr("the list number"));
  AddFormatOption(*command, arguments->formatName);
  CLI::Option* all = command->add_option(
      "--all", arguments->allFolder,
      Tr("write every list to DIR as eslN.csv (eslN.tsv for tsv and anki)"))
      ->type_name("DIR");
  number->excludes(all);
  command->add_flag("--replace", arguments->replace,
                    Tr("with --all: replace files of those names in DIR"));
  // N or --all DIR, one of the two.
  command->final_callback([number, all] {
    if (number->count() == 0 && all->count() == 0) throw CLI::RequiredError(number->get_name());
  });
  return {command, [arguments, all](CommandContext& context) {
            const TableFormat format =
                FormatNamed(arguments->formatName).value_or(TableFormat::Csv);
            if (all->count() > 0) {
              return ExportAllCommand(context, arguments->allFolder, format, arguments->replace);
            }
            return ExportCommand(context, arguments->numberText, format);
          }};
}

}  // namespace lexi::cli
