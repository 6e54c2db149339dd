#pragma once
// The lists an import writes: which pairs go to which list, and putting them
// all on disk (or none of them).

#include <optional>
#include <string>
#include <vector>

#include "cli/app/command.h"
#include "lists/list_file.h"

namespace lexi::cli {

// One list to write.
struct PlannedList {
  std::string numberText;  // as typed: the first one, then the plain numbers after it
  std::vector<WordPair> pairs;
};

// The list-number text of the list `offset` places after `first` ("07" and
// 1 give "8"); nothing past 999.
std::optional<std::string> NumberTextAfter(const std::string& first, int offset);

// The bytes of a list file holding `pairs`.
std::string ListBytes(const std::vector<WordPair>& pairs);

// Refuses (CommandFailed) when a list exists and `replace` is not given,
// as writing would; nothing is written.
void CheckPlannedNames(CommandContext& context, const std::vector<PlannedList>& lists,
                       bool replace);

// Writes every planned list, all or none: a list that exists (in any letter
// case) is refused before anything is written unless `replace`; each is
// complete on disk before any becomes visible. Raises CommandFailed saying
// what happened; a folder that could not be synced after the lists were
// written is said so, with exit status 1, since they were written.
int WritePlannedLists(CommandContext& context, const std::vector<PlannedList>& lists, bool replace);

}  // namespace lexi::cli
