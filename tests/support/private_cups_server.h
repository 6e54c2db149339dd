#pragma once
// A private CUPS server for one test (tests/e2e/private_cups.sh): its own
// folder and socket, the raw queue "lexivanta", the default, and the queue
// "lexipdf" with the Generic PDF Printer driver (when cups-filters is
// installed); each queue's device keeps every job's bytes in a file, and the
// server keeps each job's document.

#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printer/cups_print_service.h"

namespace lexi::testing {

// Settings for a print service that asks `server` and waits at most
// `waitSeconds` per operation.
inline CupsSettings ServerSettings(const std::string& server, double waitSeconds) {
  CupsSettings settings;
  settings.server = server;
  settings.waitSeconds = waitSeconds;
  return settings;
}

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
  // Stops the server where it is (SIGSTOP) and lets it go on again.
  void Pause() const;
  void Resume() const;
  // How many jobs the raw queue (or the named one) has taken, finished or not.
  int Jobs(const std::string& queue = kRawQueue) const;
  // The bytes printed so far on the raw queue.
  std::string Printed() const;
  // Waits until `size` bytes are printed (or a generous time has passed) and
  // returns what was printed.
  std::string AwaitPrinted(std::size_t size) const;
  // Waits until what is printed ends with `text` (or a generous time has
  // passed) and returns what was printed.
  std::string AwaitPrintedEnding(const std::string& text) const;

  static constexpr const char* kRawQueue = "lexivanta";
  static constexpr const char* kDrivenQueue = "lexipdf";
  bool HasDrivenQueue() const;
  // What the driven queue's device received so far, once it holds a whole
  // rendered document (a PDF or PostScript end) or a generous time passed.
  std::string AwaitRendered() const;

  struct Job {
    int id = 0;
    std::string format;    // its document-format
    std::string document;  // the document as the server spooled it
  };
  // The jobs a queue has taken, in order.
  std::vector<Job> JobsOf(const std::string& queue) const;
  // One attribute of each job a queue has taken, in order ("job-name"), as
  // the server keeps it.
  std::vector<std::string> JobAttribute(const std::string& queue, const std::string& name) const;

 private:
  bool Script(const std::string& command) const;
  std::string AwaitPrintedWhere(const std::function<bool(const std::string&)>& done) const;
  std::string folder_;
  bool started_ = false;
};

// A test with a private server of its own, started before the test and
// stopped after it; skipped when cupsd is not installed.
class PrivateCupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateCupsServer::Available()) GTEST_SKIP() << "cupsd is not installed";
    // Only the private server's default counts, not one the user's
    // environment names.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    server_.emplace();
    ASSERT_TRUE(server_->started()) << "see " << server_->folder() << "/log";
  }
  PrivateCupsServer& server() { return *server_; }

 private:
  std::optional<PrivateCupsServer> server_;
};

}  // namespace lexi::testing
