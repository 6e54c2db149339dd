// Placeholder until the file service is built.
#include "console/files.h"

#include <cmath>
#include <cstdlib>

#include "console/errors.h"

namespace lexi {
struct WorkingFolder::OpenFile {};
WorkingFolder::WorkingFolder(std::string path) : path_(std::move(path)) {}
WorkingFolder::~WorkingFolder() = default;
void WorkingFolder::Open(int, std::string_view, FileMode) { throw ErrorRaised(error::kFileNotFound); }
void WorkingFolder::CloseAll() {}
void WorkingFolder::Rename(std::string_view, std::string_view) { throw ErrorRaised(error::kFileNotFound); }
bool WorkingFolder::AtEnd(int) { return true; }
std::string WorkingFolder::ReadField(int) { throw ErrorRaised(error::kReadPastEnd); }
void WorkingFolder::Write(int, std::string_view) {}
void WorkingFolder::WriteLine(int, std::string_view) {}
FolderListing WorkingFolder::List(std::string_view) { throw ErrorRaised(error::kFileNotFound); }
bool WorkingFolder::AnyOpen() const { return false; }
void ShowListing(Grid&, const FolderListing&) {}
double TextToNumber(std::string_view text) { return std::atof(std::string(text).c_str()); }
long RoundHalfEven(double value) { return std::lrint(value); }
}  // namespace lexi
