#pragma once
// Lists read for the command line: the same names and the same reading as the
// full-screen program, through the file service.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// How a message names a list: "list 12 (esl12.DAT)" from the text as typed,
// "list 7 (esl7.DAT)" from a number the tests read.
std::string ListLabel(const std::string& numberText);
std::string ListLabel(int number);

// "LABEL: no such list in FOLDER", the folder "." said as the current one.
std::string NoSuchListText(const std::string& label, const std::string& folder);

// The tests name a list by its plain digits: for a list-number text they
// never read (07, 012, 5a) the note saying which list they read instead.
std::optional<std::string> UntestedNameNote(const std::string& numberText);

// What reading a whole list found: how many pairs (past the program's own
// limit of 200 too, which is for the caller to judge), and the unpaired last
// field the program drops, if any.
struct ListSummary {
  long pairs = 0;
  std::optional<std::string> unpaired;
};

// Called with each pair and its number from 1.
using PairVisitor = std::function<void(long number, const WordPair& pair)>;

// Opens the list as the list file and reads it pair by pair as LoadList
// does, handing each pair to `visit` (so no list is ever held whole, however
// long the file); closes it after. File errors raise ErrorRaised.
ListSummary ReadEachPair(WorkingFolder& files, std::string_view name, const PairVisitor& visit);

}  // namespace lexi::cli
