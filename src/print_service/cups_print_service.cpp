// The CUPS backend of the printer: jobs to the default destination, raw or as
// text according to the queue's kind.
#include "print_service/cups_print_service.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/errors.h"
#include "print_service/cups_connection.h"
#include "print_service/cups_library.h"
#include "print_service/cups_text_document.h"
#include "terminal/terminal_signals.h"

namespace lexi {

namespace {

// A cancel after a failed submission may take what is left of the bound, and
// at least this long: long enough for a server that answers, short enough
// not to keep the user waiting on one that does not.
constexpr double kCancelSeconds = 0.5;

constexpr const char* kUnnamedJob = "Lexivanta";

using JobOptions = std::vector<std::pair<std::string, std::string>>;

// The destination as the check found it.
struct Destination {
  std::string name;
  std::string uri;       // its printer-uri-supported
  std::string resource;  // the path of that URI, where its requests go
  QueueKind kind = QueueKind::kDriven;
  JobOptions userOptions;  // what lpoptions keeps for its jobs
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
  JobOptions UserOptions() const {
    JobOptions options;
    for (int i = 0; i < dest_->num_options; ++i) {
      const cups_option_t& option = dest_->options[i];
      if (IsUserJobOption(option.name)) options.emplace_back(option.name, option.value);
    }
    return options;
  }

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

// The destination's name and instance ("office/duplex"); both empty for the
// default one.
std::pair<std::string, std::string> NameAndInstance(const std::string& destination) {
  const std::size_t slash = destination.find('/');
  if (slash == std::string::npos) return {destination, {}};
  return {destination.substr(0, slash), destination.substr(slash + 1)};
}

cups_dest_t* LookUp(http_t* http, const std::string& destination) {
  const auto [name, instance] = NameAndInstance(destination);
  return Cups().cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(),
                                 instance.empty() ? nullptr : instance.c_str());
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// True when the server answered a request and took it. A response that never
// came (the wait ran out) is no success, whatever libcups's last status says.
bool Succeeded(ipp_t* response) {
  return response != nullptr && Succeeded(Cups().ippGetStatusCode(response));
}

// The queues of a class, asked of the server on this connection (libcups
// does not report them among a destination's options).
std::vector<std::string> MemberNames(http_t* http, const std::string& uri) {
  const CupsLibrary& cups = Cups();
  ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                    "member-names");
  ipp_t* response = cups.cupsDoRequest(http, request, ResourceOf(uri).c_str());
  std::vector<std::string> names;
  if (Succeeded(response)) {
    if (ipp_attribute_t* members = cups.ippFindAttribute(response, "member-names", IPP_TAG_NAME)) {
      for (int i = 0; i < cups.ippGetCount(members); ++i) {
        if (const char* name = cups.ippGetString(members, i, nullptr)) names.emplace_back(name);
      }
    }
  }
  cups.ippDelete(response);
  return names;
}

bool IsClass(const NamedDest& dest) {
  return (std::atoi(dest.Option("printer-type").c_str()) & CUPS_PRINTER_CLASS) != 0;
}

// A class takes its kind from its members, asked about on the same
// connection; a member that cannot be found counts as one with a driver.
QueueKind KindOf(http_t* http, const NamedDest& dest, const std::string& uri) {
  if (!IsClass(dest)) return KindOfQueue(dest.Option("printer-make-and-model"));
  std::vector<QueueKind> kinds;
  for (const std::string& member : MemberNames(http, uri)) {
    cups_dest_t* found = Cups().cupsGetNamedDest(http, member.c_str(), nullptr);
    if (found == nullptr) {
      kinds.push_back(QueueKind::kDriven);
      continue;
    }
    NamedDest memberDest(found);
    kinds.push_back(KindOfQueue(memberDest.Option("printer-make-and-model")));
  }
  return KindOfClass(kinds);
}

// The destination, once it is known to take jobs now. It is looked up on
// this operation's connection only (a lookup by name could fall back to
// libcups's own connection and wait outside the bound).
Destination CheckDestination(const CupsSettings& settings) {
  CupsOperation operation(settings);
  operation.BeginStep(CupsStep::kCheckDestination);
  CupsConnection connection(operation);
  cups_dest_t* found = LookUp(connection.get(), settings.destination);
  if (found == nullptr) {
    const std::string which =
        settings.destination.empty() ? "no default printer" : "no printer " + settings.destination;
    operation.Fail(error::kPrinterNotAvailable, which + ": " + LastCupsError());
  }
  NamedDest dest(found);
  int number =
      DestinationStateError(dest.Option("printer-is-accepting-jobs"), dest.Option("printer-state"),
                            dest.Option("printer-state-reasons"));
  if (number != 0) throw ErrorRaised(number, "printer " + dest.name() + " is not ready");
  Destination destination{dest.name(),
                          dest.Option("printer-uri-supported"),
                          {},
                          QueueKind::kDriven,
                          dest.UserOptions()};
  if (destination.uri.empty()) destination.uri = "ipp://localhost/printers/" + destination.name;
  destination.kind = KindOf(connection.get(), dest, destination.uri);
  destination.resource = ResourceOf(destination.uri);
  return destination;
}

// Whether the server took the document just sent on this connection.
bool Accepted(http_t* http, const std::string& resource) {
  ipp_t* response = Cups().cupsGetResponse(http, resource.c_str());
  const bool accepted = Succeeded(response);
  Cups().ippDelete(response);
  return accepted;
}

// The options of a job: the user's for the destination, then the job's own,
// which win.
void AddJobOptions(ipp_t* request, const JobOptions& user, const JobOptions& own) {
  std::vector<cups_option_t> options;
  const auto add = [&options](const std::pair<std::string, std::string>& option) {
    for (cups_option_t& present : options) {
      if (option.first == present.name) {
        present.value = const_cast<char*>(option.second.c_str());
        return;
      }
    }
    options.push_back(
        {const_cast<char*>(option.first.c_str()), const_cast<char*>(option.second.c_str())});
  };
  for (const auto& option : user) add(option);
  for (const auto& option : own) add(option);
  const int count = static_cast<int>(options.size());
  Cups().cupsEncodeOptions2(request, count, options.data(), IPP_TAG_OPERATION);
  Cups().cupsEncodeOptions2(request, count, options.data(), IPP_TAG_JOB);
}

// A job's name, format, options and document.
struct JobContent {
  const std::string& name;
  const char* format;
  JobOptions options;
  const std::string& document;
};

// A Create-Job request for the destination on this connection; the job's
// number, 0 when the server refused or did not answer.
int CreateJob(http_t* http, const Destination& destination, const JobContent& content) {
  const CupsLibrary& cups = Cups();
  ipp_t* request = cups.ippNewRequest(IPP_OP_CREATE_JOB);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    destination.uri.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                    content.name.c_str());
  AddJobOptions(request, destination.userOptions, content.options);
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

void SubmitJob(const CupsSettings& settings, const Destination& destination,
               const JobContent& content) {
  CupsOperation operation(settings);
  operation.BeginStep(CupsStep::kCreateJob);
  CupsConnection connection(operation);
  http_t* http = connection.get();
  const CupsLibrary& cups = Cups();
  const int job = CreateJob(http, destination, content);
  if (job == 0) {
    // Gone, stopped taking jobs or unreachable since the check: nothing has
    // been sent, the printer is simply not available.
    operation.Fail(error::kPrinterNotAvailable, "cannot create a job: " + LastCupsError());
  }
  bool sent = cups.cupsStartDocument(http, destination.name.c_str(), job, content.name.c_str(),
                                     content.format, 1) == HTTP_STATUS_CONTINUE;
  if (sent) {
    operation.BeginStep(CupsStep::kWriteDocument);
    sent = cups.cupsWriteRequestData(http, content.document.data(), content.document.size()) ==
               HTTP_STATUS_CONTINUE &&
           Accepted(http, destination.resource);
  }
  if (!sent) {
    std::string why = LastCupsError();
    CancelQuietly(operation, destination, job);
    operation.Fail(error::kPrinterIo, "cannot send the job: " + why);
  }
}

// The options of a text job on a driven queue: the page its lines are
// counted on (see TextPageForMedia).
JobOptions TextJobOptions() {
  return {{"cpi", "10"},      {"lpi", "6"},          {"page-left", "36"},     {"page-right", "36"},
          {"page-top", "36"}, {"page-bottom", "36"}, {"prettyprint", "false"}};
}

std::string MediaOf(const Destination& destination) {
  for (const auto& [name, value] : destination.userOptions) {
    if (name == "media" || name == "PageSize") return value;
  }
  return {};
}

class CupsService : public CupsPrintService {
 public:
  explicit CupsService(CupsSettings settings) : settings_(std::move(settings)) {}

  void Send(std::string_view bytes) override {
    OpenJob();
    job_.append(bytes);
  }

  void SendText(std::string_view text, std::string_view after) override {
    OpenJob();
    // A printer that receives the bytes would obey a control byte in a text.
    if (destination_.kind == QueueKind::kDriven) {
      job_.append(text);
    } else {
      job_.append(HarmlessText(text));
    }
    job_.append(after);
  }

  void NameJob(std::string_view name) override { jobName_ = name; }

  void EndJob() override {
    if (!jobOpen_) return;
    // The job is taken out before it is submitted: a failure is reported
    // once, and the next job starts afresh.
    const std::string bytes = std::move(job_);
    const std::string name = TakeJobName();
    job_.clear();
    jobOpen_ = false;
    switch (destination_.kind) {
      case QueueKind::kRaw:
        return SubmitJob(settings_, destination_, {name, CUPS_FORMAT_RAW, {}, bytes});
      case QueueKind::kTextOnly:
        return SubmitIfAny(name, CUPS_FORMAT_RAW, {}, PlainTextFromPrintout(bytes));
      case QueueKind::kMixed: {
        // Plain characters for the raw members, as text the driven ones'
        // filters render: what a job sent to any member can print.
        const TextPage page = TextPageForMedia(MediaOf(destination_));
        return SubmitIfAny(name, CUPS_FORMAT_TEXT, TextJobOptions(),
                           PlainTextDocumentFromPrintout(bytes, page));
      }
      case QueueKind::kDriven:
        // A queue with a driver renders text itself: the raw printer's
        // commands and code page would print as garbage, and a printout
        // holding nothing but a set-up sequence as an empty page.
        const TextPage page = TextPageForMedia(MediaOf(destination_));
        return SubmitIfAny(name, CUPS_FORMAT_TEXT, TextJobOptions(),
                           TextDocumentFromPrintout(bytes, page));
    }
  }

  QueueKind CheckDestination() override {
    destination_ = lexi::CheckDestination(settings_);
    return destination_.kind;
  }

  void SubmitDocument(std::string_view document, const char* format) override {
    const Destination destination = lexi::CheckDestination(settings_);
    const std::string bytes(document);
    SubmitJob(settings_, destination, {TakeJobName(), format, {}, bytes});
  }

 private:
  void OpenJob() {
    if (jobOpen_) return;
    destination_ = lexi::CheckDestination(settings_);
    jobOpen_ = true;
  }

  std::string TakeJobName() {
    std::string name = jobName_.empty() ? kUnnamedJob : std::move(jobName_);
    jobName_.clear();
    return name;
  }

  void SubmitIfAny(const std::string& name, const char* format, JobOptions options,
                   const std::string& document) {
    if (!document.empty())
      SubmitJob(settings_, destination_, {name, format, std::move(options), document});
  }

  CupsSettings settings_;
  bool jobOpen_ = false;
  Destination destination_;
  std::string job_;
  std::string jobName_;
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

std::unique_ptr<CupsPrintService> OpenCupsPrintService(CupsSettings settings) {
  IgnoreBrokenPipes();
  if (!settings.stopSignal) settings.stopSignal = terminal_signals::StopSignal;
  return std::make_unique<CupsService>(std::move(settings));
}

}  // namespace lexi
