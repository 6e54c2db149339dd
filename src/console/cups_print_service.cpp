// Placeholder until the CUPS backend is built.
#include "console/cups_print_service.h"

#include "console/errors.h"

namespace lexi {
namespace {
class PendingPrintService : public PrintService {
 public:
  void Send(std::string_view) override { throw ErrorRaised(error::kPrinterNotAvailable); }
  void EndJob() override {}
};
}  // namespace
std::unique_ptr<PrintService> OpenCupsPrintService() {
  return std::make_unique<PendingPrintService>();
}
}  // namespace lexi
