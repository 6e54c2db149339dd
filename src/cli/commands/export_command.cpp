/*
 * Exports lists as text tables or workbooks, to standard output, to one file or to a folder. Pairs
 * come from ReadListForExport one at a time; ExportTable passes the text on through a callback,
 * while ExportWorkbook gathers rows first. For files, the full bytes of each list are made in
 * memory before PublishFiles is called, so a list that cannot be read stops the export before any
 * file is touched. File and workbook errors are turned into CommandFailed with a text naming the
 * list or file.
 */
#include "cli/commands/export_command.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "cli/app/command_options.h"

#include <ostream>

#include "cli/app/list_reading.h"
#include "cli/app/list_catalogue.h"
#include "cli/app/output_check.h"
#include "cli/app/placeholders.h"
#include "cli/app/translation.h"
#include "cli/commands/lists_command.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "files/list_publishing.h"
#include "import/list_text.h"
#include "lists/list_file.h"
#include "state/word_table.h"
#include "workbooks/books_program.h"

namespace lexi::cli {

namespace {

// Must run after the reading, since the pair count and the unpaired field are known only from the
// finished summary. An export that fails midway therefore gives none of these warnings.
void WarnAfterExport(CommandContext& context, const std::string& numberText,
                     const ListSummary& summary, const PairNumbers& blanked) {
  const std::string label = ListLabel(numberText);
  // The count only leads to a warning: a list of 201 pairs is still exported whole.
  if (summary.pairs > kMaxPairs) {
    Warn(context.err,
         Format(TrN("%s holds %ld pair; the program loads at most 200 and refuses it; all are "
                    "exported",
                    "%s holds %ld pairs; the program loads at most 200 and refuses it; all are "
                    "exported",
                    static_cast<unsigned long>(summary.pairs)),
                label.c_str(), summary.pairs));
  }
  if (summary.unpaired) {
    // The field is turned from CP437 into UTF-8 and passed through Printable before it is quoted
    // in the message.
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

ListSummary ReadListForExport(CommandContext& context, const std::string& numberText,
                              const std::string& diskName, const PairVisitor& visit) {
  // The visitor runs inside this try as well, so an ErrorRaised thrown while handling a pair is
  // also reported as a failure to read the list.
  try {
    return ReadEachPair(context.files, diskName, visit);
  } catch (const ErrorRaised& failure) {
    // A list this user may not read is reported as missing by the file
    // service, with the system's reason.
    if (failure.number() == error::kFileNotFound && failure.detail().empty()) {
      // An empty detail is what tells a list that is really missing from one the system would not
      // open; the latter keeps its reason below.
      throw CommandFailed(NoSuchListText(ListLabel(numberText), context.folder));
    }
    throw CommandFailed(Format(Tr("%s: cannot be read: %s"), ListLabel(numberText).c_str(),
                               LowerFirst(FileErrorText(failure)).c_str()));
  }
}

ExportFormat ExportFormatNamed(const std::string& name) {
  // For the workbooks the table format is just a filler: ExtensionOf and ExportedBytes look at
  // `workbook` first and use `table` only when it is empty.
  if (name == "xlsx") return {TableFormat::Csv, workbooks::WorkbookKind::Xlsx};
  if (name == "ods") return {TableFormat::Csv, workbooks::WorkbookKind::Ods};
  return {FormatNamed(name).value_or(TableFormat::Csv), std::nullopt};
}

namespace {

// Writes a list's pairs as a table of the format through `write`, pair by
// pair as they are read (a list of any length costs no memory), with the
// warnings about what could not go into it.
void ExportTable(CommandContext& context, const std::string& numberText,
                 const std::string& diskName, TableFormat format,
                 const std::function<void(const std::string&)>& write) {
  // Tabs separate the columns in these two formats, so a tab or line end inside a text would break
  // the row; for the other formats the text is passed on with this blanking off.
  const bool blankTabs = format == TableFormat::Tsv || format == TableFormat::Anki;
  PairNumbers blanked;
  ListSummary summary;
  // This goes out before the list is opened, so a failed read can leave a partial table behind. A
  // caller that must not show one has to collect the text first, as ExportedBytes does.
  write(TableStart(format));
  const auto writePair = [&](long number, const WordPair& pair) {
    if (blankTabs && (HoldsTabOrLineEnd(pair.english) || HoldsTabOrLineEnd(pair.spanish))) {
      // The pair is added once even when both its texts are affected, so the count in the warning
      // is of pairs, not of texts.
      blanked.Add(number);
    }
    write(TableLine(format, ExportedText(pair.english, blankTabs),
                    ExportedText(pair.spanish, blankTabs)));
  };
  summary = ReadListForExport(context, numberText, diskName, writePair);
  WarnAfterExport(context, numberText, summary, blanked);
}

// A list as a workbook of one sheet, a header row in Spanish over its pairs.
std::string ExportWorkbook(CommandContext& context, const std::string& numberText,
                           const std::string& diskName, workbooks::WorkbookKind kind) {
  // The header is a row like the others: a list of 3 pairs gives 4 rows. Unlike a text table, the
  // whole list is held in memory here.
  workbooks::TextRows rows{{"Inglés", "Español"}};
  const ListSummary summary =
      ReadListForExport(context, numberText, diskName, [&](long, const WordPair& pair) {
        rows.emplace_back(ExportedText(pair.english, false), ExportedText(pair.spanish, false));
      });
  // Nothing is blanked in a workbook, as the false above shows, so an empty PairNumbers keeps that
  // warning silent.
  WarnAfterExport(context, numberText, summary, PairNumbers());
  try {
    return workbooks::WorkbookBytesApart(kind, Format(Tr("List %s"), numberText.c_str()), rows);
  } catch (const workbooks::WorkbookError& failure) {
    throw CommandFailed(
        Format(Tr("%s: not written: %s"), ListLabel(numberText).c_str(), failure.what()));
  }
}

// The result is put straight after the list number, so it has to bring its own dot: "esl", "12"
// and ".csv" make "esl12.csv".
const char* ExtensionOf(const ExportFormat& format) {
  if (format.workbook) return workbooks::WorkbookKindName(*format.workbook);
  return format.table == TableFormat::Tsv || format.table == TableFormat::Anki ? ".tsv" : ".csv";
}

// The whole file a list becomes in the format.
std::string ExportedBytes(CommandContext& context, const std::string& numberText,
                          const std::string& diskName, const ExportFormat& format) {
  if (format.workbook) return ExportWorkbook(context, numberText, diskName, *format.workbook);
  std::string table;
  ExportTable(context, numberText, diskName, format.table,
              [&](const std::string& text) { table += text; });
  return table;
}

}  // namespace

int ExportCommand(CommandContext& context, const std::string& numberText, TableFormat format) {
  // Text goes to the stream as the list is read, so pairs already written stay there if a later
  // one fails.
  ExportTable(context, numberText, ListFileNameFromText(numberText), format,
              [&](const std::string& text) { context.out << text; });
  CheckWrittenOut(context);
  return 0;
}

namespace {

// The folder of an export: made when it does not exist (one level, as
// mkdir does). True when it was made here.
bool MadeFolder(const std::string& folder) {
  // Trying mkdir first, instead of looking whether the folder exists, leaves no gap between the
  // two in which that could change.
  if (mkdir(folder.c_str(), 0777) == 0) return true;
  // False means just that this run did not make it, so ExportAllCommand will not remove it after a
  // failure. EEXIST is also what a plain file of that name gives.
  if (errno == EEXIST) return false;
  if (errno == ENOENT) {
    // The trailing slashes have to go first: parent_path() of "a/b/" is "a/b", the folder itself,
    // while that of "a/b" is "a", the one to name in the message.
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    const std::string parent = std::filesystem::path(name).parent_path().string();
    throw CommandFailed(Format(Tr("%s: cannot be made, since %s does not exist either (one "
                                  "folder is made, as mkdir does); nothing written"),
                               folder.c_str(), parent.empty() ? "." : parent.c_str()));
  }
  throw CommandFailed(
      Format(Tr("%s: cannot be made: %s; nothing written"), folder.c_str(), std::strerror(errno)));
}

using NamedFiles = std::vector<std::pair<std::string, std::string>>;

// Writes the files into `folder`, all or none, each complete before any appears.
void PublishFiles(const std::string& folder, const NamedFiles& files, bool replace) {
  ListPublisher publisher(folder);
  for (const auto& [name, bytes] : files) {
    try {
      // Each file is added before PublishAll is called, so a failure on the third of five throws
      // while none has yet appeared under its name.
      publisher.Add(name, bytes, replace);
    } catch (const ErrorRaised& failure) {
      // Told apart from other failures because the user can solve it with --replace.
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
    throw CommandFailed(
        Format(Tr("%s: nothing written: %s"), folder.c_str(), FileErrorText(failure).c_str()));
  }
}

void ExportAllInto(CommandContext& context, const std::vector<CatalogueEntry>& lists,
                   const std::string& folder, const ExportFormat& format, bool replace) {
  // All lists are converted before the first is published, at the cost of holding every exported
  // file in memory at once.
  NamedFiles files;
  for (const CatalogueEntry& entry : lists) {
    files.emplace_back(std::string(kListNamePrefix) + entry.numberText + ExtensionOf(format),
                       ExportedBytes(context, entry.numberText, entry.diskName, format));
  }
  PublishFiles(folder, files, replace);
}

}  // namespace

int ExportToFileCommand(CommandContext& context, const std::string& numberText,
                        const ExportFormat& format, const std::string& path, bool replace) {
  KeepRunningPastFileSizeLimit();
  const std::filesystem::path file(path);
  // "out/a.csv" gives folder "out" and name "a.csv"; a bare "a.csv" gives ".". For "out/" the name
  // is empty, which is refused below.
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  const std::string name = file.filename().string();
  if (name.empty() || name == "." || name == "..") {
    throw CommandFailed(Format(Tr("%s: not a file name"), path.c_str()));
  }
  // The bytes are made while the arguments are built, before PublishFiles starts, so a failed read
  // leaves an existing target as it was.
  PublishFiles(
      folder,
      {{name, ExportedBytes(context, numberText, ListFileNameFromText(numberText), format)}},
      replace);
  context.out << Format(Tr("%s: written to %s"), ListLabel(numberText).c_str(), path.c_str())
              << '\n';
  CheckWrittenOut(context);
  return 0;
}

int ExportAllCommand(CommandContext& context, const std::string& folder, const ExportFormat& format,
                     bool replace) {
  const std::vector<CatalogueEntry> lists = Catalogue(context.files);
  // Checked before MadeFolder, so that a folder without lists does not lead to an empty export
  // folder.
  if (lists.empty()) throw CommandFailed(NoListsText(context));
  KeepRunningPastFileSizeLimit();
  const bool made = MadeFolder(folder);
  try {
    ExportAllInto(context, lists, folder, format, replace);
  } catch (...) {
    // A folder made for an export that wrote nothing is not left behind.
    if (made) rmdir(folder.c_str());
    throw;
  }
  // Printed after all files are published, so no line names a file of an export that failed. The
  // "esl" in the text has to match kListNamePrefix, which names the files.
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
    std::string toFile;
    bool replace = false;
  };
  // CLI11 fills these fields after this function has returned, so they live in shared storage that
  // the run function below keeps alive.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "export", Tr("list N to standard output as UTF-8 CSV (default), TSV, a spreadsheet's CSV "
                   "or flashcard notes; or every list to a folder"));
  CLI::Option* number =
      AddListNumberArgument(*command, "N", arguments->numberText, Tr("the list number"));
  AddFormatOption(*command, arguments->formatName, true);
  CLI::Option* all =
      command
          ->add_option(
              "--all", arguments->allFolder,
              Tr("write every list to DIR as eslN.csv (eslN.tsv for tsv and anki, eslN.xlsx and "
                 "eslN.ods for the workbooks)"))
          ->type_name("DIR")
          ->check(NotEmpty());
  CLI::Option* to = command
                        ->add_option("--to", arguments->toFile,
                                     Tr("write list N to FILE instead of standard output"))
                        ->type_name("FILE")
                        ->check(NotEmpty());
  // These two rule out N with --all and --to with --all; that at least one of N and --all is given
  // is left to the callback below.
  number->excludes(all);
  to->excludes(all);
  command->add_flag("--replace", arguments->replace,
                    Tr("with --all or --to: replace files of those names"));
  // N or --all DIR, one of the two.
  command->final_callback([number, all] {
    // Runs during parsing, so the RequiredError comes out of the parse like CLI11's own errors,
    // before any command runs.
    if (number->count() > 0 || all->count() > 0) return;
    // TRANSLATORS: "N or --all DIR is required", the placeholders translated.
    throw CLI::RequiredError(Format(Tr("%s or %s %s is required"), ShownName(*number).c_str(),
                                    all->get_name().c_str(), ShownValueName(*all).c_str()),
                             CLI::ExitCodes::RequiredError);
  });
  return {command, [arguments, all, to](CommandContext& context) {
            const ExportFormat format = ExportFormatNamed(arguments->formatName);
            if (all->count() > 0) {
              return ExportAllCommand(context, arguments->allFolder, format, arguments->replace);
            }
            // --to excludes --all, and the callback requires one of N and --all, so N has been
            // given whenever this branch is reached.
            if (to->count() > 0) {
              return ExportToFileCommand(context, arguments->numberText, format, arguments->toFile,
                                         arguments->replace);
            }
            // Checked last, when neither file option was given and standard output is the one
            // target left.
            if (format.workbook) {
              throw CommandFailed(Tr("a workbook is written to a file: --to=FILE, or --all DIR"));
            }
            return ExportCommand(context, arguments->numberText, format.table);
          }};
}

}  // namespace lexi::cli
