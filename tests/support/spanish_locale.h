#pragma once
// es_ES.UTF-8 for a test: the system's where it has one, otherwise made with
// localedef in a folder of the test's own and found through LOCPATH.

#include <filesystem>

namespace lexi::testing {

// Whether setlocale can now take es_ES.UTF-8 (false: localedef could not
// make it, and the test should be skipped).
bool MakeSpanishLocaleUsable(const std::filesystem::path& folder);

}  // namespace lexi::testing
