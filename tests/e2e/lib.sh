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
#   HISTORY_FILE the answer history the program keeps (LEXIVANTA_HISTORY)
#   EXIT_STATUS  set by wait_for_exit
#
# Functions:
#   start_program [--own-session] [--stderr-on-screen] [NAME=VALUE ...] [-- ARG ...]
#       Starts the binary in WORK_DIR in a detached tmux session of exactly
#       80 x 25, with TERM=tmux-256color, LANG=C.UTF-8 and the extra
#       variables given (e.g. CUPS_SERVER=localhost:631, or TERM=xterm to
#       override), and the arguments after -- (none: the full-screen
#       program). The answer history goes to $HISTORY_FILE (in the scratch
#       folder) unless LEXIVANTA_HISTORY is given. Its standard error goes to a file (program_stderr). One
#       program per script or case. With --own-session the program runs in a
#       session of its own: the pane is not its controlling terminal, so a
#       closed terminal reaches it only as end of input, never as SIGHUP.
#       With --stderr-on-screen its standard error goes to the terminal
#       instead, so a test can see on which screen a message lands.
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
#   wait_for_screen TEXT [TIMEOUT_SECONDS=10]
#       Polls until screen_text is exactly TEXT (a screen saved earlier, for
#       instance), so that a frame still on its way is waited for.
#   wait_for_top_left TEXT [TIMEOUT_SECONDS=10]
#       The same with screen_top_left.
#   screen_text            the 25 lines of the screen as the terminal shows them
#   screen_row N           line N (1-25) of the screen
#   screen_top_left        the first 25 lines, 80 characters each, of a
#                          larger screen
#   expect_row N TEXT      fails unless line N starts with TEXT (after the
#                          screen settled: use wait_for_text first)
#   cell_style ROW COLUMN  how the terminal shows one cell (rows and columns
#                          from 1): "fg=F bg=B bold=0|1 reverse=0|1", F and B
#                          the terminal's colour numbers 0-255 or "default"
#   expect_cell_style ROW COLUMN STYLE
#   cursor_state           "ROW COLUMN shown" or "ROW COLUMN hidden" (from 1)
#   wait_for_exit [TIMEOUT_SECONDS=10]
#       Waits until the program has ended and sets EXIT_STATUS to its exit
#       status (128+N when killed by signal N); fails on timeout.
#   expect_exit STATUS [TIMEOUT_SECONDS=10]
#       wait_for_exit, then fails unless the status is STATUS.
#   expect_terminal_restored [--no-alternate-screen]
#       After the program ended: the alternate screen is left (the shell's
#       screen is back), the cursor is visible, keypad and mouse modes are
#       off and the tty modes are those from before the start. With
#       --no-alternate-screen (a terminal type without one) the shell's
#       screen is not expected back.
#   close_session          after the program ended: closes its tmux session,
#                          so that start_program can start another program
#                          in the same script or case (with the same WORK_DIR
#                          and HISTORY_FILE)
#   program_pid            the program's process id
#   signal_program SIGNAL  sends SIGNAL (TERM, HUP, INT ...) to the program
#   wait_for_gone [TIMEOUT_SECONDS=10]
#       Waits until the program's process no longer exists (or is a zombie).
#   close_terminal         kills the tmux pane: the program's terminal hangs up
#   wait_until_waiting [TIMEOUT_SECONDS=10]
#       Waits until the program sleeps in poll(2), i.e. it has read all the
#       keys sent so far and waits for the next one.
#   bytes_read             how many bytes the program has read so far (all
#                          its reads: the keyboard, files, its signal pipe)
#   wait_for_bytes_read COUNT [TIMEOUT_SECONDS=10]
#       Waits until bytes_read is at least COUNT.
#   resize_terminal COLUMNS ROWS
#   program_stderr         what the program wrote on standard error
#   use_sample_lists       copies the shipped sample lists into WORK_DIR
#   open_file_menu [NAME=VALUE ...]
#       start_program with those variables, then from the title screen
#       through the main menu to the file menu.
#   begin_test FIRST LAST TYPE DIRECTION
#       From the main menu on the screen: a new test of lists FIRST to LAST,
#       TYPE 1 (multiple choice) or 2 (typed answers), DIRECTION 1 (Spanish
#       to English) or 2 (English to Spanish).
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
  HISTORY_FILE=$E2E_TMP/history.tsv
  # The server's socket lives in the scratch folder, so that it goes with it
  # (tmux leaves its socket behind when the server ends).
  E2E_SOCKET=$E2E_TMP/tmux.sock
  E2E_SESSION=lexi
  EXIT_STATUS=
  trap _e2e_cleanup EXIT
}

_e2e_tmux() { tmux -S "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

_e2e_cleanup() {
  local pid
  pid=$(cat "$E2E_TMP/pid" 2>/dev/null)
  tmux -S "$E2E_SOCKET" kill-server >/dev/null 2>&1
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

# The top-left 80 x 25 of a larger screen (characters, not bytes).
screen_top_left() {
  local line
  screen_text | head -n 25 | while IFS= read -r line; do
    line=${line:0:80}
    printf '%s\n' "${line%"${line##*[! ]}"}"
  done
}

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

# Ends the test as skipped (status 77, which ctest reports as skipped): for
# a test that cannot run here, such as one whose tools are not installed.
skip() {
  echo "SKIP: $*"
  exit 77
}

start_program() {
  local launcher=() stderr=$E2E_TMP/stderr variables=() arguments=()
  while [[ ${1:-} == --?* ]]; do
    case $1 in
      --own-session) launcher=(setsid) ;;
      --stderr-on-screen) stderr=/dev/tty ;;
      *) fail "start_program: unknown option $1" ;;
    esac
    shift
  done
  while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
      shift
      arguments=("$@")
      break
    fi
    [[ $1 == [A-Za-z_]*=* ]] || fail "start_program: not NAME=VALUE: $1"
    variables+=("$1")
    shift
  done
  printf '%s\n' 'set -g status off' 'set -g default-terminal tmux-256color' \
    'set -g history-limit 100' >"$E2E_TMP/tmux.conf"
  # The pane runs this: note the tty modes, show a line of "shell" text that
  # must come back after the program, run the program, note how it ended.
  cat >"$E2E_TMP/run.sh" <<'EOF'
ctl=$1 stderr=$2; shift 2
cd "$ctl/work" || exit 99
stty -g >"$ctl/stty-before"
printf 'lexi-e2e shell screen\n'
sh -c 'echo $$ >"$0/pid"; exec "$@"' "$ctl" "$@" 2>"$stderr"
status=$?
stty -g >"$ctl/stty-after" 2>/dev/null
echo "$status" >"$ctl/status"
printf 'lexi-e2e exited %s\n' "$status"
exec sleep infinity  # keeps the pane, and what it shows, until the end
EOF
  _e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    env -u LC_ALL -u LC_CTYPE -u LANGUAGE TERM=tmux-256color LANG=C.UTF-8 \
    LEXIVANTA_HISTORY="$HISTORY_FILE" \
    bash "$E2E_TMP/run.sh" "$E2E_TMP" "$stderr" env "${variables[@]}" "${launcher[@]}" \
    "$LEXI_BIN" "${arguments[@]}" ||
    fail "could not start tmux"
  _e2e_poll 10 test -s "$E2E_TMP/pid" || fail "the program did not start"
  local size
  size=$(_e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"
}

program_pid() { cat "$E2E_TMP/pid"; }

close_session() {
  _e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1
  rm -f "$E2E_TMP/pid" "$E2E_TMP/status"
  EXIT_STATUS=
}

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

_e2e_output_is() { [ "$("$1")" = "$2" ]; }

wait_for_screen() {
  _e2e_poll "${2:-10}" _e2e_output_is screen_text "$1" ||
    fail "the screen is not the one expected:"$'\n'"$1"
}

wait_for_top_left() {
  _e2e_poll "${2:-10}" _e2e_output_is screen_top_left "$1" ||
    fail "the top left of the screen is not the one expected:"$'\n'"$1"
}

expect_row() {
  local row
  row=$(screen_row "$1")
  [[ $row == "$2"* ]] || fail "row $1 is \"$row\", expected it to start with \"$2\""
}

# Replays the SGR sequences of `capture-pane -e` up to one cell.
# shellcheck disable=SC2016 # an awk program: its $ are awk's fields
_e2e_cell_style_awk='
function reset() { fg = "default"; bg = "default"; bold = 0; rev = 0 }
function sgr(params,    n, p, k) {
  n = split(params, p, ";")
  if (n == 0) { reset(); return }
  for (k = 1; k <= n; k++) {
    v = p[k] + 0
    if (p[k] == "" || v == 0) reset()
    else if (v == 1) bold = 1
    else if (v == 22) bold = 0
    else if (v == 7) rev = 1
    else if (v == 27) rev = 0
    else if (v >= 30 && v <= 37) fg = v - 30
    else if (v == 39) fg = "default"
    else if (v >= 40 && v <= 47) bg = v - 40
    else if (v == 49) bg = "default"
    else if (v >= 90 && v <= 97) fg = v - 90 + 8
    else if (v >= 100 && v <= 107) bg = v - 100 + 8
    else if ((v == 38 || v == 48) && p[k + 1] == 5) {
      if (v == 38) fg = p[k + 2] + 0; else bg = p[k + 2] + 0
      k += 2
    }
  }
}
BEGIN { reset() }
{
  line = $0; n = length(line); col = 0; i = 1
  while (i <= n) {
    ch = substr(line, i, 1)
    if (ch == "\033") {
      j = i + 2; params = ""
      while (j <= n && substr(line, j, 1) !~ /[@-~]/) { params = params substr(line, j, 1); j++ }
      if (substr(line, j, 1) == "m") sgr(params)
      i = j + 1
      continue
    }
    if (ch < "\200" || ch > "\277") col++
    if (NR == row && col == column) {
      printf "fg=%s bg=%s bold=%d reverse=%d\n", fg, bg, bold, rev
      exit
    }
    i++
  }
}'

cell_style() {
  _e2e_tmux capture-pane -e -p -N -t "$E2E_SESSION" |
    LC_ALL=C awk -v row="$1" -v column="$2" "$_e2e_cell_style_awk"
}

expect_cell_style() {
  local style
  style=$(cell_style "$1" "$2")
  [ "$style" = "$3" ] || fail "cell $1,$2 is \"$style\", expected \"$3\""
}

cursor_state() {
  local x y flag
  read -r x y flag < <(_e2e_tmux display-message -p -t "$E2E_SESSION" \
    '#{cursor_x} #{cursor_y} #{cursor_flag}')
  printf '%d %d %s\n' $((y + 1)) $((x + 1)) "$([ "$flag" = 1 ] && echo shown || echo hidden)"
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
  local check_screen=1
  [ "${1:-}" = --no-alternate-screen ] && check_screen=0
  local flags
  flags=$(_e2e_pane_flags)
  [ "$flags" = "alternate=0 cursor=1 keypad=0 keypad_cursor=0 mouse=0" ] ||
    fail "terminal not restored: $flags"
  cmp -s "$E2E_TMP/stty-before" "$E2E_TMP/stty-after" ||
    fail "tty modes not restored: before $(cat "$E2E_TMP/stty-before"), after $(cat "$E2E_TMP/stty-after")"
  [ "$check_screen" = 1 ] && wait_for_text "lexi-e2e shell screen" 2
  wait_for_text "lexi-e2e exited" 2
}

signal_program() { kill -s "$1" "$(program_pid)" || fail "could not send SIG$1"; }

_e2e_gone() { ! _e2e_alive "$(program_pid)"; }

wait_for_gone() {
  _e2e_poll "${1:-10}" _e2e_gone || fail "the program is still running (pid $(program_pid))"
}

_e2e_waiting() {
  local pid
  pid=$(program_pid)
  _e2e_alive "$pid" && [[ $(cat "/proc/$pid/wchan" 2>/dev/null) == *poll* ]] &&
    [[ $(sed 's/^.*) \(.\).*$/\1/' "/proc/$pid/stat" 2>/dev/null) == S ]]
}

wait_until_waiting() {
  _e2e_poll "${1:-10}" _e2e_waiting || fail "the program is not waiting for a key"
}

bytes_read() { sed -n 's/^rchar: //p' "/proc/$(program_pid)/io" 2>/dev/null; }

_e2e_read_at_least() { [ "$(bytes_read)" -ge "$1" ] 2>/dev/null; }

wait_for_bytes_read() {
  _e2e_poll "${2:-10}" _e2e_read_at_least "$1" ||
    fail "the program read $(bytes_read) bytes, expected at least $1"
}

close_terminal() { _e2e_tmux kill-pane -t "$E2E_SESSION" || fail "could not close the pane"; }

resize_terminal() {
  _e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2" || fail "could not resize to $1x$2"
}

program_stderr() { cat "$E2E_TMP/stderr" 2>/dev/null; }

use_sample_lists() { cp "$LEXI_SOURCE_DIR"/examples/*.DAT "$WORK_DIR"/; }

open_file_menu() {
  start_program "$@"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 2
  wait_for_text "<1> hacer una lista de palabras nuevas?"
}

begin_test() {
  wait_for_text "<2> manejar ficheros?"
  send_keys 1
  wait_for_text "<3> examinar vocabulario perdido?"
  send_keys 1
  wait_for_text "Meta el primero fichero numero:"
  type_text "$1"
  send_keys Enter
  wait_for_text "Meta el último fichero numero:"
  type_text "$2"
  send_keys Enter
  wait_for_text "<2>  escribir las respuestas?"
  send_keys "$3"
  wait_for_text "<2> traducir de englés a español?"
  send_keys "$4"
}

# From the test menu back through the main menu, which Esc leaves: the
# program ends with status 0.
leave_from_test_menu() {
  wait_for_text "<3> examinar vocabulario perdido?"
  send_keys Escape
  wait_for_text "<2> manejar ficheros?"
  send_keys Escape
  expect_exit 0
}

# The text with the blanks at its end removed.
trim() {
  local text=$1
  echo "${text%"${text##*[! ]}"}"
}

# A question screen's question: row 8 from column 23 up to the box's right edge.
question_text() {
  local row
  row=$(screen_row 8)
  row=${row:22}
  trim "${row%%║*}"
}

# Choice N: "<N> text" at row 9 + 2N, column 35.
choice_text() {
  local row
  row=$(screen_row $((9 + 2 * $1)))
  row=${row:34}
  row=${row#"<$1> "}
  trim "${row%%║*}"
}
