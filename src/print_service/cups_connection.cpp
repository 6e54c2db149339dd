#include "print_service/cups_connection.h"

#include <cerrno>

#include <algorithm>

#include "console/errors.h"

namespace lexi {

namespace {

// How often a wait on the server stops to ask whether it may go on.
constexpr double kWaitSliceSeconds = 0.25;

// Never prompts: a server asking for a password is treated as unavailable.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(seconds));
}

}  // namespace

CupsOperation::CupsOperation(const CupsSettings& settings, double waitSeconds)
    : settings_(settings),
      deadline_(std::chrono::steady_clock::now() + Seconds(waitSeconds)),
      stopBefore_(StopSignal()) {}

double CupsOperation::SecondsLeft() const {
  return std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now()).count();
}

void CupsOperation::Fail(int number, const std::string& why) const {
  if (Interrupted()) throw SessionEnded{StopSignal()};
  throw ErrorRaised(number, why);
}

std::string LastCupsError() {
  const char* why = Cups().cupsLastErrorString();
  return why != nullptr ? why : "";
}

CupsConnection::CupsConnection(const CupsOperation& operation) : operation_(operation) {
  const CupsLibrary& cups = Cups();
  // libcups keeps the password callback per thread: set it for this one.
  cups.cupsSetPasswordCB2(NoPassword, nullptr);
  const std::string& server = operation.settings().server;
  Connect(server.empty() ? cups.cupsServer() : server);
}

CupsConnection::~CupsConnection() { Cups().httpClose(http_); }

void CupsConnection::Connect(const std::string& host) {
  const CupsLibrary& cups = Cups();
  // A timeout of 0 makes the connection without connecting it yet.
  http_ = cups.httpConnect2(host.c_str(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(),
                            1, 0, nullptr);
  if (http_ == nullptr) {
    operation_.Fail(error::kPrinterNotAvailable, "cannot reach the print server " + host);
  }
  cups.httpSetTimeout(http_, std::min(operation_.settings().waitSeconds, kWaitSliceSeconds),
                      KeepWaiting, this);
  // A server slow to accept is retried slice by slice, so that the bound and
  // stop signals hold while connecting too; a refusal ends at once.
  for (;;) {
    const int sliceMs = std::clamp(static_cast<int>(operation_.SecondsLeft() * 1000), 1,
                                   static_cast<int>(kWaitSliceSeconds * 1000));
    if (cups.httpReconnect2(http_, sliceMs, nullptr) == 0) return;
    if (cups.httpError(http_) != ETIMEDOUT || !operation_.MayWait()) break;
  }
  cups.httpClose(http_);
  http_ = nullptr;
  operation_.Fail(error::kPrinterNotAvailable, "cannot reach the print server " + host);
}

int CupsConnection::KeepWaiting(http_t*, void* connection) {
  return static_cast<CupsConnection*>(connection)->operation_.MayWait();
}

}  // namespace lexi
