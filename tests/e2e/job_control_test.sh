# Stopping and continuing the program as a job of an interactive shell: a
# stop sent from outside (kill -TSTP) gives the shell its screen and tty
# modes back before the program stops; `fg` brings the program's screen
# back whole, the keys read one by one again; a continue while the job is
# in the background draws nothing and stops it again for the terminal.
source "$(dirname "$0")/lib.sh"

# While the program is stopped, the shell's screen is shown as it left it.
expect_shell_screen() {
  wait_for_text "lexi-e2e shell screen"
  wait_for_text "Stopped"
  local flags
  flags=$(_e2e_pane_flags)
  [ "$flags" = "alternate=0 cursor=1 keypad=0 keypad_cursor=0 mouse=0" ] ||
    fail "terminal not given back while stopped: $flags"
  [ "$(stty -g -F "$(pane_tty)")" = "$(cat "$E2E_TMP/stty-before")" ] ||
    fail "tty modes while stopped: $(stty -a -F "$(pane_tty)")"
}

# After `fg`: the screen as it was (cursor included), the tty modes the
# program's own (no echo, no line editing).
expect_program_back() {
  local screen=$1 cursor=$2
  wait_for_screen "$screen"
  wait_until_waiting
  if [[ $cursor == *shown ]]; then
    [ "$(cursor_state)" = "$cursor" ] || fail "cursor at $(cursor_state), expected $cursor"
  else
    [[ $(cursor_state) == *hidden ]] || fail "cursor shown at $(cursor_state)"
  fi
  [[ $(_e2e_pane_flags) == "alternate=1 "* ]] || fail "not on the alternate screen: $(_e2e_pane_flags)"
  local modes
  modes=$(stty -a -F "$(pane_tty)")
  [[ " $modes " == *" -icanon "* && " $modes " == *" -echo "* ]] || fail "tty modes: $modes"
}

# Stops the program at a screen, runs the command given (if any) while it
# is stopped, and brings it back with fg.
stop_and_fg() {
  wait_until_waiting
  local screen cursor
  screen=$(screen_text)
  cursor=$(cursor_state)
  signal_program TSTP
  wait_for_stopped
  expect_shell_screen
  "$@"
  shell_command fg
  expect_program_back "$screen" "$cursor"
}

# Three times, at the title, the main menu and a prompt with the cursor
# shown; each time the keys work afterwards.
case_stop_and_fg() {
  start_program_from_shell
  wait_for_text "Empuje <Enter> para empezar."
  stop_and_fg
  send_keys Enter
  wait_for_text "<Esc> parar?"
  stop_and_fg
  type_text 2
  wait_for_text "<1> hacer una lista de palabras nuevas?"
  send_keys 1
  wait_for_text "Que numero quiere llamar este fichero?"
  stop_and_fg
  type_text 7
  wait_for_text "fichero? 7"
  send_keys Escape
  wait_for_text "<1> hacer una lista de palabras nuevas?"
  send_keys Escape
  wait_for_text "<Esc> parar?"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

_context_switches() {
  awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$(program_pid)/status"
}
# The program ran since it had made SWITCHES context switches, and is
# stopped now.
_ran_and_stopped() { [ "$(_context_switches)" != "$1" ] && _e2e_stopped; }

# Continued from outside while the shell keeps the terminal: the program
# runs, draws nothing, and stops again as soon as it would take the
# terminal (SIGTTOU).
continue_from_outside() {
  local switches
  switches=$(_context_switches)
  signal_program CONT
  _e2e_poll 10 _ran_and_stopped "$switches" || fail "the program did not stop again"
  expect_shell_screen
}

case_continue_in_background() {
  start_program_from_shell
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  stop_and_fg continue_from_outside
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

# Ctrl-Z typed at the program is a key (the terminal's keys send no
# signals while it runs), which the main menu ignores: the program neither
# stops nor changes its screen.
case_ctrl_z_is_a_key() {
  start_program_from_shell
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  wait_until_waiting
  local screen read_before
  screen=$(screen_text)
  read_before=$(bytes_read)
  send_keys C-z
  wait_for_bytes_read $((read_before + 1))
  wait_until_waiting
  [ "$(screen_text)" = "$screen" ] || fail "the screen changed after Ctrl-Z"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

run_case case_stop_and_fg
run_case case_ctrl_z_is_a_key
run_case case_continue_in_background
finish
