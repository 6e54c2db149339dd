/*
 * Imports pairs from one or more sources into consecutive lists. RunImport reads and checks every
 * source before it plans the lists, and plans them all before writing, so a refusal in the last
 * source still stops the first from being written. Each SourcePairs carries its pairs, refusals
 * and warnings through these steps; a refusal left in any of them ends the import with status 1.
 * ImportCommand turns thrown failures into messages and the closing line that nothing was written.
 */
#include "cli/commands/import_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli/app/command_options.h"
#include "cli/app/list_reading.h"
#include "cli/app/translation.h"
#include "cli/commands/export_command.h"
#include "cli/commands/import_options.h"
#include "import/import_preview.h"
#include "import/import_writing.h"
#include "console/errors.h"
#include "state/word_table.h"

namespace lexi::cli {

namespace {

constexpr std::size_t kNotesShown = 20;

// Refusals or warnings of one file, each on its own line, cut short after
// 20 with how many more there were.
void ReportNotes(CommandContext& context, const SourcePairs& source,
                 const std::vector<LineNote>& notes, bool warnings) {
  for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
    const std::string place =
        notes[i].line == 0 ? source.label : source.label + ":" + std::to_string(notes[i].line);
    if (warnings) {
      Warn(context.err, place + ": " + notes[i].text);
    } else {
      context.err << kProgramName << ": " << place << ": " << notes[i].text << '\n';
    }
  }
  if (notes.size() <= kNotesShown) return;
  // The return above keeps this unsigned subtraction from wrapping; with 23 notes, 20 are shown
  // and `more` is 3.
  const unsigned long more = notes.size() - kNotesShown;
  const std::string text =
      warnings ? Format(TrN("%s: %lu more warning", "%s: %lu more warnings", more),
                        source.label.c_str(), more)
               : Format(TrN("%s: %lu more line refused", "%s: %lu more lines refused", more),
                        source.label.c_str(), more);
  if (warnings) {
    Warn(context.err, text);
  } else {
    context.err << kProgramName << ": " << text << '\n';
  }
}

// Whole files refused: no pairs at all, or too many for one list.
void CheckPairCounts(const ImportRequest& request, SourcePairs& source) {
  CheckedPairs& checked = source.checked;
  // Refused rows already explain the failure, so a source whose rows were all refused does not
  // also get "no pairs found".
  if (!checked.refusals.empty()) return;
  if (checked.pairs.empty()) {
    // With --split the number of pairs in a source has no limit here, since PlanLists divides
    // them.
    checked.refusals.push_back({0, Tr("no pairs found")});
  } else if (!request.split && checked.pairs.size() > static_cast<std::size_t>(kMaxPairs)) {
    const unsigned long count = checked.pairs.size();
    checked.refusals.push_back(
        {0, Format(TrN("%zu pair, but a list holds at most 200: --split writes them to "
                       "consecutive lists of 200 (--split=20 makes lessons of 20)",
                       "%zu pairs, but a list holds at most 200: --split writes them to "
                       "consecutive lists of 200 (--split=20 makes lessons of 20)",
                       count),
                   checked.pairs.size())});
  }
}

// The lists to write: each file from the next free place on, in lists of
// the split size.
std::vector<PlannedList> PlanLists(const ImportRequest& request,
                                   const std::vector<SourcePairs>& sources) {
  // Without --split the size is 200, and CheckPairCounts has already refused larger sources, so
  // each gives one list. The size must be at least 1, because the loop below advances by it.
  const std::size_t size = static_cast<std::size_t>(request.split.value_or(kMaxPairs));
  std::vector<PlannedList> lists;
  for (const SourcePairs& source : sources) {
    const std::vector<WordPair>& pairs = source.checked.pairs;
    // 450 pairs at size 200 start lists at 0, 200 and 400, holding 200, 200 and 50 pairs. A new
    // source starts a new list even if the last one has room.
    for (std::size_t at = 0; at < pairs.size(); at += size) {
      // Counts the lists planned so far over all sources: if the first source made three lists
      // from 12 on, the second begins at offset 3, list 15.
      const int offset = static_cast<int>(lists.size());
      const std::optional<std::string> number = NumberTextAfter(request.numberText, offset);
      if (!number) {
        // Thrown while planning, so none of the lists has been written yet.
        throw CommandFailed(
            Format(Tr("%s: the pairs would go past list 999"), source.label.c_str()));
      }
      const auto end = pairs.begin() + static_cast<long>(std::min(pairs.size(), at + size));
      lists.push_back({*number, std::vector<WordPair>(pairs.begin() + static_cast<long>(at), end)});
    }
  }
  return lists;
}

void ReportPlan(CommandContext& context, const std::vector<PlannedList>& lists, bool dryRun) {
  for (const PlannedList& list : lists) {
    const unsigned long count = list.pairs.size();
    const char* text =
        dryRun ? TrN("%s: %lu pair would be written", "%s: %lu pairs would be written", count)
               : TrN("%s: %lu pair written", "%s: %lu pairs written", count);
    context.out << Format(text, ListLabel(list.numberText).c_str(), count) << '\n';
  }
}

void WarnOfUntestedNames(CommandContext& context, const std::vector<PlannedList>& lists) {
  for (const PlannedList& list : lists) {
    if (std::optional<std::string> note = UntestedNameNote(list.numberText)) {
      Warn(context.err, ListLabel(list.numberText) + ": " + *note);
    }
  }
}

// The last line of every refused import.
void SayNothingWritten(CommandContext& context) {
  context.err << kProgramName << ": " << Tr("nothing written: no list was created or changed")
              << '\n';
}

// --keep-going: the rows refused become the rows left out, when any row
// could be read at all.
void LeaveOutRefusedRows(SourcePairs& source) {
  CheckedPairs& checked = source.checked;
  // A source without a single readable pair keeps its refusals, so --keep-going cannot turn it
  // into an empty import.
  if (checked.pairs.empty() || checked.refusals.empty()) return;
  for (LineNote& refusal : checked.refusals) {
    refusal.text = Format(Tr("left out: %s"), refusal.text.c_str());
  }
  source.leftOut = std::move(checked.refusals);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly; RunImport takes an
  // empty `refusals` as leave to go on.
  checked.refusals.clear();
}

void ReportLeftOut(CommandContext& context, const SourcePairs& source) {
  if (source.leftOut.empty()) return;
  // The rows come as warnings, cut short after 20; the line that follows gives the full count.
  ReportNotes(context, source, source.leftOut, true);
  const unsigned long count = source.leftOut.size();
  Warn(context.err, Format(TrN("%s: %lu line left out, the others imported (--keep-going)",
                               "%s: %lu lines left out, the others imported (--keep-going)", count),
                           source.label.c_str(), count));
}

int RunImport(CommandContext& context, const ImportRequest& request) {
  std::vector<SourcePairs> sources;
  for (const std::string& source : request.sources) {
    sources.push_back(ReadSourcePairs(context, source, request.reading));
    // Has to come before CheckPairCounts. That check returns early when there are refusals, and
    // what it adds itself must stay one: 250 good rows without --split are refused even with
    // --keep-going.
    if (request.keepGoing) LeaveOutRefusedRows(sources.back());
    CheckPairCounts(request, sources.back());
  }
  bool refused = false;
  // The loop does not stop at the first refused source, so the user sees the problems of all of
  // them in one run.
  for (const SourcePairs& source : sources) {
    ReportNotes(context, source, source.checked.refusals, false);
    refused = refused || !source.checked.refusals.empty();
  }
  if (refused) {
    SayNothingWritten(context);
    return 1;
  }
  const std::vector<PlannedList> lists = PlanLists(request, sources);
  if (request.dryRun) {
    CheckPlannedNames(context, lists, request.replace);
  } else {
    // Written, but not safely on the disk: said, and no "nothing written".
    if (WritePlannedLists(context, lists, request.replace) != 0) return 1;
  }
  if (request.dryRun) {
    for (const SourcePairs& source : sources) ShowFirstLook(context, source);
  }
  // A single list that was really written gets no line from here; a dry run reports its plan even
  // for one.
  if (request.dryRun || lists.size() > 1) ReportPlan(context, lists, request.dryRun);
  WarnOfUntestedNames(context, lists);
  // Warnings wait until the import has gone through; a refused one shows its refusals alone.
  for (const SourcePairs& source : sources) {
    ReportNotes(context, source, source.checked.warnings, true);
    ReportLeftOut(context, source);
  }
  return 0;
}

}  // namespace

// Both handlers fall through to the "nothing written" line, so the steps after the writing must
// not throw these errors. When RunImport returns 1 itself, it has already said what applies.
int ImportCommand(CommandContext& context, const ImportRequest& request) {
  try {
    return RunImport(context, request);
  } catch (const CommandFailed& failure) {
    context.err << kProgramName << ": " << failure.what() << '\n';
  } catch (const ErrorRaised& failure) {
    context.err << kProgramName << ": " << FileErrorText(failure) << '\n';
  }
  SayNothingWritten(context);
  return 1;
}

CommandDefinition DefineImportCommand(CLI::App& app) {
  // The parser fills the request after this function has returned, so the run function shares its
  // ownership.
  auto request = std::make_shared<ImportRequest>();
  CLI::App* command = app.add_subcommand(
      "import", Tr("pairs from FILE (- for standard input) become list N; several files, or "
                   "a file split in lessons, make lists N, N+1, ..."));
  AddListNumberArgument(*command, "N", request->numberText, Tr("the (first) list number"))
      ->required();
  command->add_option("FILE", request->sources, Tr("the pairs; - for standard input"))
      ->type_name("")
      ->required();
  const auto options = std::make_shared<ImportOptionTexts>();
  AddImportOptions(*command, *request, *options);
  return {command, [request, options](CommandContext& context) {
            // The option texts are carried over into the request here, after parsing, and this
            // must happen before ImportCommand reads it.
            ApplyImportOptions(*options, *request);
            return ImportCommand(context, *request);
          }};
}

}  // namespace lexi::cli
