/*
 * Drives the print service against a private CUPS server and checks which bytes and how many jobs
 * reach it. Bytes passed to Send since the last EndJob make up one job, which EndJob submits; the
 * tests then compare the server's printed output and job count. Failures arrive as ErrorRaised,
 * and RaisedBy turns them into plain numbers to compare. Queue states are changed by running CUPS
 * commands before the first byte or between Send and EndJob. The remaining tests use a bare socket
 * path, the default settings, or just the mapping from reported state to error number.
 */
#include "console/cups_print_service.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "console/errors.h"
#include "printing/private_cups_server.h"

namespace lexi {
namespace {


// The error number a call raises; nothing when it returns normally.
template <typename Call>
std::optional<int> RaisedBy(Call call) {
  // Only ErrorRaised is turned into a number; an exception of another type passes through and
  // fails the test.
  try {
    call();
  } catch (const ErrorRaised& failure) {
    return failure.number();
  }
  // Nothing raised is an empty optional, not 0, so comparing the result with an expected number
  // fails if the call returned normally.
  return std::nullopt;
}

class CupsService : public testing::PrivateCupsTest {
 protected:
  void SetUp() override {
    PrivateCupsTest::SetUp();
    // A skip or fatal failure inside the base SetUp returns only from that function, so it has to
    // be tested here before server() is used. The service then stays null, which does no harm
    // because googletest does not run the test body.
    if (IsSkipped() || HasFatalFailure()) return;
    service_ = OpenCupsPrintService(testing::ServerSettings(server().socket(), 5.0));
  }

  PrintService& service() { return *service_; }

 private:
  std::unique_ptr<PrintService> service_;
};

TEST_F(CupsService, JobsArriveByteForByteOnePerEndJob) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The literal is in two pieces because a hex escape swallows every hex digit after it: written
  // together, the 6 would become part of the escape.
  service().Send("\x1b" "6\r\n");
  service().Send(everyByte);
  service().Send("casa \xA4\r\n\f");
  service().EndJob();
  service().Send("second job\r\n");
  service().EndJob();
  service().EndJob();  // no job open: nothing is submitted

  const std::string expected = "\x1b" "6\r\n" + everyByte + "casa \xA4\r\n\f" + "second job\r\n";
  // The expected text has 4 + 256 + 9 + 12 = 281 bytes, including a zero byte, so lengths must
  // come from the string and not from a terminator.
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

TEST_P(RefusingQueues, FirstByteRaisesAndNothingIsQueued) {
  // Stops here if the command fails, since the checks below mean nothing on a queue that still
  // works.
  ASSERT_TRUE(server().Run(GetParam().command));
  EXPECT_EQ(RaisedBy([&] { service().Send("\x1b" "6\r\n"); }), GetParam().expected);
  // The refused Send must leave no job open, so this EndJob has nothing to submit and returns
  // normally.
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
  EXPECT_EQ(server().Jobs(), 0);
  EXPECT_EQ(server().Printed(), "");
}

// A disabled queue counts as a printer fault, while a rejecting or deleted one counts as not
// available. The tests are named by index because googletest does not accept the blanks and dashes
// of the commands in a test name.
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
  // The queue still works at this point, so the Send must succeed and the error can only come from
  // EndJob.
  service().Send("first job\r\n");
  if (GetParam().command != nullptr) {
    ASSERT_TRUE(server().Run(GetParam().command));
  } else {
    server().Stop();
  }
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), GetParam().expected);
  // A second EndJob returns normally, which shows that the failed job was dropped and is not
  // submitted again.
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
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
  // 3 << 20 is 3,145,728 bytes. This Send is not wrapped in RaisedBy, so the refusal has to show
  // up at EndJob.
  service().Send(std::string(3 << 20, 'x'));  // over the private server's 1 MB limit
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), error::kPrinterIo);
  EXPECT_EQ(RaisedBy([&] { service().EndJob(); }), std::nullopt);
  service().Send("next\r\n");
  service().EndJob();
  EXPECT_EQ(server().AwaitPrinted(6), "next\r\n");
}

TEST_F(CupsService, RecoversWhenThePrinterComesBack) {
  ASSERT_TRUE(server().Run("cupsdisable lexivanta"));
  EXPECT_EQ(RaisedBy([&] { service().Send("lost\r\n"); }), error::kPrinterFault);
  ASSERT_TRUE(server().Run("cupsenable lexivanta"));
  service().Send("kept\r\n");
  service().EndJob();
  // Only the 6 bytes of the second text may arrive; if the refused bytes were kept, the output
  // would begin with "lost".
  EXPECT_EQ(server().AwaitPrinted(6), "kept\r\n");
}

// A folder with a socket path in it, removed at the end.
class SocketFolder {
 public:
  SocketFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/lexivanta-sock-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~SocketFolder() {
    if (fd_ >= 0) close(fd_);
    // The socket file has to go before the folder, because rmdir removes only empty directories.
    // When nothing was bound there, unlink just fails.
    unlink(socket().c_str());
    rmdir(path_.c_str());
  }
  std::string socket() const { return path_ + "/cups.sock"; }
  // A server that takes connections and never answers.
  bool ListenSilently() {
    // The leading :: picks the system call; without it the name would find the member function
    // socket().
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket().copy(address.sun_path, sizeof address.sun_path - 1);
    // The kernel completes connections for a listening socket by itself, up to the backlog of 8.
    // As accept is never called, a client gets connected and then waits for a reply that does not
    // come.
    return fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(fd_, 8) == 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

TEST(CupsServiceWithoutServer, NoServerRaises68) {
  SocketFolder folder;
  auto service = OpenCupsPrintService(testing::ServerSettings(folder.socket(), 5.0));
  // The folder exists but nothing listens at the path, so connecting fails at once and the wait
  // plays no part.
  EXPECT_EQ(RaisedBy([&] { service->Send("\x1b" "6\r\n"); }), error::kPrinterNotAvailable);
  EXPECT_EQ(RaisedBy([&] { service->EndJob(); }), std::nullopt);
}

TEST(CupsServiceWithoutServer, ServerThatNeverAnswersRaises68AfterTheWait) {
  SocketFolder folder;
  ASSERT_TRUE(folder.ListenSilently());
  // The wait is 0.3 here instead of 5.0, because this test has to sit through all of it.
  auto service = OpenCupsPrintService(testing::ServerSettings(folder.socket(), 0.3));
  EXPECT_EQ(RaisedBy([&] { service->Send("\x1b" "6\r\n"); }), error::kPrinterNotAvailable);
}

TEST(CupsServiceWithoutServer, BrokenPipesDoNotEndTheProgram) {
  struct sigaction saved {};
  sigaction(SIGPIPE, nullptr, &saved);
  // Resetting to the default action, which ends the process, proves that the SIG_IGN found below
  // was set by opening the service. Signal actions belong to the whole process, so the saved one
  // is put back at the end.
  signal(SIGPIPE, SIG_DFL);
  auto service = OpenCupsPrintService();
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigaction(SIGPIPE, &saved, nullptr);
}

struct ReportedState {
  const char* accepting;
  const char* state;
  const char* reasons;
  int expected;
};

class ReportedStates : public ::testing::TestWithParam<ReportedState> {};

TEST_P(ReportedStates, MapToErrorNumbers) {
  const ReportedState& c = GetParam();
  EXPECT_EQ(DestinationStateError(c.accepting, c.state, c.reasons), c.expected);
}

// Not accepting jobs outranks the state: "5" with "paused" is a fault when accepting is "true",
// but not available when it is "false". The reasons form a comma-separated list in which one entry
// ending in "-error" is enough for a fault, as in "toner-low-warning,door-open-error". Entries
// ending in "-warning" or "-report" do not count, nor does "-error" with no name before it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportedStates,
    ::testing::Values(ReportedState{"true", "3", "none", 0},
                      ReportedState{"true", "4", "none", 0},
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
