// What a destination's state, as the server reports it, means for a job.
#include "printer/cups_print_service.h"

#include "console/errors.h"

namespace lexi {

namespace {

constexpr std::string_view kStoppedState = "5";  // IPP printer-state "stopped"

// IPP state reasons carry their severity as a suffix: -error, -warning or
// -report (none means error-level only for a few old keywords we ignore).
bool AnyErrorReason(std::string_view reasons) {
  constexpr std::string_view kErrorSuffix = "-error";
  while (!reasons.empty()) {
    std::size_t comma = reasons.find(',');
    std::string_view reason = reasons.substr(0, comma);
    if (reason.size() > kErrorSuffix.size() && reason.ends_with(kErrorSuffix)) return true;
    if (comma == std::string_view::npos) break;
    reasons.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

int DestinationStateError(std::string_view acceptingJobs, std::string_view printerState,
                          std::string_view stateReasons) {
  if (acceptingJobs == "false") return error::kPrinterNotAvailable;
  if (printerState == kStoppedState || AnyErrorReason(stateReasons)) return error::kPrinterFault;
  return 0;
}

}  // namespace lexi

namespace lexi {

bool IsRawQueue(std::string_view makeAndModel) {
  // What the server reports for a queue made without a driver (lpadmin -m raw).
  return makeAndModel == "Local Raw Printer";
}

}  // namespace lexi
