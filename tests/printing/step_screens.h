#pragma once
// Running screens one by one, the error trap included, without the run loop's
// closing of everything on the way out: a print job left open stays open, so
// tests can see which hub submits it.

#include "console/errors.h"
#include "shell/error_trap.h"
#include "support/harness.h"

namespace lexi::testing {

// Runs from `first` until `target` is the next screen: true then, false when
// the keys ran out first.
inline bool StepUntil(Rig& rig, Screen first, Screen target) {
  Screen next = first;
  do {
    try {
      next = rig.RunOne(next);
    } catch (const ErrorRaised& failure) {
      next = ErrorTrap(*rig.program, failure.number());
    }
    if (rig.ended) return false;
  } while (next != target);
  return true;
}

}  // namespace lexi::testing
