// The CUPS backend of the printer: raw jobs to the default destination.
#include "console/cups_print_service.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "console/cups_library.h"
#include "console/errors.h"

namespace lexi {

namespace {

// Never prompts: a server asking for a password is treated as unavailable.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

std::string LastCupsError() {
  const char* why = Cups().cupsLastErrorString();
  return why != nullptr ? why : "";
}

// How often libcups asks whether a wait on the server may go on.
constexpr double kWaitSliceSeconds = 0.25;

// One connection to the server for one operation (checking the destination,
// or submitting a job), closed when it goes out of scope. libcups waits in
// short slices and asks after each whether to go on; the answer is no once
// the operation has taken `waitSeconds` in all, whatever number of requests
// it makes (each of which first waits up to a second for an early answer).
// The first connection of the process loads libcups; when that fails, the
// printer is not available.
class Connection {
 public:
  explicit Connection(const CupsSettings& settings)
      : deadline_(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(settings.waitSeconds))) {
    const CupsLibrary& cups = Cups();
    // libcups keeps the password callback per thread: set it for this one.
    cups.cupsSetPasswordCB2(NoPassword, nullptr);
    const std::string host = settings.server.empty() ? cups.cupsServer() : settings.server;
    const int msec = static_cast<int>(settings.waitSeconds * 1000);
    http_ = cups.httpConnect2(host.c_str(), cups.ippPort(), nullptr, AF_UNSPEC,
                              cups.cupsEncryption(), 1, msec, nullptr);
    if (http_ == nullptr) {
      throw ErrorRaised(error::kPrinterNotAvailable, "cannot reach the print server " + host);
    }
    cups.httpSetTimeout(http_, std::min(settings.waitSeconds, kWaitSliceSeconds), KeepWaiting,
                        this);
  }
  ~Connection() { Cups().httpClose(http_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* get() const { return http_; }

 private:
  static int KeepWaiting(http_t*, void* connection) {
    return std::chrono::steady_clock::now() < static_cast<Connection*>(connection)->deadline_;
  }

  std::chrono::steady_clock::time_point deadline_;
  http_t* http_ = nullptr;
};

class Destinations {
 public:
  explicit Destinations(http_t* http) : count_(Cups().cupsGetDests2(http, &dests_)) {}
  ~Destinations() { Cups().cupsFreeDests(count_, dests_); }
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;

  int count() const { return count_; }
  cups_dest_t* Default() const { return Cups().cupsGetDest(nullptr, nullptr, count_, dests_); }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
};

std::string OptionOf(const cups_dest_t& dest, const char* name) {
  const char* value = Cups().cupsGetOption(name, dest.num_options, dest.options);
  return value != nullptr ? value : "";
}

// The name of the default destination, once it is known to take jobs now.
std::string CheckDefaultDestination(const CupsSettings& settings) {
  Connection connection(settings);
  Destinations dests(connection.get());
  const cups_dest_t* dest = dests.Default();
  if (dest == nullptr) {
    throw ErrorRaised(error::kPrinterNotAvailable,
                      dests.count() == 0 ? "no printer: " + LastCupsError() : "no default printer");
  }
  int number = DestinationStateError(OptionOf(*dest, "printer-is-accepting-jobs"),
                                     OptionOf(*dest, "printer-state"),
                                     OptionOf(*dest, "printer-state-reasons"));
  if (number != 0) throw ErrorRaised(number, std::string("printer ") + dest->name + " is not ready");
  return dest->name;
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// A job whose document did not arrive whole must not print; the connection
// it came on may be broken, so a new one carries the cancel.
void CancelQuietly(const CupsSettings& settings, const std::string& destination, int job) {
  try {
    Connection connection(settings);
    Cups().cupsCancelJob2(connection.get(), destination.c_str(), job, 0);
  } catch (const ErrorRaised&) {
    // The server is gone; it drops the unfinished job itself.
  }
}

void SubmitRawJob(const CupsSettings& settings, const std::string& destination,
                  const std::string& bytes) {
  Connection connection(settings);
  http_t* http = connection.get();
  const CupsLibrary& cups = Cups();
  int job = cups.cupsCreateJob(http, destination.c_str(), "Lexivanta", 0, nullptr);
  if (job == 0) {
    // Gone, stopped taking jobs or unreachable since the check: nothing has
    // been sent, the printer is simply not available.
    throw ErrorRaised(error::kPrinterNotAvailable, "cannot create a job: " + LastCupsError());
  }
  bool sent = cups.cupsStartDocument(http, destination.c_str(), job, "printout", CUPS_FORMAT_RAW,
                                     1) == HTTP_STATUS_CONTINUE &&
              cups.cupsWriteRequestData(http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
  if (!sent || !Succeeded(cups.cupsFinishDocument(http, destination.c_str()))) {
    std::string why = LastCupsError();
    CancelQuietly(settings, destination, job);
    throw ErrorRaised(error::kPrinterIo, "cannot send the job: " + why);
  }
}

class CupsPrintService : public PrintService {
 public:
  explicit CupsPrintService(CupsSettings settings) : settings_(std::move(settings)) {}

  void Send(std::string_view bytes) override {
    if (!jobOpen_) {
      destination_ = CheckDefaultDestination(settings_);
      jobOpen_ = true;
    }
    job_.append(bytes);
  }

  void EndJob() override {
    if (!jobOpen_) return;
    // The job is taken out before it is submitted: a failure is reported
    // once, and the next job starts afresh.
    std::string bytes = std::move(job_);
    job_.clear();
    jobOpen_ = false;
    SubmitRawJob(settings_, destination_, bytes);
  }

 private:
  CupsSettings settings_;
  bool jobOpen_ = false;
  std::string destination_;
  std::string job_;
};

// A server that goes away in the middle of a request must give an error, not
// end the program.
void IgnoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    signal(SIGPIPE, SIG_IGN);
  }
}

}  // namespace

std::unique_ptr<PrintService> OpenCupsPrintService(const CupsSettings& settings) {
  IgnoreBrokenPipes();
  return std::make_unique<CupsPrintService>(settings);
}

}  // namespace lexi
