#pragma once
// A Rig whose program prints through the real print service and a private
// CUPS server instead of the recorder.

#include <memory>
#include <string>

#include "printer/cups_print_service.h"
#include "support/private_cups_server.h"
#include "support/harness.h"

namespace lexi::testing {

class CupsRig {
 public:
  explicit CupsRig(const std::string& server)
      : service_(OpenCupsPrintService(ServerSettings(server, 5.0))) {
    const ShellState shell = rig.program->shell;
    rig.program = std::make_unique<Program>(rig.terminal, *rig.files, *service_, rig.clock);
    rig.program->shell = shell;
    rig.program->random.Seed(0);
  }
  Rig rig;

 private:
  std::unique_ptr<PrintService> service_;
};

}  // namespace lexi::testing
