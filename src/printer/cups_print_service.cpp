// The CUPS backend of the printer: jobs to the default destination, raw or as
// text according to the queue's kind.
#include "printer/cups_print_service.h"

#include <signal.h>

#include <algorithm>
#include <string>

#include "printer/cups_connection.h"
#include "printer/cups_library.h"
#include "printer/cups_text_document.h"
#include "terminal/terminal_signals.h"
#include "console/errors.h"

namespace lexi {

namespace {

// A cancel after a failed submission may take what is left of the bound, and
// at least this long: long enough for a server that answers, short enough
// not to keep the user waiting on one that does not.
constexpr double kCancelSeconds = 0.5;

// The default destination as the check found it.
struct Destination {
  std::string name;
  std::string uri;       // its printer-uri-supported
  std::string resource;  // the path of that URI, where its requests go
  bool raw = false;
};

// A destination libcups made, freed when it goes out of scope.
class NamedDest {
 public:
  explicit NamedDest(cups_dest_t* dest) : dest_(dest) {}
  ~NamedDest() { Cups().cupsFreeDests(1, dest_); }
  NamedDest(const NamedDest&) = delete;
  NamedDest& operator=(const NamedDest&) = delete;

  std::string Option(const char* name) const {
    const char* value = Cups().cupsGetOption(name, dest_->num_options, dest_->options);
    return value != nullptr ? value : "";
  }
  std::string name() const { return dest_->name; }

 private:
  cups_dest_t* dest_;
};

std::string ResourceOf(const std::string& uri) {
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  if (Cups().httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user,
                             sizeof user, host, sizeof host, &port, resource,
                             sizeof resource) < HTTP_URI_STATUS_OK) {
    return "/";
  }
  return resource;
}

// The default destination, once it is known to take jobs now. It is looked
// up on this operation's connection only (a lookup by name could fall back
// to libcups's own connection and wait outside the bound).
Destination CheckDefaultDestination(const CupsSettings& settings) {
  CupsOperation operation(settings);
  operation.BeginStep(CupsStep::kCheckDestination);
  CupsConnection connection(operation);
  cups_dest_t* found = Cups().cupsGetNamedDest(connection.get(), nullptr, nullptr);
  if (found == nullptr) {
    operation.Fail(error::kPrinterNotAvailable, "no default printer: " + LastCupsError());
  }
  NamedDest dest(found);
  int number = DestinationStateError(dest.Option("printer-is-accepting-jobs"),
                                     dest.Option("printer-state"),
                                     dest.Option("printer-state-reasons"));
  if (number != 0) throw ErrorRaised(number, "printer " + dest.name() + " is not ready");
  Destination destination{dest.name(), dest.Option("printer-uri-supported"), {},
                          IsRawQueue(dest.Option("printer-make-and-model"))};
  if (destination.uri.empty()) destination.uri = "ipp://localhost/printers/" + destination.name;
  destination.resource = ResourceOf(destination.uri);
  return destination;
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// True when the server answered a request and took it. A response that never
// came (the wait ran out) is no success, whatever libcups's last status says.
bool Succeeded(ipp_t* response) {
  return response != nullptr && Succeeded(Cups().ippGetStatusCode(response));
}

// Whether the server took the document just sent on this connection.
bool Accepted(http_t* http, const std::string& resource) {
  ipp_t* response = Cups().cupsGetResponse(http, resource.c_str());
  const bool accepted = Succeeded(response);
  Cups().ippDelete(response);
  return accepted;
}

// A Create-Job request for the destination on this connection; the job's
// number, 0 when the server refused or did not answer.
int CreateJob(http_t* http, const Destination& destination) {
  const CupsLibrary& cups = Cups();
  ipp_t* request = cups.ippNewRequest(IPP_OP_CREATE_JOB);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    destination.uri.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Lexivanta");
  ipp_t* response = cups.cupsDoRequest(http, request, destination.resource.c_str());
  int job = 0;
  if (Succeeded(response)) {
    if (ipp_attribute_t* id = cups.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) {
      job = cups.ippGetInteger(id, 0);
    }
  }
  cups.ippDelete(response);
  return job;
}

// A job whose document did not arrive whole must not print; the connection
// it came on may be broken, so a new one carries the cancel.
void CancelQuietly(const CupsOperation& failed, const Destination& destination, int job) {
  // Told to stop, the program only tries briefly.
  const double wait =
      failed.Interrupted() ? kCancelSeconds : std::max(failed.SecondsLeft(), kCancelSeconds);
  CupsOperation cancel(failed.settings(), wait);
  try {
    CupsConnection connection(cancel);
    Cups().cupsCancelJob2(connection.get(), destination.name.c_str(), job, 0);
  } catch (const ErrorRaised&) {
    // The server is gone; it drops the unfinished job itself.
  } catch (const SessionEnded&) {
    // Told to stop while cancelling: the failed submission ends the session.
  }
}

void SubmitJob(const CupsSettings& settings, const Destination& destination, const char* format,
               const std::string& document) {
  CupsOperation operation(settings);
  operation.BeginStep(CupsStep::kCreateJob);
  CupsConnection connection(operation);
  http_t* http = connection.get();
  const CupsLibrary& cups = Cups();
  const int job = CreateJob(http, destination);
  if (job == 0) {
    // Gone, stopped taking jobs or unreachable since the check: nothing has
    // been sent, the printer is simply not available.
    operation.Fail(error::kPrinterNotAvailable, "cannot create a job: " + LastCupsError());
  }
  bool sent = cups.cupsStartDocument(http, destination.name.c_str(), job, "printout", format,
                                     1) == HTTP_STATUS_CONTINUE;
  if (sent) {
    operation.BeginStep(CupsStep::kWriteDocument);
    sent = cups.cupsWriteRequestData(http, document.data(), document.size()) ==
               HTTP_STATUS_CONTINUE &&
           Accepted(http, destination.resource);
  }
  if (!sent) {
    std::string why = LastCupsError();
    CancelQuietly(operation, destination, job);
    operation.Fail(error::kPrinterIo, "cannot send the job: " + why);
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
    if (destination_.raw) return SubmitJob(settings_, destination_, CUPS_FORMAT_RAW, bytes);
    // A queue with a driver renders text itself: the raw printer's commands
    // and code page would print as garbage, and a printout holding nothing
    // but a set-up sequence as an empty page.
    const std::string document = TextDocumentFromPrintout(bytes);
    if (!document.empty()) SubmitJob(settings_, destination_, CUPS_FORMAT_TEXT, document);
  }

 private:
  CupsSettings settings_;
  bool jobOpen_ = false;
  Destination destination_;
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

std::unique_ptr<PrintService> OpenCupsPrintService(CupsSettings settings) {
  IgnoreBrokenPipes();
  if (!settings.stopSignal) settings.stopSignal = terminal_signals::StopSignal;
  return std::make_unique<CupsPrintService>(std::move(settings));
}

}  // namespace lexi
