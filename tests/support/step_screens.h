#pragma once
// Running screens one by one, the error trap included, without the run loop's
// closing of everything on the way out: a print job left open stays open, so
// tests can see which hub submits it. Printer failures for those tests.

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/errors.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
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

// A printer failure during a printout, and what the hub that comes after the
// printer panel then submits of it.
struct PrinterFailure {
  int number;
  int sendsBefore;      // successful sends before the failure; -1: fails when submitted
  std::string printed;  // the job the hub submits; empty: none
};

inline void ArmPrinterFailure(RecordingPrinter& printer, const PrinterFailure& failure) {
  if (failure.sendsBefore >= 0) {
    printer.failWith = failure.number;
    printer.failAfterSends = failure.sendsBefore;
  } else {
    printer.failEndWith = failure.number;
  }
}

// A test of two answers, one right, with one pair missed from English to
// Spanish: the results report then lists that pair alone. `spanish` is UTF-8.
inline void RecordOneMissedPair(Program& p, const std::string& english,
                                const std::string& spanish) {
  TestRecord& r = p.record;
  r.PairCount = 1;
  r.TestEnglish.At(1) = english;
  r.TestSpanish.At(1) = Utf8ToCp437(spanish);
  r.EnglishToSpanishResult.At(1) = -1;
  r.SpanishToEnglishResult.At(1) = 1;
  r.AnsweredCount = 2;
  r.CorrectCount = 1;
  r.ScorePercent = 50;
}

// Prints the results report of a test recorded in the program: results menu
// choice 2, until the test menu is next.
inline bool PrintResultsReport(Rig& rig) {
  rig.Keys({CharKey('2')});
  return rig.RunUntil(ResultsMenu, TestMenu);
}

// The printer panel on the frame shown at the last wait.
inline void ExpectPrinterPanel(const Rig& rig) {
  EXPECT_EQ(GridText(rig.LastFrame(), 9, 14, 53),
            "Asegure que su impresora sea conectado correctamente,");
  EXPECT_EQ(GridText(rig.LastFrame(), 12, 14, 53),
            "Cualquier sea el problema es un problema de hardware.");
  EXPECT_EQ(GridText(rig.LastFrame(), 15, 27, 28), "Empuje <Esc> para continuar.");
  EXPECT_FALSE(rig.LastFrame().CursorVisible());
}

// Runs the hub and checks what it submitted: nothing before it ran, and then
// the failure's job, or none.
inline void ExpectHubSubmits(Rig& rig, Screen hub, const PrinterFailure& failure) {
  EXPECT_TRUE(rig.printer.jobs.empty());
  rig.RunOne(hub);
  if (failure.printed.empty()) {
    EXPECT_TRUE(rig.printer.jobs.empty());
  } else {
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], failure.printed);
  }
}

}  // namespace lexi::testing
