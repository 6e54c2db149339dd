#include "shell/run_loop.h"

#include "shell/error_trap.h"
#include "shell/hubs.h"
#include "shell/program.h"

namespace lexi {

static void CloseEverything(Program& p) {
  try {
    p.files.CloseAll();
  } catch (const ErrorRaised&) {
    // Ending anyway: every write already reached the system.
  }
  try {
    p.printer.EndJob();
  } catch (const ErrorRaised&) {
  } catch (const SessionEnded&) {
    // Told to stop while the last job was submitted: ending is what it asks.
  }
}

int RunScreens(Program& p, Screen first, const std::function<bool(Screen)>& stopBefore) {
  Screen next = first;
  try {
    while (next && !(stopBefore && stopBefore(next))) {
      try {
        next = next.run(p);
      } catch (const ErrorRaised& failure) {
        next = ErrorTrap(p, failure.number(), failure.detail().c_str());
      } catch (const ScreenJump& jump) {
        next = jump.next;
      }
    }
  } catch (const SessionEnded&) {
  }
  CloseEverything(p);
  return p.shell.ExitStatus;
}

int RunProgram(Program& p) { return RunScreens(p, StartUp); }

}  // namespace lexi
