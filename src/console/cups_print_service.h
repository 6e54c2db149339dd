#pragma once
// The system's print service: each printout goes as one raw job to the user's
// default CUPS destination.

#include <memory>

#include "console/printer.h"

namespace lexi {

std::unique_ptr<PrintService> OpenCupsPrintService();

}  // namespace lexi
