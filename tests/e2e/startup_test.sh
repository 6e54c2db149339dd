# Start and stop of the real program in tmux: the title screen, the main
# menu, and every way out leaves the terminal as it was.
source "$(dirname "$0")/lib.sh"

case_esc_at_main_menu() {
  start_program
  wait_for_text "Lexivanta"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<1> examinarse?"
  wait_for_text "<2> manejar ficheros?"
  wait_for_text "<3> escojer una impresora?"
  wait_for_text "<Esc> parar?"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
  [ -z "$(program_stderr)" ] || fail "unexpected output on stderr: $(program_stderr)"
}

case_sigterm_ends_it() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  signal_program TERM
  wait_for_exit 1
  # Cleanly stopped, then ended by the signal itself: the shell sees 128 + 15.
  [ "$EXIT_STATUS" = 143 ] || fail "exit status $EXIT_STATUS after SIGTERM, expected 143"
  expect_terminal_restored
}

case_closed_terminal_ends_it() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  close_terminal
  wait_for_gone 2
}

run_case case_esc_at_main_menu
run_case case_sigterm_ends_it
run_case case_closed_terminal_ends_it
finish
