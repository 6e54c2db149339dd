#pragma once
// The system's print service: each printout goes as one raw job to the user's
// default CUPS destination. Which destination is the default is CUPS's own
// configuration (lpadmin -d, lpoptions -d, the PRINTER and LPDEST variables);
// which server is asked is libcups's choice too (CUPS_SERVER, client.conf,
// the local socket).
//
// The destination is checked before the first byte of a job is accepted: no
// server, no default destination or one that does not accept jobs raise 68, a
// stopped destination or one reporting an error raises 25. The first check
// is also when libcups is loaded, not start-up; a system without it has no
// printer available (68). The bytes are kept until the job ends and then
// submitted unchanged (format raw); a failure while sending or finishing
// raises 57 (68 when the server is gone or no longer accepts jobs). A failed
// job is discarded, so it is reported once.

#include <memory>
#include <string>
#include <string_view>

#include "console/printer.h"

namespace lexi {

struct CupsSettings {
  // The server to ask (a host name or the path of a local socket); empty for
  // libcups's own choice.
  std::string server;
  // How long one operation (checking the destination before a job, or
  // submitting the job) may wait for the server in all, in seconds; a server
  // that never answers costs about a second more per request under way.
  double waitSeconds = 5.0;
};

// Also makes a broken connection an error instead of a fatal SIGPIPE, and
// keeps libcups from asking for a password on the terminal.
std::unique_ptr<PrintService> OpenCupsPrintService(const CupsSettings& settings = {});

// The error number for the state a server reports for a destination (the
// texts of printer-is-accepting-jobs, printer-state and the comma-separated
// printer-state-reasons): 68 when it does not accept jobs, 25 when it is
// stopped or a reason is error-level, 0 when it is ready.
int DestinationStateError(std::string_view acceptingJobs, std::string_view printerState,
                          std::string_view stateReasons);

}  // namespace lexi
