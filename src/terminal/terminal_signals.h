#pragma once
// Signals while the terminal is taken over. Stop signals (SIGTERM, SIGHUP,
// SIGINT) and resizes are only recorded, and wake the key wait through a
// pipe; the wait acts on them. Crash signals put the terminal back with
// async-signal-safe calls, then go on to whatever handled them before.

#include <string_view>

#include <termios.h>

namespace lexi::terminal_signals {

// Installs the handlers (once) and ignores SIGPIPE and SIGXFSZ. Returns the descriptor
// that becomes readable when a stop signal or a resize arrives.
int Install();

// The stop signal received, 0 when none.
int StopSignal();
// True once for each run of resizes since the last call.
bool TakeResize();
// Empties the wake-up pipe.
void DrainWake();

// When a stop signal arrived, ends the process by that signal with its
// default action (the shell sees 128 + its number), as Unix programs do;
// called once the terminal is restored and the files are closed. Returns
// when none arrived.
void EndByStopSignal();

// What a crash handler writes to the terminal (at most 255 bytes) and the
// tty modes it puts back; Disarm() once the terminal is restored normally.
void ArmCrashRestore(std::string_view resetBytes, const termios& modes);
void DisarmCrashRestore();

}  // namespace lexi::terminal_signals
