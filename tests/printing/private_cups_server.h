#pragma once
// A private CUPS server for one test (tests/e2e/private_cups.sh): its own
// folder, socket and raw queue "lexivanta", the default, whose device keeps
// every job's bytes in a file.

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lexi::testing {

class PrivateCupsServer {
 public:
  // False when cupsd is not installed (the tests that need it skip then).
  static bool Available();

  PrivateCupsServer();  // starts the server; check started()
  ~PrivateCupsServer();
  PrivateCupsServer(const PrivateCupsServer&) = delete;
  PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

  bool started() const { return started_; }
  const std::string& folder() const { return folder_; }
  std::string socket() const { return folder_ + "/cups.sock"; }

  // Runs a CUPS command against this server ("cupsdisable lexivanta").
  bool Run(const std::string& command) const;
  void Stop();
  // How many jobs the server has taken, finished or not.
  int Jobs() const;
  // The bytes printed so far.
  std::string Printed() const;
  // Waits until `size` bytes are printed (or a generous time has passed) and
  // returns what was printed.
  std::string AwaitPrinted(std::size_t size) const;

 private:
  bool Script(const std::string& command) const;
  std::string folder_;
  bool started_ = false;
};

// A test with a private server of its own, started before the test and
// stopped after it; skipped when cupsd is not installed.
class PrivateCupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateCupsServer::Available()) GTEST_SKIP() << "cupsd is not installed";
    server_.emplace();
    ASSERT_TRUE(server_->started()) << "see " << server_->folder() << "/log";
  }
  PrivateCupsServer& server() { return *server_; }

 private:
  std::optional<PrivateCupsServer> server_;
};

}  // namespace lexi::testing
