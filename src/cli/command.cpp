/*
 * Turns file names, failures and pair counts into the texts that commands use: names are placed in
 * the working folder, file errors become short reasons, and warnings get the program's name in
 * front. PairNumbers gathers numbers through Add, and Text puts them into words.
 */
#include "cli/command.h"

#include <ostream>

#include "console/errors.h"
#include "files/files.h"

namespace lexi::cli {

std::string PathInFolder(const CommandContext& context, const std::string& name) {
  // With folder "ingles", "a.csv" becomes "ingles/a.csv"; an absolute name already says where it
  // is.
  if (name.empty() || name.front() == '/' || context.folder == ".") return name;
  return context.folder + "/" + name;
}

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

namespace {
constexpr std::size_t kPairNumbersShown = 5;
}  // namespace

void PairNumbers::Add(long number) {
  // Numbers past the fifth are counted but not stored.
  if (first_.size() < kPairNumbersShown) first_.push_back(number);
  ++count_;
}

std::string PairNumbers::Text() const {
  std::string text = count_ == 1 ? "pair " : "pairs ";
  for (std::size_t i = 0; i < first_.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(first_[i]);
  }
  // After adding 1 to 7, first_ holds five and count_ is 7: "pairs 1, 2, 3, 4, 5 and 2 more".
  const long more = count_ - static_cast<long>(first_.size());
  if (more > 0) text += " and " + std::to_string(more) + " more";
  return text;
}

}  // namespace lexi::cli
