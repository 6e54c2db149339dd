#pragma once
// One operation of the print service on the server (checking the destination,
// or submitting a job) and the connection it runs on.

#include <chrono>
#include <string>

#include "print_service/cups_library.h"
#include "print_service/cups_print_service.h"

namespace lexi {

// An operation's bound and its view of stop signals. It may wait until its
// deadline, and gives up at once when a stop signal arrives while it runs;
// one that was pending when it began does not stop it (the session's last
// submission, after the stop, still runs under its bound).
class CupsOperation {
 public:
  CupsOperation(const CupsSettings& settings, double waitSeconds);
  explicit CupsOperation(const CupsSettings& settings)
      : CupsOperation(settings, settings.waitSeconds) {}

  // False once the deadline has passed or a stop signal has arrived.
  bool MayWait() const { return !Interrupted() && SecondsLeft() > 0; }
  bool Interrupted() const { return stopBefore_ == 0 && StopSignal() != 0; }
  double SecondsLeft() const;
  const CupsSettings& settings() const { return settings_; }
  void BeginStep(CupsStep step) const {
    if (settings_.beforeStep) settings_.beforeStep(step);
  }
  // Ends the operation: the session ends when a stop signal cut it short;
  // otherwise the error number is raised.
  [[noreturn]] void Fail(int number, const std::string& why) const;

 private:
  int StopSignal() const { return settings_.stopSignal ? settings_.stopSignal() : 0; }

  const CupsSettings& settings_;
  std::chrono::steady_clock::time_point deadline_;
  int stopBefore_;
};

// A connection to the server for one operation, closed when it goes out of
// scope. libcups waits in short slices and asks after each whether to go on;
// the answer is the operation's (see CupsOperation::MayWait), whatever number
// of requests it makes. Connecting is sliced the same way. The first
// connection of the process loads libcups; when that fails, the printer is
// not available.
class CupsConnection {
 public:
  explicit CupsConnection(const CupsOperation& operation);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  http_t* get() const { return http_; }

 private:
  static int KeepWaiting(http_t*, void* connection);
  void Connect(const std::string& host);

  const CupsOperation& operation_;
  http_t* http_ = nullptr;
};

// libcups's text for its last failure.
std::string LastCupsError();

}  // namespace lexi
