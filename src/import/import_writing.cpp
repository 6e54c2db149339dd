/*
 * Puts planned lists on disk in two stages: each one is first added to a ListPublisher as a file
 * name and its bytes, and only when all were accepted does PublishAll run. CheckPlannedNames makes
 * the test for existing lists alone, without adding anything. An ErrorRaised from either stage is
 * turned into a CommandFailed that names the list concerned.
 */
#include "import/import_writing.h"

#include <cstring>
#include <ostream>

#include "cli/app/list_reading.h"
#include "cli/app/output_check.h"
#include "cli/app/translation.h"
#include "console/errors.h"
#include "console/text_number.h"
#include "files/list_publishing.h"

namespace lexi::cli {

namespace {

constexpr int kHighestList = 999;

[[noreturn]] void ListExists(const PlannedList& list) {
  throw CommandFailed(Format(Tr("%s exists (in some letter case); --replace replaces it"),
                             ListLabel(list.numberText).c_str()));
}

[[noreturn]] void NotWritten(const PlannedList& list, const ErrorRaised& failure) {
  const std::string label = ListLabel(list.numberText);
  // PrepareAll handles this error itself, so it gets here only from publishing: the name was still
  // free when the list was added.
  if (failure.number() == error::kFileExists) {
    throw CommandFailed(
        Format(Tr("%s appeared meanwhile (another program created it)"), label.c_str()));
  }
  throw CommandFailed(
      Format(Tr("%s: not written: %s"), label.c_str(), LowerFirst(FileErrorText(failure)).c_str()));
}

void PrepareAll(ListPublisher& publisher, const std::vector<PlannedList>& lists, bool replace) {
  for (const PlannedList& list : lists) {
    try {
      publisher.Add(ListFileNameFromText(list.numberText), ListBytes(list.pairs), replace);
    } catch (const ErrorRaised& failure) {
      if (failure.number() == error::kFileExists) ListExists(list);
      NotWritten(list, failure);
    }
  }
}

std::string LabelsOf(const std::vector<PlannedList>& lists) {
  std::string labels;
  for (const PlannedList& list : lists) {
    if (!labels.empty()) labels += ", ";
    labels += ListLabel(list.numberText);
  }
  return labels;
}

}  // namespace

std::optional<std::string> NumberTextAfter(const std::string& first, int offset) {
  // The first list keeps its text as typed, leading zeros included, and is not held against the
  // limit here. Later ones are: from 998, offset 1 gives 999 and offset 2 gives nothing.
  if (offset == 0) return first;
  const long number = static_cast<long>(TextToNumber(first)) + offset;
  if (number > kHighestList) return std::nullopt;
  return std::to_string(number);
}

std::string ListBytes(const std::vector<WordPair>& pairs) {
  std::string bytes;
  for (const WordPair& pair : pairs) {
    // A comma follows every text, the last one too, and no line end is added between pairs. No
    // pairs give empty bytes.
    bytes.append(RecordText(pair.english)).append(",").append(RecordText(pair.spanish)).append(",");
  }
  return bytes;
}

void CheckPlannedNames(CommandContext& context, const std::vector<PlannedList>& lists,
                       bool replace) {
  if (replace) return;
  const ListPublisher publisher(context.folder);
  for (const PlannedList& list : lists) {
    if (!publisher.NamesLike(ListFileNameFromText(list.numberText)).empty()) ListExists(list);
  }
}

int WritePlannedLists(CommandContext& context, const std::vector<PlannedList>& lists,
                      bool replace) {
  KeepRunningPastFileSizeLimit();
  ListPublisher publisher(context.folder, context.syncFolder);
  PrepareAll(publisher, lists, replace);
  PublishOutcome outcome;
  try {
    outcome = publisher.PublishAll();
  } catch (const ErrorRaised& failure) {
    // FailedAt() can index `lists` because PrepareAll adds exactly one entry per list, in the same
    // order; skipping or reordering there would blame the wrong list.
    NotWritten(lists[publisher.FailedAt()], failure);
  }
  if (outcome.folderSyncErrno != 0) {
    const char* text =
        replace ? Tr("%s: replaced, but the folder could not be synced (%s): the change may be "
                     "lost if the system stops before it writes the folder to the disk")
                : Tr("%s: created, but the folder could not be synced (%s): the list may be "
                     "lost if the system stops before it writes the folder to the disk");
    // All lists go to the same folder, so one failed sync concerns them all and the message names
    // each.
    context.err << kProgramName << ": "
                << Format(text, LabelsOf(lists).c_str(), std::strerror(outcome.folderSyncErrno))
                << '\n';
    return 1;
  }
  return 0;
}

}  // namespace lexi::cli
