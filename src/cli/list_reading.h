#pragma once
// Lists read for the command line: the same names and the same reading as the
// full-screen program, through the file service.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/list_file.h"

namespace lexi {
class WorkingFolder;
}

namespace lexi::cli {

// What a list-number prompt accepts: 1 to 3 characters (no control
// character, no '/') whose leading decimal value is 1 to 999. The list file
// is then "esl" + the text + ".DAT", so 7 and 007 are two lists.
bool IsListNumberText(std::string_view text);
// The list-number text of a list file name in any letter case (esl7.DAT ->
// "7", ESL007.dat -> "007"); nothing for a name no prompt can reach.
std::optional<std::string> ListNumberTextOfName(std::string_view name);

// A whole list as LoadList reads it, field by field, every pair (the
// program's own limit of 200 is for the caller to judge), and the unpaired
// last field the program drops, if any.
struct ListContents {
  std::vector<WordPair> pairs;
  std::optional<std::string> unpaired;
};

// Opens the list as list file, reads it whole and closes it; file errors
// raise ErrorRaised.
ListContents ReadWholeList(WorkingFolder& files, std::string_view name);

}  // namespace lexi::cli
