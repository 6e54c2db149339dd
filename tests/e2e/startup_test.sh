# Start and stop of the real program in tmux: the title screen, the main
# menu, and every way out leaves the terminal as it was.
source "$(dirname "$0")/lib.sh"

expect_quiet_stderr() {
  [ -z "$(program_stderr)" ] || fail "unexpected output on stderr: $(program_stderr)"
}

case_title_menu_esc() {
  start_program
  wait_for_text "Lexivanta"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "Quiere"
  wait_for_text "<1> examinarse?"
  wait_for_text "<2> manejar ficheros?"
  wait_for_text "<3> escojer una impresora?"
  wait_for_text "<Esc> parar?"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
  expect_quiet_stderr
}

case_esc_at_title() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

# A signal from outside that ends a process (SIGTERM, SIGUSR1, a real-time
# one ...) ends the program at once, cleanly, and then by that signal (the
# shell sees 128 + its number).
case_stop_signal() {
  local signal=$1 status=$2
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  signal_program "$signal"
  wait_for_exit 1
  [ "$EXIT_STATUS" = "$status" ] ||
    fail "exit status $EXIT_STATUS after SIG$signal, expected $status"
  expect_terminal_restored
  expect_quiet_stderr
}

# A crash still gives the shell its screen and tty modes back.
case_crash_signal() {
  start_program
  wait_for_text "<Enter> para empezar."
  signal_program "$1"
  wait_for_exit 5
  [ "$EXIT_STATUS" != 0 ] || fail "exit status 0 after SIG$1"
  expect_terminal_restored
}

# Closing the terminal ends the program; it must not spin on the dead input.
case_closed_terminal() {
  start_program "$@"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  wait_until_waiting
  close_terminal
  wait_for_gone 2
}

# A terminal the program cannot drive: one line on stderr, status 1, and
# the terminal untouched.
case_unknown_terminal_type() {
  start_program TERM=no-such-terminal
  expect_exit 1
  [[ $(program_stderr) == *'cannot use the terminal type "no-such-terminal"'* ]] ||
    fail "stderr: $(program_stderr)"
  expect_terminal_restored
}

# An error the trap does not handle (the list file is a symbolic link to
# itself) ends the program at once with a non-zero status. Its one line on
# standard error comes once the terminal is restored: on the shell's screen,
# right below the shell's own line, not on the program's screen.
case_unhandled_error() {
  ln -s esl1.DAT "$WORK_DIR/esl1.DAT"
  start_program --stderr-on-screen
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  type_text 2
  wait_for_text "<5> mirar una lista de palabras?"
  type_text 5
  wait_for_text "Que fichero quiero mirar?"
  type_text 1
  send_keys Enter
  wait_for_exit
  [[ $EXIT_STATUS != 0 && $EXIT_STATUS -lt 128 ]] ||
    fail "exit status $EXIT_STATUS after an unhandled error, expected an error status"
  expect_terminal_restored
  local after_shell_line
  after_shell_line=$(screen_text | sed -n '/^lexi-e2e shell screen$/{n;p;q}')
  [[ $after_shell_line == "lexivanta: error "* ]] ||
    fail "the error line is not on the shell's screen below its line: \"$after_shell_line\""
}

case_not_a_terminal() {
  local err status=0
  err=$(cd "$WORK_DIR" && "$LEXI_BIN" </dev/null 2>&1 >/dev/null) || status=$?
  [ "$status" = 1 ] || fail "exit status $status without a terminal, expected 1"
  [[ $err == *"standard input and output must be a terminal"* ]] || fail "stderr: $err"
}

run_case case_title_menu_esc
run_case case_esc_at_title
run_case case_stop_signal TERM 143
run_case case_stop_signal HUP 129
run_case case_stop_signal INT 130
# Every other signal whose default action ends the process ends it the same
# way: cleanly, the terminal restored, the shell seeing 128 + its number.
for signal in USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT RTMIN RTMIN+1 RTMAX; do
  run_case case_stop_signal "$signal" $((128 + $(kill -l "$signal")))
done
for signal in SEGV ABRT BUS FPE ILL QUIT; do
  run_case case_crash_signal "$signal"
done
run_case case_unknown_terminal_type
run_case case_not_a_terminal
run_case case_unhandled_error
# Hang-up signal. Without the leak check at exit: in the sanitizer build,
# LeakSanitizer stops the ending program with ptrace, and the signals a
# hang-up sends to the terminal's process group can cancel that stop, which
# leaves the check waiting for many seconds after the program is done.
run_case case_closed_terminal "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
run_case case_closed_terminal --own-session  # end of input only
finish
