// What a destination's state, as the server reports it, means for a job.
#include "print_service/cups_print_service.h"

#include <algorithm>
#include <cctype>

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

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
    bool same = true;
    for (std::size_t i = 0; i < part.size() && same; ++i) {
      same = lower(text[start + i]) == lower(part[i]);
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

QueueKind KindOfQueue(std::string_view makeAndModel) {
  // What the server reports for a queue made without a driver (lpadmin -m raw).
  if (makeAndModel == "Local Raw Printer") return QueueKind::kRaw;
  // The generic text-only driver ("Generic Text-Only Printer") passes the
  // bytes on to a printer that knows nothing but plain characters.
  if (ContainsIgnoringCase(makeAndModel, "text-only")) return QueueKind::kTextOnly;
  return QueueKind::kDriven;
}

QueueKind KindOfClass(const std::vector<QueueKind>& members) {
  if (members.empty()) return QueueKind::kDriven;
  const QueueKind first = members.front();
  const bool alike = std::all_of(members.begin(), members.end(),
                                 [first](QueueKind kind) { return kind == first; });
  return alike ? first : QueueKind::kMixed;
}

bool IsUserJobOption(std::string_view name) {
  // What the server reports about the destination itself, which libcups
  // hands back among the options: no job asks for it.
  for (std::string_view prefix : {"printer-", "marker-", "member-"}) {
    if (name.starts_with(prefix)) return false;
  }
  return name != "device-uri" && name != "auth-info-required" && name != "job-name";
}

TextPage TextPageForMedia(std::string_view media) {
  // Pages of six lines an inch within half-inch margins (see the text job's
  // options); without a known media, Letter, the shorter of A4 and Letter,
  // so that a page is never fuller than the filter's.
  struct Size {
    std::string_view name;
    double widthPoints, heightPoints;
  };
  static constexpr Size kSizes[] = {
      {"a4", 595, 842}, {"letter", 612, 792}, {"legal", 612, 1008}, {"a5", 420, 595}};
  Size size{"", 595, 792};  // the smaller width and height of A4 and Letter
  for (const Size& known : kSizes) {
    if (ContainsIgnoringCase(media, known.name)) size = known;
  }
  constexpr double kMarginPoints = 36, kLinePoints = 12, kCharacterPoints = 7.2;
  return {static_cast<int>((size.heightPoints - 2 * kMarginPoints) / kLinePoints),
          static_cast<int>((size.widthPoints - 2 * kMarginPoints) / kCharacterPoints)};
}

}  // namespace lexi
