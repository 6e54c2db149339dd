# Library for end-to-end tests: drives the real lexivanta binary inside a
# private tmux server at 80 x 25 and reads its screen back.
#
# A test is tests/e2e/NAME_test.sh, run as `bash NAME_test.sh PATH_TO_LEXIVANTA`
# with LEXI_SOURCE_DIR set to the repository; exit status 0 means it passed.
# It begins with:
#     source "$(dirname "$0")/lib.sh"
#
# Variables:
#   LEXI_BIN     the binary under test (the script's first argument)
#   WORK_DIR     the program's working folder (empty, removed at the end);
#                put files here before start_program
#   EXIT_STATUS  set by wait_for_exit
#
# Functions:
#   start_program [NAME=VALUE ...]
#       Starts the binary in WORK_DIR in a detached tmux session of exactly
#       80 x 25, with TERM=tmux-256color, LANG=C.UTF-8 and the extra
#       variables given (e.g. CUPS_SERVER=localhost:631). Its standard error
#       goes to a file (program_stderr). One program per script or case.
#   send_keys KEY ...
#       tmux key names: Enter Escape Tab BSpace Up Down Left Right Home End
#       PPage NPage IC DC F1-F12, C-c; or `send_keys -l TEXT` for literal text.
#       After Escape, wait for the screen to change before sending more keys,
#       or the program may read Esc and the next key as one escape sequence.
#   type_text TEXT
#       Types TEXT literally (UTF-8 characters such as ñ arrive as typed).
#   wait_for_text TEXT [TIMEOUT_SECONDS=10]
#       Polls the screen every 20 ms until TEXT appears; on timeout the test
#       fails with a dump of the screen.
#   wait_for_no_text TEXT [TIMEOUT_SECONDS=10]
#       The same, until TEXT is gone from the screen.
#   screen_text            the 25 lines of the screen as the terminal shows them
#   screen_row N           line N (1-25) of the screen
#   expect_row N TEXT      fails unless line N starts with TEXT (after the
#                          screen settled: use wait_for_text first)
#   wait_for_exit [TIMEOUT_SECONDS=10]
#       Waits until the program has ended and sets EXIT_STATUS to its exit
#       status (128+N when killed by signal N); fails on timeout.
#   expect_exit STATUS [TIMEOUT_SECONDS=10]
#       wait_for_exit, then fails unless the status is STATUS.
#   expect_terminal_restored
#       After the program ended: the alternate screen is left (the shell's
#       screen is back), the cursor is visible, keypad and mouse modes are
#       off and the tty modes are those from before the start.
#   program_pid            the program's process id
#   signal_program SIGNAL  sends SIGNAL (TERM, HUP, INT ...) to the program
#   wait_for_gone [TIMEOUT_SECONDS=10]
#       Waits until the program's process no longer exists (or is a zombie).
#   close_terminal         kills the tmux pane: the program's terminal hangs up
#   resize_terminal COLUMNS ROWS
#   program_stderr         what the program wrote on standard error
#   use_sample_lists       copies the shipped sample lists into WORK_DIR
#   run_case FUNCTION [ARGS]
#       Runs one case in a subshell with its own tmux server and WORK_DIR,
#       so a script can hold several cases (each with one start_program);
#       prints PASS/FAIL and counts failures.
#   finish                 exits 1 if any run_case failed, else 0
#   fail MESSAGE           fails the test (or the case): MESSAGE and the
#                          screen on stderr
#   pass                   ends the test successfully (optional; reaching the
#                          end of the script passes too)

LEXI_BIN=${1:?usage: bash $0 PATH_TO_LEXIVANTA}
LEXI_BIN=$(cd "$(dirname "$LEXI_BIN")" && pwd)/$(basename "$LEXI_BIN")
[ -x "$LEXI_BIN" ] || { echo "not an executable: $LEXI_BIN" >&2; exit 1; }
: "${LEXI_SOURCE_DIR:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"

E2E_FAILURES=0
export LC_ALL=C.UTF-8

# A fresh private tmux server and scratch folder, removed on exit.
_e2e_setup() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/lexi-e2e.XXXXXX")
  WORK_DIR=$E2E_TMP/work
  mkdir "$WORK_DIR"
  E2E_SOCKET="lexi-e2e-$BASHPID-$RANDOM"
  E2E_SESSION=lexi
  EXIT_STATUS=
  trap _e2e_cleanup EXIT
}

_e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

_e2e_cleanup() {
  local pid
  pid=$(cat "$E2E_TMP/pid" 2>/dev/null)
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
  # A program that outlived its terminal must not be left behind.
  if [ -n "$pid" ] && _e2e_alive "$pid"; then kill -KILL "$pid" 2>/dev/null; fi
  rm -rf "$E2E_TMP"
}

run_case() {
  if ( _e2e_setup && "$@" ); then
    echo "PASS: $*"
  else
    echo "FAIL: $*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

finish() {
  [ "$E2E_FAILURES" -eq 0 ] || { echo "$E2E_FAILURES case(s) failed" >&2; exit 1; }
  exit 0
}

_e2e_setup

_e2e_now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# Seconds as given (10, 0.5, 2.25) to milliseconds.
_e2e_ms() {
  local whole=${1%%.*} frac=
  [[ $1 == *.* ]] && frac=${1#*.}
  frac=${frac}000
  echo $((10#${whole:-0} * 1000 + 10#${frac:0:3}))
}

_e2e_alive() {
  local state
  [ -r "/proc/$1/stat" ] || return 1
  state=$(sed 's/^.*) \(.\).*$/\1/' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Polls CONDITION (a command) every 20 ms for up to TIMEOUT seconds.
_e2e_poll() {
  local timeout=$1; shift
  local deadline=$(($(_e2e_now_ms) + $(_e2e_ms "$timeout")))
  until "$@"; do
    [ "$(_e2e_now_ms)" -ge "$deadline" ] && return 1
    sleep 0.02
  done
}

screen_text() { _e2e_tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }

screen_row() { screen_text | sed -n "${1}p"; }

fail() {
  {
    echo "FAIL: $*"
    echo "---- screen ----"
    screen_text
    echo "----------------"
    if [ -s "$E2E_TMP/stderr" ]; then
      echo "---- program stderr ----"
      cat "$E2E_TMP/stderr"
    fi
  } >&2
  exit 1
}

pass() { exit 0; }

start_program() {
  local var
  for var in "$@"; do
    [[ $var == [A-Za-z_]*=* ]] || fail "start_program: not NAME=VALUE: $var"
  done
  printf '%s\n' 'set -g status off' 'set -g default-terminal tmux-256color' \
    'set -g history-limit 100' >"$E2E_TMP/tmux.conf"
  # The pane runs this: note the tty modes, show a line of "shell" text that
  # must come back after the program, run the program, note how it ended.
  cat >"$E2E_TMP/run.sh" <<'EOF'
ctl=$1; shift
cd "$ctl/work" || exit 99
stty -g >"$ctl/stty-before"
printf 'lexi-e2e shell screen\n'
sh -c 'echo $$ >"$0/pid"; exec "$@"' "$ctl" "$@" 2>"$ctl/stderr"
status=$?
stty -g >"$ctl/stty-after" 2>/dev/null
echo "$status" >"$ctl/status"
printf 'lexi-e2e exited %s\n' "$status"
exec sleep infinity  # keeps the pane, and what it shows, until the end
EOF
  _e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    env -u LC_ALL -u LC_CTYPE -u LANGUAGE TERM=tmux-256color LANG=C.UTF-8 \
    bash "$E2E_TMP/run.sh" "$E2E_TMP" env "$@" "$LEXI_BIN" ||
    fail "could not start tmux"
  _e2e_poll 10 test -s "$E2E_TMP/pid" || fail "the program did not start"
  local size
  size=$(_e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"
}

program_pid() { cat "$E2E_TMP/pid"; }

send_keys() { _e2e_tmux send-keys -t "$E2E_SESSION" "$@" || fail "send-keys $*"; }

type_text() { send_keys -l "$1"; }

_e2e_screen_has() { screen_text | grep -qF -- "$1"; }
_e2e_screen_lacks() { ! _e2e_screen_has "$1"; }

wait_for_text() {
  _e2e_poll "${2:-10}" _e2e_screen_has "$1" || fail "timed out waiting for \"$1\""
}

wait_for_no_text() {
  _e2e_poll "${2:-10}" _e2e_screen_lacks "$1" || fail "timed out waiting for \"$1\" to go"
}

expect_row() {
  local row
  row=$(screen_row "$1")
  [[ $row == "$2"* ]] || fail "row $1 is \"$row\", expected it to start with \"$2\""
}

wait_for_exit() {
  _e2e_poll "${1:-10}" test -s "$E2E_TMP/status" || fail "the program did not end"
  EXIT_STATUS=$(cat "$E2E_TMP/status")
}

expect_exit() {
  wait_for_exit "${2:-10}"
  [ "$EXIT_STATUS" = "$1" ] || fail "exit status $EXIT_STATUS, expected $1"
}

_e2e_pane_flags() {
  _e2e_tmux display-message -p -t "$E2E_SESSION" \
    'alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag} keypad_cursor=#{keypad_cursor_flag} mouse=#{mouse_any_flag}'
}

expect_terminal_restored() {
  [ -s "$E2E_TMP/status" ] || fail "expect_terminal_restored: the program is still running"
  local flags
  flags=$(_e2e_pane_flags)
  [ "$flags" = "alternate=0 cursor=1 keypad=0 keypad_cursor=0 mouse=0" ] ||
    fail "terminal not restored: $flags"
  cmp -s "$E2E_TMP/stty-before" "$E2E_TMP/stty-after" ||
    fail "tty modes not restored: before $(cat "$E2E_TMP/stty-before"), after $(cat "$E2E_TMP/stty-after")"
  wait_for_text "lexi-e2e shell screen" 2
  wait_for_text "lexi-e2e exited" 2
}

signal_program() { kill -s "$1" "$(program_pid)" || fail "could not send SIG$1"; }

_e2e_gone() { ! _e2e_alive "$(program_pid)"; }

wait_for_gone() {
  _e2e_poll "${1:-10}" _e2e_gone || fail "the program is still running (pid $(program_pid))"
}

close_terminal() { _e2e_tmux kill-pane -t "$E2E_SESSION" || fail "could not close the pane"; }

resize_terminal() {
  _e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2" || fail "could not resize to $1x$2"
}

program_stderr() { cat "$E2E_TMP/stderr" 2>/dev/null; }

use_sample_lists() { cp "$LEXI_SOURCE_DIR"/examples/*.DAT "$WORK_DIR"/; }
