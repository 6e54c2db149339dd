#pragma once
// Signals while the terminal is taken over. Every signal whose default
// action ends the process (SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGALRM, the
// real-time signals ...), a stop (SIGTSTP), a continue (SIGCONT) and
// resizes are only recorded, and wake the key wait through a pipe; the wait
// acts on them. Crash signals put the terminal back with async-signal-safe
// calls, then go on to whatever handled them before.

#include <string_view>

#include <termios.h>

namespace lexi::terminal_signals {

// Installs the handlers (once) and ignores SIGPIPE and SIGXFSZ. Returns the descriptor
// that becomes readable when one of the recorded signals arrives.
int Install();

// The first signal received that ends the program, 0 when none.
int StopSignal();
// True while a signal is recorded that was not yet acted on: checked after
// a write that may have emptied the wake-up pipe, before waiting again.
bool Pending();
// True while a signal asks the program to end or to stop, not yet acted on:
// a frame still being written is given up for it.
bool LeaveAsked();
// True once for each run of resizes since the last call.
bool TakeResize();
// True once after SIGTSTP: the program is asked to stop (a continue that
// came after it takes the request back).
bool TakeSuspend();
// True once after SIGCONT: the process went on after a stop, and whoever
// had the terminal meanwhile may have changed it.
bool TakeContinue();
// Empties the wake-up pipe.
void DrainWake();

// Stops the process as SIGTSTP's own action does, so that the shell sees
// the job stopped; returns once it is continued (at once where the system
// does not stop it: a process group no shell looks after).
void StopProcess();

// When a signal that ends the program arrived, ends the process by that
// signal with its default action (the shell sees 128 + its number), as
// Unix programs do; called once the terminal is restored and the files are
// closed. Returns when none arrived.
void EndByStopSignal();

// What a crash handler writes to the terminal on `fd` (at most 255 bytes)
// and the tty modes it puts back; Disarm() once the terminal is restored
// normally.
void ArmCrashRestore(int fd, std::string_view resetBytes, const termios& modes);
void DisarmCrashRestore();

}  // namespace lexi::terminal_signals
