/*
 * Words the command line's failures and warnings in the user's language. The failure texts come
 * back without the program's name or a line end, which the caller adds, while Warn writes its
 * whole line itself. PairNumbers gathers numbers through Add and words them in Text.
 */
#include "cli/app/command.h"

#include <cstring>
#include <ostream>

#include "cli/app/file_reasons.h"
#include "cli/app/translation.h"
#include "console/errors.h"
#include "documents/program_apart.h"
#include "files/files.h"

namespace lexi::cli {

std::string FileErrorText(const ErrorRaised& failure) {
  // A detail wins over the number, so the switch only sees failures without one.
  if (!failure.detail().empty()) return FileServiceReason(failure.detail());
  switch (failure.number()) {
    case error::kFileNotFound: return Tr("no such file");
    case error::kFileExists: return Tr("the file exists");
    case error::kDiskFull: return Tr("the disk is full");
    case error::kBadFileName: return Tr("not a name a list can have");
    case error::kWriteProtected: return Tr("write-protected");
    case error::kDriveNotReady: return Tr("the drive is not ready");
    case error::kPathNotFound: return Tr("no such folder");
    case error::kReadPastEnd: return Tr("read past the end of the file");
    default: return Format(Tr("error %d"), failure.number());
  }
}

std::string ProgramNotRunText(const documents::ProgramNotRun& failure) {
  return Format(Tr("cannot run %s: %s"), failure.Program().c_str(), std::strerror(failure.Error()));
}

std::string ProgramEndedText(const documents::ProgramEnded& failure) {
  // Signal 0 means no signal ended the program.
  if (failure.Signal() != 0) {
    // TRANSLATORS: one of Lexivanta's programs was ended by a signal; %d is
    // the signal's number.
    return Format(Tr("%s ended by signal %d"), failure.Program().c_str(), failure.Signal());
  }
  // TRANSLATORS: one of Lexivanta's programs (lexivanta-pdf,
  // lexivanta-books) ended without an answer.
  return Format(Tr("%s failed"), failure.Program().c_str());
}

void Warn(std::ostream& err, std::string_view text) {
  // The copy gives the %s a terminating NUL, which a string_view need not have.
  err << kProgramName << ": " << Format(Tr("warning: %s"), std::string(text).c_str()) << '\n';
}

namespace {
constexpr std::size_t kPairNumbersShown = 5;
}  // namespace

void PairNumbers::Add(long number) {
  if (first_.size() < kPairNumbersShown) first_.push_back(number);
  // Counts the numbers not kept too, since Text derives the rest from it.
  ++count_;
}

std::string PairNumbers::Text() const {
  std::string numbers;
  for (std::size_t i = 0; i < first_.size(); ++i) {
    if (i > 0) numbers += ", ";
    numbers += std::to_string(first_[i]);
  }
  // After nine calls of Add, count_ is 9 and five are kept, so more is 4.
  const long more = count_ - static_cast<long>(first_.size());
  if (more > 0) {
    return Format(
        TrN("pairs %s and %ld more", "pairs %s and %ld more", static_cast<unsigned long>(more)),
        numbers.c_str(), more);
  }
  // Here every number is shown, so count_ picks the plural. With nothing added the text would name
  // no number; empty() tells that beforehand.
  return Format(TrN("pair %s", "pairs %s", static_cast<unsigned long>(count_)), numbers.c_str());
}

}  // namespace lexi::cli
