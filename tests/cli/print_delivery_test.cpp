// Printouts sent as print jobs one after another: a failure stops the
// sending, and its one line says what went to the printer before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "cli/documents/document_output.h"
#include "console/errors.h"

namespace lexi::cli {
namespace {

// Printouts named as quiz names them: each sheet, then its key.
std::vector<Printout> SheetsAndKeys(const std::vector<std::string>& sheets) {
  std::vector<Printout> printouts;
  for (const std::string& sheet : sheets) {
    printouts.push_back({{}, sheet, {}, {}});
    printouts.push_back({{}, sheet + ": answer key", {}, {}});
  }
  return printouts;
}

struct SendCase {
  const char* name;
  std::vector<std::string> sheets;
  int failingJob;    // -1: none fails
  int failure;       // the error number it raises
  std::string said;  // the one line; empty: no failure
};

class SendingJobs : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendingJobs, AFailureSaysWhatWentToThePrinterBeforeIt) {
  const SendCase& c = GetParam();
  const std::vector<Printout> printouts = SheetsAndKeys(c.sheets);
  std::vector<std::string> sent;
  std::string said;
  try {
    SendPrintJobs(printouts, [&](const Printout& printout) {
      if (static_cast<int>(sent.size()) == c.failingJob) {
        throw ErrorRaised(c.failure,
                          c.failure == error::kPrinterIo ? "cannot send the job: gone" : "");
      }
      sent.push_back(printout.jobName);
    });
  } catch (const CommandFailed& failed) {
    said = failed.what();
  }
  EXPECT_EQ(said, c.said);
  // Every job before the failing one went out, in order; none after it.
  const std::size_t expected =
      c.failingJob < 0 ? printouts.size() : static_cast<std::size_t>(c.failingJob);
  ASSERT_EQ(sent.size(), expected);
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], printouts[i].jobName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendingJobs,
    ::testing::Values(
        SendCase{"allSent", {"Worksheet: list 3"}, -1, 0, ""},
        SendCase{"theSheetFails",
                 {"Worksheet: list 3"},
                 0,
                 error::kPrinterIo,
                 "cannot print: the job could not be sent (cannot send the job: gone)"},
        SendCase{"theKeyFailsAfterTheSheetWentOut",
                 {"Worksheet: list 3"},
                 1,
                 error::kPrinterIo,
                 "cannot print \"Worksheet: list 3: answer key\": the job could not be sent "
                 "(cannot send the job: gone); 1 job before it went to the printer"},
        SendCase{"theKeyOfAStoppedPrinter",
                 {"Examen"},
                 1,
                 error::kPrinterFault,
                 "cannot print \"Examen: answer key\": the printer is stopped or reports an "
                 "error; 1 job before it went to the printer"},
        SendCase{"aCopyInTheMiddle",
                 {"Examen (copy 1 of 3)", "Examen (copy 2 of 3)", "Examen (copy 3 of 3)"},
                 3,
                 error::kPrinterNotAvailable,
                 "cannot print \"Examen (copy 2 of 3): answer key\": no printer is available; 3 "
                 "jobs before it went to the printer; 2 jobs after it were not sent"},
        SendCase{"theSecondSheet",
                 {"A", "B"},
                 2,
                 error::kPrinterNotAvailable,
                 "cannot print \"B\": no printer is available; 2 jobs before it went to the "
                 "printer; 1 job after it was not sent"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lexi::cli
