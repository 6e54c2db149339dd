#pragma once
// The system's print service: each printout goes as one job to the user's
// default CUPS destination, found as lp(1) finds it: LPDEST, then PRINTER
// (unless it is "lp"), then the Default of ~/.cups/lpoptions and of the
// system's lpoptions, then the server's default. Which server is asked is
// libcups's choice (CUPS_SERVER, client.conf, the local socket).
//
// The destination is checked before the first byte of a job is accepted: no
// server, no default destination or one that does not accept jobs raise 68, a
// stopped destination or one reporting an error raises 25. The first check
// is also when libcups is loaded, not start-up; a system without it has no
// printer available (68). The check also tells the queue's kind (a class's
// kind is its members'):
// - a raw queue (the server reports the make and model "Local Raw Printer")
//   gets the bytes as one raw job, the control bytes inside its texts made
//   harmless;
// - a text-only queue (the generic text-only driver) gets the printout in
//   plain ASCII letters as a raw job (see PlainTextFromPrintout);
// - every other queue (one with a driver, an IPP Everywhere printer) gets the
//   printout as a UTF-8 text/plain document for its filters to render (see
//   print_service/cups_text_document.h), on pages the job sets out and the
//   program breaks itself; a printout holding nothing but set-up sequences is
//   not submitted there;
// - a class of queues of different kinds (a raw and a driven one) gets what
//   every member can print: the printout as plain ASCII text, its set-up
//   sequences left out, submitted as text/plain, which a raw member passes
//   on as it is and a member with a driver renders (see
//   PlainTextDocumentFromPrintout).
// Every job carries the options the user keeps for the destination
// (lpoptions: media=A4, sides, ...), as lp's jobs do, and its name.
// The bytes are kept until the job ends and then submitted; a failure while
// sending or finishing raises 57 (68 when the server is gone or no longer
// accepts jobs). A failed job is discarded, so it is reported once.
//
// Every request goes over the service's own connection, under its bound: a
// server that stops answering costs at most about `waitSeconds` (plus a
// second) per operation, then the error. A stop signal (SIGTERM, SIGHUP,
// SIGINT) that arrives while an operation waits ends the wait at once and the
// session with it (SessionEnded).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "print_service/cups_text_document.h"
#include "print_service/printer.h"

namespace lexi {

// The steps of the service's work, as each begins.
enum class CupsStep { kCheckDestination, kCreateJob, kWriteDocument };

// What a destination does with a job's bytes. A class whose members are of
// more than one kind is kMixed: a job goes to whichever member is free.
enum class QueueKind { kRaw, kTextOnly, kDriven, kMixed };

struct CupsSettings {
  // The server to ask (a host name or the path of a local socket); empty for
  // libcups's own choice.
  std::string server;
  // The destination ("name" or "name/instance"); empty for the default one.
  std::string destination;
  // How long one operation (checking the destination before a job, or
  // submitting the job) may wait for the server in all, in seconds; a server
  // that never answers costs about a second more per request under way.
  double waitSeconds = 5.0;
  // The stop signal received so far, 0 for none. Unset: the stop signals the
  // terminal records.
  std::function<int()> stopSignal;
  // Called as each step begins (tests stop the server at a chosen step).
  std::function<void(CupsStep)> beforeStep;
};

// The print service, with what the command line asks of it besides.
class CupsPrintService : public PrintService {
 public:
  // Checks the destination now and tells its kind; raises as the check
  // before a job's first byte does.
  virtual QueueKind CheckDestination() = 0;
  // Submits a whole document of the given format (a PDF) as one job under
  // the name given with NameJob, after checking the destination.
  virtual void SubmitDocument(std::string_view document, const char* format) = 0;
};

// Also makes a broken connection an error instead of a fatal SIGPIPE, and
// keeps libcups from asking for a password on the terminal.
std::unique_ptr<CupsPrintService> OpenCupsPrintService(CupsSettings settings = {});

// The error number for the state a server reports for a destination (the
// texts of printer-is-accepting-jobs, printer-state and the comma-separated
// printer-state-reasons): 68 when it does not accept jobs, 25 when it is
// stopped or a reason is error-level, 0 when it is ready.
int DestinationStateError(std::string_view acceptingJobs, std::string_view printerState,
                          std::string_view stateReasons);

// The kind of a queue by its printer-make-and-model.
QueueKind KindOfQueue(std::string_view makeAndModel);
// The kind of a class by its members' kinds: the members' kind when they
// are all of one (driven without members), else mixed.
QueueKind KindOfClass(const std::vector<QueueKind>& members);
// Whether an option libcups reports for a destination is one of the user's
// for its jobs (media, sides, copies...), not the server's word about the
// destination (printer-state, device-uri...).
bool IsUserJobOption(std::string_view name);
// The text page a driven queue's filter makes for a job asking for
// `media` (its media option, empty when none), six lines an inch and ten
// characters within half-inch margins.
TextPage TextPageForMedia(std::string_view media);

}  // namespace lexi
