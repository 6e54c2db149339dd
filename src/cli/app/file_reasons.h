#pragma once
// The reasons the file service gives with a failure, in the user's
// language. The service raises them in English, since the full-screen
// program never shows them; the command line does.

#include <string>

namespace lexi::cli {

// `reason` in the user's language: one of the file service's own, or made
// of them ("a folder, not a regular file"); any other (a system message,
// already in the user's language) as it is.
std::string FileServiceReason(const std::string& reason);

}  // namespace lexi::cli
