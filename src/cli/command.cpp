#include "cli/command.h"

#include <ostream>

#include "console/errors.h"
#include "console/files.h"

namespace lexi::cli {

std::string FileErrorText(const ErrorRaised& failure) {
  if (!failure.detail().empty()) return failure.detail();
  switch (failure.number()) {
    case error::kFileNotFound: return "no such file";
    case error::kFileExists: return "the file exists";
    case error::kDiskFull: return "the disk is full";
    case error::kBadFileName: return "not a name a list can have";
    case error::kWriteProtected: return "write-protected";
    case error::kDriveNotReady: return "the drive is not ready";
    case error::kPathNotFound: return "no such folder";
    case error::kReadPastEnd: return "read past the end of the file";
    default: return "error " + std::to_string(failure.number());
  }
}

void Warn(std::ostream& err, std::string_view text) {
  err << kProgramName << ": warning: " << text << '\n';
}

std::string PairNumbers(const std::vector<int>& numbers) {
  constexpr std::size_t kShown = 5;
  std::string text = numbers.size() == 1 ? "pair " : "pairs ";
  for (std::size_t i = 0; i < numbers.size() && i < kShown; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(numbers[i]);
  }
  if (numbers.size() > kShown) {
    text += " and " + std::to_string(numbers.size() - kShown) + " more";
  }
  return text;
}

}  // namespace lexi::cli
