/*
 * Tests the CUPS print service against a private server: which bytes arrive, in how many jobs and
 * in what format, and which error number comes back when something fails. A printout is a run of
 * Send calls closed by EndJob; the first Send checks the destination, and EndJob submits what has
 * gathered. A failure at either point drops the printout, so the tests repeat EndJob to see that
 * it stays silent and then print again. Fixtures derived from CupsService change the default queue
 * or the settings, whose hooks stop the server or report a signal at a chosen step. The later
 * tables check the helper functions without a server, and a few tests use a bare socket in its
 * place.
 */
#include "print_service/cups_print_service.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <vector>

#include "console/errors.h"
#include "support/private_cups_server.h"

namespace lexi {
namespace {

// The error number a call raises; nothing when it returns normally.
template <typename Call>
std::optional<int> RaisedBy(Call call) {
  // Only ErrorRaised is caught. Another exception, such as SessionEnded, passes through and fails
  // the test instead of looking like a normal return.
  try {
    call();
  } catch (const ErrorRaised& failure) {
    return failure.number();
  }
  return std::nullopt;
}

using Server = testing::PrivateCupsServer;

// Each test gets a service opened on the private server. The service is opened in SetUp and not in
// a constructor, so that a derived fixture's Settings is the one called.
class CupsService : public testing::PrivateCupsTest {
 protected:
  void SetUp() override {
    PrivateCupsTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function. Without this
    // check the service would be opened although the server may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    service_ = OpenCupsPrintService(Settings());
  }
  // The socket path comes from the server, so this may be called only after the base SetUp has
  // run. The number is the bound on waiting for an answer.
  virtual CupsSettings Settings() { return testing::ServerSettings(server().socket(), 5.0); }

  PrintService& service() { return *service_; }
  void Print(std::string_view bytes) {
    service().Send(bytes);
    service().EndJob();
  }

 private:
  std::unique_ptr<PrintService> service_;
};

// The error number or the stop signal a call ends with; nothing when it
// returns normally.
struct Outcome {
  // At most one of the two is set, depending on which exception ended the call.
  std::optional<int> error;
  std::optional<int> stopSignal;
};

// Unlike RaisedBy, this also catches SessionEnded, so a test can tell a stop signal from a printer
// error.
template <typename Call>
Outcome OutcomeOf(Call call) {
  try {
    call();
  } catch (const ErrorRaised& failure) {
    return {failure.number(), std::nullopt};
  } catch (const SessionEnded& ended) {
    return {std::nullopt, ended.signal};
  }
  return {};
}

TEST_F(CupsService, JobsArriveByteForByteOnePerEndJob) {
  // The zero byte is included, so a service that treated the data as a C string would cut the job
  // short.
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The literal is split because a hex escape takes every hex digit that follows: "\x1b6" would be
  // read as one character. The other split literals here have the same reason.
  service().Send(
      "\x1b"
      "6\r\n");
  service().Send(everyByte);
  service().Send("casa \xA4\r\n\f");
  service().EndJob();
  service().Send("second job\r\n");
  service().EndJob();
  service().EndJob();  // no job open: nothing is submitted

  // The server's output is compared as one run across both jobs: 4 + 256 + 9 + 12 = 281 bytes. It
  // shows that nothing is added between jobs; the job count below shows where they were divided.
  const std::string expected =
      "\x1b"
      "6\r\n" +
      everyByte + "casa \xA4\r\n\f" + "second job\r\n";
  EXPECT_EQ(server().AwaitPrinted(expected.size()), expected);
  EXPECT_EQ(server().Jobs(), 2);
}

TEST_F(CupsService, EndJobWithoutBytesSubmitsNothing) {
  service().EndJob();
  EXPECT_EQ(server().Jobs(), 0);
}

struct RefusingQueue {
  const char* command;
  int expected;
};

class RefusingQueues : public CupsService, public ::testing::WithParamInterface<RefusingQueue> {};

// The check belongs to the first byte, so the user hears of a bad printer before the printout is
// composed. The failed Send leaves no job open, which is why EndJob then raises nothing.
TEST_P(RefusingQueues, FirstByteRaisesAndNothingIsQueued) {
  ASSERT_TRUE(server().Run(GetParam().command));
  EXPECT_EQ(RaisedBy([&] {
              service().Send(
                  "\x1b"
                  "6\r\n");
            }),
            GetParam().expected);
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
  EXPECT_EQ(server().Jobs(), 0);
  EXPECT_EQ(server().Printed(), "");
}

// A disabled queue still exists and gives the printer fault; one that rejects jobs or has been
// deleted counts as not available.
INSTANTIATE_TEST_SUITE_P(
    States, RefusingQueues,
    ::testing::Values(RefusingQueue{"cupsdisable lexivanta", error::kPrinterFault},
                      RefusingQueue{"cupsreject lexivanta", error::kPrinterNotAvailable},
                      RefusingQueue{"lpadmin -x lexivanta", error::kPrinterNotAvailable}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The state may change between the first byte and the end of the job: the
// submission then fails once, and the next job starts afresh.
struct LateChange {
  const char* command;  // nullptr: the server stops
  int expected;
};

class LateChanges : public CupsService, public ::testing::WithParamInterface<LateChange> {};

TEST_P(LateChanges, SubmissionFailsOnceAndIsDiscarded) {
  // This Send must succeed, since it is the one that checks the destination. The change comes
  // after it, so only the submission can notice.
  service().Send("first job\r\n");
  if (GetParam().command != nullptr) {
    ASSERT_TRUE(server().Run(GetParam().command));
  } else {
    server().Stop();
  }
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), GetParam().expected);
  // The failed job was discarded, so this call has nothing to submit. If the bytes were kept, the
  // same error would come back at each later ending.
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
  // Jobs are counted only where the server is still running to be asked.
  if (GetParam().command != nullptr) {
    EXPECT_EQ(server().Jobs(), 0);
  }
  EXPECT_EQ(server().Printed(), "");
}

INSTANTIATE_TEST_SUITE_P(
    States, LateChanges,
    ::testing::Values(LateChange{"cupsreject lexivanta", error::kPrinterNotAvailable},
                      LateChange{"lpadmin -x lexivanta", error::kPrinterNotAvailable},
                      // Nobody is asked for the password: the job is refused.
                      LateChange{"lpadmin -p lexivanta -o printer-op-policy=password",
                                 error::kPrinterNotAvailable},
                      LateChange{nullptr, error::kPrinterNotAvailable}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CupsService, JobTheServerRefusesToTakeRaises57Once) {
  // 3 << 20 is 3,145,728 bytes. Send accepts them all, as they are only gathered; the refusal
  // comes when EndJob submits them.
  service().Send(std::string(3 << 20, 'x'));  // over the private server's 1 MB limit
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), error::kPrinterIo);
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
  service().Send("next\r\n");
  service().EndJob();
  // Six bytes are awaited and exactly these six must be there, so no part of the refused document
  // was printed or carried over into the next job.
  EXPECT_EQ(server().AwaitPrinted(6), "next\r\n");
}

TEST_F(CupsService, RecoversWhenThePrinterComesBack) {
  ASSERT_TRUE(server().Run("cupsdisable lexivanta"));
  // The refused Send opens no job and keeps no bytes, which is why "lost" is absent from the
  // output below.
  EXPECT_EQ(RaisedBy([&] { service().Send("lost\r\n"); }), error::kPrinterFault);
  ASSERT_TRUE(server().Run("cupsenable lexivanta"));
  // The same service object is used again: the destination is checked anew for each printout, so a
  // queue enabled in the meantime works without reopening.
  service().Send("kept\r\n");
  service().EndJob();
  EXPECT_EQ(server().AwaitPrinted(6), "kept\r\n");
}

// A raw queue passes bytes on untouched, so set-up commands alone still count as a printout. The
// driven queue treats the same bytes as nothing to print.
TEST_F(CupsService, SetUpOnlyPrintoutStillReachesARawQueue) {
  Print(kIbmSymbolsSetUp);  // an abandoned print prompt
  EXPECT_EQ(server().AwaitPrinted(kIbmSymbolsSetUp.size()), kIbmSymbolsSetUp);
  EXPECT_EQ(server().Jobs(), 1);
  const std::vector<Server::Job> jobs = server().JobsOf(Server::kRawQueue);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "application/vnd.cups-raw");
}

// The queue with a driver is the default: printouts go to it as text.
class DrivenQueue : public CupsService {
 protected:
  void SetUp() override {
    CupsService::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
    // The default changes after the service was opened. This works because the destination is
    // looked up when a printout starts, not at opening.
    ASSERT_TRUE(server().Run(std::string("lpadmin -d ") + Server::kDrivenQueue));
  }
};

// What a printer gets from its driver: a PDF or PostScript document, after
// any PJL header.
void ExpectRenderedDocument(const std::string& rendered) {
  // find returns npos, the largest value, for a mark that is missing. The minimum is thus the mark
  // that was found, or npos only when both are missing.
  std::size_t start = std::min(rendered.find("%PDF"), rendered.find("%!"));
  ASSERT_NE(start, std::string::npos) << "nothing rendered: " << rendered.substr(0, 200);
  const std::string header = rendered.substr(0, start);
  // A driver may send the document with no header at all. When there is one, it must begin with
  // the PJL exit sequence; rfind from position 0 tests just the start of the string.
  if (!header.empty()) {
    EXPECT_EQ(header.rfind("\x1b%-12345X", 0), 0u) << header;
    EXPECT_NE(header.find("@PJL"), std::string::npos) << header;
  }
}

TEST_F(DrivenQueue, PrintoutArrivesAsUtf8TextAndIsRendered) {
  // The set-up bytes must vanish from the submitted text: they are commands for a printer, and a
  // driver would render them as characters.
  service().Send(kIbmSymbolsSetUp);
  // These are CP437 bytes: A8 is "¿", A2 is "ó", and C9 CD BB draw the top of a box. The job must
  // carry them as UTF-8, with "\r\n" turned into "\n".
  service().Send(
      "\xA8"
      "D\xA2nde est\xA0 el ni\xA4o?\r\n\xC9\xCD\xBB\r\n");
  // Six empty lines end the printout, as for a printer that needs its paper moved on. They are
  // dropped, since a driver ends the page itself.
  service().Send("\r\n\r\n\r\n\r\n\r\n\r\n");
  service().EndJob();
  const std::vector<Server::Job> jobs = server().JobsOf(Server::kDrivenQueue);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "text/plain");
  EXPECT_EQ(jobs[0].document, "¿Dónde está el niño?\n╔═╗\n");  // no empty lines to feed a page
  ExpectRenderedDocument(server().AwaitRendered());
  EXPECT_EQ(server().Jobs(Server::kRawQueue), 0);
}

// With the set-up commands removed nothing is left to print, and submitting that would cost an
// empty page. A doubled set-up and an empty Send come to the same.
TEST_F(DrivenQueue, SetUpOnlyPrintoutsAreNotSubmitted) {
  Print(kIbmSymbolsSetUp);
  Print(std::string(kPc8SymbolsSetUp) + std::string(kPc8SymbolsSetUp));
  Print("");
  service().EndJob();
  EXPECT_EQ(server().Jobs(Server::kDrivenQueue), 0);
  Print("next\r\n");  // the service goes on with the next printout
  const std::vector<Server::Job> jobs = server().JobsOf(Server::kDrivenQueue);
  // A count of one shows that neither the earlier set-ups nor the empty endings left a job behind.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].document, "next\n");
}

// The set-up alone would not be submitted to this queue, yet it still triggers the check. A
// disabled printer is therefore reported at the start of the printout and not after its text.
TEST_F(DrivenQueue, IsStillCheckedBeforeTheFirstByte) {
  ASSERT_TRUE(server().Run(std::string("cupsdisable ") + Server::kDrivenQueue));
  EXPECT_EQ(RaisedBy([&] { service().Send(kIbmSymbolsSetUp); }), error::kPrinterFault);
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
}

// A class of the raw queue and the one with a driver, the default: a job may
// go to either, so it is what both print, plain ASCII text with the
// printout's line ends and no printer commands, submitted as text/plain;
// whichever member prints it gets no PDF and no control byte.
TEST_F(CupsService, AClassOfARawAndADrivenQueueGetsPlainText) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  ASSERT_TRUE(server().Run(std::string("lpadmin -p ") + Server::kRawQueue + " -c mixed"));
  ASSERT_TRUE(server().Run(std::string("lpadmin -p ") + Server::kDrivenQueue + " -c mixed"));
  // The class has a state of its own apart from its members'. It must be enabled and accepting, or
  // the destination check would refuse the printout.
  ASSERT_TRUE(server().Run("cupsenable mixed"));
  ASSERT_TRUE(server().Run("cupsaccept mixed"));
  ASSERT_TRUE(server().Run("lpadmin -d mixed"));
  auto service = OpenCupsPrintService(Settings());
  // One raw and one driven member make the class mixed, and that kind decides the form of the
  // document below.
  EXPECT_EQ(service->CheckDestination(), QueueKind::kMixed);
  PrinterPort printer(*service);
  printer.SendRaw(kIbmSymbolsSetUp);
  printer.PrintLine("\xA8" "D\xA2nde est\xA0 el ni\xA4o? \x1b" "E");
  printer.SendRaw("\f");
  printer.PrintLine("page 2");
  printer.SendRaw("\r\n\r\n\f");
  printer.EndJob();
  const std::vector<Server::Job> jobs = server().JobsOf("mixed");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "text/plain");
  // The set-up is gone, accented letters are plain and the escape byte inside the text has become
  // "?". The form feed between the pages stays, but the empty lines and the form feed at the end
  // are dropped. Line ends remain "\r\n", unlike on the driven queue.
  EXPECT_EQ(jobs[0].document, "?Donde esta el nino? ?E\r\n\fpage 2\r\n");
}

// The server stopped (SIGSTOP) as a step begins: it still takes connections
// and never answers. Every step ends in the printer's error within the bound
// and the service goes on once the server does.
struct StoppedAt {
  const char* name;
  CupsStep step;
  int expected;
  bool driven;
};

// Runs one case for each step on the raw queue and again on the driven one. The step hook does the
// stopping, so the server falls silent at a known point rather than after a guessed delay.
class StoppedServer : public CupsService, public ::testing::WithParamInterface<StoppedAt> {
 protected:
  void SetUp() override {
    CupsService::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (GetParam().driven) {
      if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
      ASSERT_TRUE(server().Run(std::string("lpadmin -d ") + Server::kDrivenQueue));
    }
  }
  CupsSettings Settings() override {
    CupsSettings settings = testing::ServerSettings(server().socket(), 1.0);
    settings.beforeStep = [this](CupsStep step) {
      // The hook runs for every printout, and the flag makes it stop the server just once.
      // Otherwise the printout after Resume would be stopped as well.
      if (step == GetParam().step && !paused_) {
        paused_ = true;
        server().Pause();
      }
    };
    return settings;
  }
  bool paused_ = false;
};

TEST_P(StoppedServer, GivesThePrinterErrorThenRecovers) {
  // Both calls are needed in one block: the check fails in Send, while creating the job and
  // writing the document fail in EndJob.
  std::optional<int> raised = RaisedBy([&] {
    service().Send("lost\r\n");
    service().EndJob();
  });
  // Guards against a false pass: the chosen step must really have been reached.
  EXPECT_TRUE(paused_);
  EXPECT_EQ(raised, GetParam().expected);
  server().Resume();
  EXPECT_EQ(RaisedBy([&] { Print("kept\r\n"); }), std::nullopt);
  if (GetParam().driven) {
    const std::vector<Server::Job> jobs = server().JobsOf(Server::kDrivenQueue);
    ASSERT_FALSE(jobs.empty());
    // The last job is looked at, not the count, because the interrupted printout may have left a
    // job on the server before this one.
    EXPECT_EQ(jobs.back().document, "kept\n");
  } else {
    // A document the server took whole before it stopped may print as well.
    const std::string printed = server().AwaitPrintedEnding("kept\r\n");
    EXPECT_TRUE(printed == "kept\r\n" || printed == "lost\r\nkept\r\n") << printed;
  }
}

// The expected number depends on how far the job got: before a job exists the printer is not
// available, and once the document is being written it is an input/output error. The kind of queue
// makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Steps, StoppedServer,
    ::testing::Values(
        StoppedAt{"beforeTheCheck", CupsStep::kCheckDestination, error::kPrinterNotAvailable,
                  false},
        StoppedAt{"beforeTheJob", CupsStep::kCreateJob, error::kPrinterNotAvailable, false},
        StoppedAt{"duringTheDocument", CupsStep::kWriteDocument, error::kPrinterIo, false},
        StoppedAt{"drivenBeforeTheCheck", CupsStep::kCheckDestination, error::kPrinterNotAvailable,
                  true},
        StoppedAt{"drivenBeforeTheJob", CupsStep::kCreateJob, error::kPrinterNotAvailable, true},
        StoppedAt{"drivenDuringTheDocument", CupsStep::kWriteDocument, error::kPrinterIo, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop signal that arrives while the service waits on a stopped server
// ends the session at once. The bound is long: an error instead of the end
// of the session means the wait ran out.
class StopSignals : public CupsService, public ::testing::WithParamInterface<CupsStep> {
 protected:
  CupsSettings Settings() override {
    CupsSettings settings = testing::ServerSettings(server().socket(), 60.0);
    // The service asks this function for the signal; 0 means that none has arrived.
    settings.stopSignal = [this] { return stop_; };
    settings.beforeStep = [this](CupsStep step) {
      // The signal is set from inside the step, so it arrives during an operation that began
      // without one. That is what sets these cases apart from PendingStop, where the signal is
      // there from the start.
      if (step == GetParam() && stop_ == 0) {
        server().Pause();
        stop_ = SIGTERM;
      }
    };
    return settings;
  }
  // The test leaves the server stopped, so it is set going again here. A step that was never
  // reached leaves stop_ at 0 and nothing to resume.
  void TearDown() override {
    if (stop_ != 0) server().Resume();
  }
  int stop_ = 0;
};

TEST_P(StopSignals, EndTheSessionWhileTheServerIsWaitedFor) {
  Outcome outcome = OutcomeOf([&] {
    service().Send("x\r\n");
    service().EndJob();
  });
  // Checked separately so that a wait that ran out shows its error number, not just a missing
  // signal.
  EXPECT_EQ(outcome.error, std::nullopt);
  EXPECT_EQ(outcome.stopSignal, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Steps, StopSignals,
                         ::testing::Values(CupsStep::kCheckDestination, CupsStep::kCreateJob,
                                           CupsStep::kWriteDocument),
                         [](const auto& info) { return "step" + std::to_string(info.index); });

// A stop that came before the operation began (the session's last submission
// after SIGTERM) does not cut it short.
class PendingStop : public CupsService {
 protected:
  CupsSettings Settings() override {
    CupsSettings settings = testing::ServerSettings(server().socket(), 5.0);
    // The signal is reported from the very first question, so the service must compare with the
    // state at the start of the operation. Treating any signal as a reason to stop would lose the
    // session's last printout.
    settings.stopSignal = [] { return SIGTERM; };
    return settings;
  }
};

TEST_F(PendingStop, LetsTheOperationRun) {
  EXPECT_EQ(RaisedBy([&] { Print("last\r\n"); }), std::nullopt);
  EXPECT_EQ(server().AwaitPrinted(6), "last\r\n");
}

// The destination is chosen as lp(1) chooses it: LPDEST, then PRINTER
// (except "lp"), then the server's default. (libcups reads HOME once per
// process, so the lpoptions Default is checked end to end, with a program
// of its own.)
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before the variable changes, because setenv may
    // invalidate the pointer that getenv returned. An empty optional records that the variable was
    // not set, which differs from being set to "".
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Restoring runs backwards so that a name set twice ends with its first saved value. After
    // Set("X", "a") and Set("X", "b") the list holds the original and then "a"; the original is
    // put back last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A null lpdest or printer means that the variable is removed, so the developer's own environment
// cannot decide the case.
struct ChosenDestination {
  const char* name;
  const char* lpdest;
  const char* printer;
  const char* expected;  // nullptr: no printer (68)
};

class ChosenDestinations : public CupsService,
                           public ::testing::WithParamInterface<ChosenDestination> {};

TEST_P(ChosenDestinations, FollowTheEnvironmentAsLpDoes) {
  const ChosenDestination& c = GetParam();
  const std::string other = server().folder() + "/other.bin";
  // The second queue writes to a file of its own, and its jobs are counted apart from those of the
  // default queue.
  ASSERT_TRUE(server().Run("lpadmin -p other -v capture:" + other + " -m raw -E"));
  ScopedEnvironment environment;
  environment.Set("LPDEST", c.lpdest);
  environment.Set("PRINTER", c.printer);
  // The service was opened before the variables were set, so they must be read when the printout
  // starts.
  std::optional<int> raised = RaisedBy([&] { Print("where\r\n"); });
  if (c.expected == nullptr) {
    EXPECT_EQ(raised, error::kPrinterNotAvailable);
    // A named destination that does not exist is an error. The printout must not go to the default
    // queue instead, so both counts are added up.
    EXPECT_EQ(server().Jobs() + server().Jobs("other"), 0);
    return;
  }
  EXPECT_EQ(raised, std::nullopt);
  EXPECT_EQ(server().Jobs(c.expected), 1);
  // With one job in the expected queue and one in total, the other queue got none.
  EXPECT_EQ(server().Jobs() + server().Jobs("other"), 1);
}

// In the "lpdestBeforePrinter" row both variables name an existing queue, so only their order can
// decide. In the "printerLpIsNoChoice" row "lp" is passed over and the server's default is used,
// although no queue of that name exists.
INSTANTIATE_TEST_SUITE_P(
    Table, ChosenDestinations,
    ::testing::Values(ChosenDestination{"serverDefault", nullptr, nullptr, "lexivanta"},
                      ChosenDestination{"lpdest", "other", nullptr, "other"},
                      ChosenDestination{"printer", nullptr, "other", "other"},
                      ChosenDestination{"lpdestBeforePrinter", "lexivanta", "other", "lexivanta"},
                      ChosenDestination{"printerLpIsNoChoice", nullptr, "lp", "lexivanta"},
                      ChosenDestination{"missingDestination", "nosuch", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct MakeAndModel {
  const char* reported;
  QueueKind kind;
};

class MakesAndModels : public ::testing::TestWithParam<MakeAndModel> {};

// A queue's kind is read from the make and model it reports. The kind decides the document: raw
// bytes, or text with the commands removed.
TEST_P(MakesAndModels, TellTheKindOfAQueue) {
  EXPECT_EQ(KindOfQueue(GetParam().reported), GetParam().kind);
}

// Raw and text-only queues are recognised by their wording, and for text-only the case of the
// letters and the word "Printer" do not matter. Any other row, even an empty string, counts as
// driven.
INSTANTIATE_TEST_SUITE_P(
    Table, MakesAndModels,
    ::testing::Values(MakeAndModel{"Local Raw Printer", QueueKind::kRaw},
                      MakeAndModel{"Generic PDF Printer", QueueKind::kDriven},
                      MakeAndModel{"Generic PostScript Printer", QueueKind::kDriven},
                      MakeAndModel{"HP LaserJet M404 IPP Everywhere", QueueKind::kDriven},
                      MakeAndModel{"Generic Text-Only Printer", QueueKind::kTextOnly},
                      MakeAndModel{"generic text-only", QueueKind::kTextOnly},
                      // A class reports this whatever its members are.
                      MakeAndModel{"Local Printer Class", QueueKind::kDriven},
                      MakeAndModel{"", QueueKind::kDriven}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct ClassMembers {
  const char* name;
  std::vector<QueueKind> members;
  QueueKind kind;
};

class ClassesByMembers : public ::testing::TestWithParam<ClassMembers> {};

// A class has the kind its members share, and is mixed as soon as two of them differ, whatever
// their order. Without members it falls back to driven, as a queue with an empty make and model
// does.
TEST_P(ClassesByMembers, TakeTheKindOfTheirMembers) {
  EXPECT_EQ(KindOfClass(GetParam().members), GetParam().kind);
}

constexpr QueueKind kRaw = QueueKind::kRaw;
constexpr QueueKind kText = QueueKind::kTextOnly;
constexpr QueueKind kDriven = QueueKind::kDriven;
constexpr QueueKind kMixed = QueueKind::kMixed;

INSTANTIATE_TEST_SUITE_P(Table, ClassesByMembers,
                         ::testing::Values(ClassMembers{"allRaw", {kRaw, kRaw, kRaw}, kRaw},
                                           ClassMembers{"oneRaw", {kRaw}, kRaw},
                                           ClassMembers{"allTextOnly", {kText, kText}, kText},
                                           ClassMembers{"allDriven", {kDriven, kDriven}, kDriven},
                                           ClassMembers{"rawAndDriven", {kRaw, kDriven}, kMixed},
                                           ClassMembers{"drivenAndRaw", {kDriven, kRaw, kRaw}, kMixed},
                                           ClassMembers{"rawAndTextOnly", {kRaw, kText}, kMixed},
                                           ClassMembers{"textOnlyAndDriven", {kText, kDriven}, kMixed},
                                           ClassMembers{"noMembers", {}, kDriven}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestinationOption {
  const char* name;
  bool forJobs;
};

class DestinationOptions : public ::testing::TestWithParam<DestinationOption> {};

// Tells options that a user may set for a job from attributes that describe the printer or the job
// itself. Only the first group may travel with a printout.
TEST_P(DestinationOptions, AreTheUsersOrTheServers) {
  EXPECT_EQ(IsUserJobOption(GetParam().name), GetParam().forJobs);
}

// "print-quality" is an option while "printer-state" is not, so a test for names that begin with
// "print" would be too wide. "job-name" is refused although it does not describe the printer.
INSTANTIATE_TEST_SUITE_P(Table, DestinationOptions,
                         ::testing::Values(DestinationOption{"media", true},
                                           DestinationOption{"sides", true},
                                           DestinationOption{"copies", true},
                                           DestinationOption{"number-up", true},
                                           DestinationOption{"print-quality", true},
                                           DestinationOption{"printer-make-and-model", false},
                                           DestinationOption{"printer-state", false},
                                           DestinationOption{"printer-uri-supported", false},
                                           DestinationOption{"marker-levels", false},
                                           DestinationOption{"member-uris", false},
                                           DestinationOption{"device-uri", false},
                                           DestinationOption{"auth-info-required", false},
                                           DestinationOption{"job-name", false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct MediaPage {
  const char* media;
  int lines;
  int columns;
};

class MediaPages : public ::testing::TestWithParam<MediaPage> {};

// The page size tells how many lines and columns of text fit. Both the short name and the full one
// must give the same page, as with "A4" and "iso_a4_210x297mm".
TEST_P(MediaPages, HoldTheLinesTheFilterSetsOut) {
  const TextPage page = TextPageForMedia(GetParam().media);
  EXPECT_EQ(page.lines, GetParam().lines);
  EXPECT_EQ(page.columns, GetParam().columns);
}

// An empty or unknown size gives 60 lines by 72 columns: the fewer lines of Letter (60 against 64)
// and the fewer columns of A4 (72 against 75). Such a page fits on either paper.
INSTANTIATE_TEST_SUITE_P(Table, MediaPages,
                         ::testing::Values(MediaPage{"", 60, 72}, MediaPage{"Letter", 60, 75},
                                           MediaPage{"na_letter_8.5x11in", 60, 75},
                                           MediaPage{"A4", 64, 72},
                                           MediaPage{"iso_a4_210x297mm", 64, 72},
                                           MediaPage{"Legal", 78, 75}, MediaPage{"A5", 43, 48},
                                           MediaPage{"custom_100x100mm", 60, 72}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A folder with a socket path in it, removed at the end.
class SocketFolder {
 public:
  SocketFolder() {
    // mkdtemp writes the final name into its argument, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lexivanta-sock-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  // The order matters: rmdir removes only an empty folder, so the socket's file has to go first.
  // unlink simply fails when no test has bound the socket.
  ~SocketFolder() {
    if (fd_ >= 0) close(fd_);
    unlink(socket().c_str());
    rmdir(path_.c_str());
  }
  std::string socket() const { return path_ + "/cups.sock"; }
  // A server that takes connections and never answers.
  bool ListenSilently() {
    // The leading colons are needed because the member function socket() hides the system call of
    // the same name.
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the array is copied. The address was zeroed above, so the path
    // always ends in a zero byte.
    socket().copy(address.sun_path, sizeof address.sun_path - 1);
    // The kernel completes connections for a listening socket by itself, up to the backlog. A
    // client therefore connects although accept is never called, and then waits for an answer.
    return fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(fd_, 8) == 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

TEST(CupsServiceWithoutServer, NoServerRaises68) {
  // Nothing is bound to the path, so connecting fails at once and the 5.0 bound does not come into
  // play.
  SocketFolder folder;
  auto service = OpenCupsPrintService(testing::ServerSettings(folder.socket(), 5.0));
  EXPECT_EQ(RaisedBy([&] {
              service->Send(
                  "\x1b"
                  "6\r\n");
            }),
            error::kPrinterNotAvailable);
  EXPECT_EQ(RaisedBy([&] { service->EndJob(); }), std::nullopt);
}

TEST(CupsServiceWithoutServer, ServerThatNeverAnswersRaises68AfterTheWait) {
  SocketFolder folder;
  ASSERT_TRUE(folder.ListenSilently());
  // The bound is short because this test has to sit through the whole wait: the connection
  // succeeds and no answer follows.
  auto service = OpenCupsPrintService(testing::ServerSettings(folder.socket(), 0.3));
  EXPECT_EQ(RaisedBy([&] {
              service->Send(
                  "\x1b"
                  "6\r\n");
            }),
            error::kPrinterNotAvailable);
}

// Writing to a connection that the server has closed raises SIGPIPE, which by default ends the
// process. Opening the service must set it to be ignored, so that the write returns an error
// instead.
TEST(CupsServiceWithoutServer, BrokenPipesDoNotEndTheProgram) {
  struct sigaction saved {};
  sigaction(SIGPIPE, nullptr, &saved);
  // The default action is put back first, because a service opened by an earlier test in the same
  // process may already have changed it. Without this the check below could pass by accident.
  signal(SIGPIPE, SIG_DFL);
  auto service = OpenCupsPrintService();
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigaction(SIGPIPE, &saved, nullptr);
}

struct ReportedState {
  // The three texts are passed as the server reports them, with the reasons separated by commas. 0
  // as the expected number means that the printer can be used.
  const char* accepting;
  const char* state;
  const char* reasons;
  int expected;
};

class ReportedStates : public ::testing::TestWithParam<ReportedState> {};

// The answers are weighed in order: a printer that does not accept jobs is not available, even
// when it is also stopped. Only then do the state and its reasons decide on a fault.
TEST_P(ReportedStates, MapToErrorNumbers) {
  const ReportedState& c = GetParam();
  EXPECT_EQ(DestinationStateError(c.accepting, c.state, c.reasons), c.expected);
}

// In IPP the states 3, 4 and 5 are idle, processing and stopped, so a busy printer is still
// usable. Among the reasons only those ending in "-error" count, even after a warning in the list;
// "-error" with nothing before it does not. Missing answers are no ground for refusing.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportedStates,
    ::testing::Values(ReportedState{"true", "3", "none", 0}, ReportedState{"true", "4", "none", 0},
                      ReportedState{"", "", "", 0},
                      ReportedState{"true", "3", "media-low-warning,offline-report", 0},
                      ReportedState{"false", "3", "none", error::kPrinterNotAvailable},
                      ReportedState{"false", "5", "paused", error::kPrinterNotAvailable},
                      ReportedState{"true", "5", "paused", error::kPrinterFault},
                      ReportedState{"true", "3", "media-empty-error", error::kPrinterFault},
                      ReportedState{"true", "4", "toner-low-warning,door-open-error",
                                    error::kPrinterFault},
                      ReportedState{"true", "3", "-error", 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace lexi
