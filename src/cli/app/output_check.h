#pragma once
// Output the commands write, checked as they finish: a full disk or a
// closed pipe is a failure that says why.

#include <string>
#include <string_view>

#include "cli/app/command.h"

namespace lexi::cli {

// Flushes standard output; raises CommandFailed naming the system's reason
// ("no space left on device") when it could not all be written.
void CheckWrittenOut(CommandContext& context);

// Writes `bytes` to standard output and flushes it; raises CommandFailed as
// CheckWrittenOut does when they could not all be written.
void WriteOut(CommandContext& context, std::string_view bytes);

// The system's message with its first letter in lower case, for the middle
// of a sentence ("permission denied").
std::string LowerFirst(std::string text);

// Makes a write past a file-size limit fail (and be reported, the old file
// intact) instead of ending the program with SIGXFSZ.
void KeepRunningPastFileSizeLimit();

// "no lists in FOLDER" for the folder of the command.
std::string NoListsText(const CommandContext& context);

}  // namespace lexi::cli
