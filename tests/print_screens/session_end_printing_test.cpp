// The session's end while a print job is open: the run loop submits it, and
// a stop signal during that last submission still ends the program cleanly.
#include <gtest/gtest.h>

#include <memory>

#include "lists/file_menu.h"
#include "shell/run_loop.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

// A print service whose submissions are cut short by a stop signal.
class StoppedWhileSubmitting : public PrintService {
 public:
  void Send(std::string_view) override { open = true; }
  void EndJob() override {
    if (!open) return;
    open = false;
    ++submissions;
    throw SessionEnded{15};
  }
  bool open = false;
  int submissions = 0;
};

TEST(SessionEndWhilePrinting, StopDuringTheLastSubmissionEndsCleanly) {
  Rig rig;
  StoppedWhileSubmitting service;
  rig.program = std::make_unique<Program>(rig.terminal, *rig.files, service, rig.clock);
  rig.folder.Put("esl12.DAT", "house,casa,");
  // The print prompt's set-up opens a job; the keys run out at the prompt.
  rig.Keys({CharKey('4')});
  int status = -1;
  EXPECT_NO_THROW(status = RunScreens(*rig.program, FileMenu));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(service.submissions, 1);
}

}  // namespace
}  // namespace lexi
