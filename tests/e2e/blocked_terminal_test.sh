# A terminal that stops reading the program's output (held with Ctrl-S
# further up, or a client that stopped reading): a signal that ends the
# program still ends it within a bounded time, giving the terminal back,
# and keys typed while the output is held are all taken once it flows
# again. Driven through a pseudo-terminal nobody reads (unread_terminal.py).
source "$(dirname "$0")/lib.sh"

unread_terminal() {
  LEXIVANTA_HISTORY=$HISTORY_FILE python3 "$LEXI_SOURCE_DIR/tests/e2e/unread_terminal.py" \
    "$LEXI_BIN" "$WORK_DIR" "$E2E_TMP/stderr" "$@" || fail "on the unread terminal ($*); program stderr: $(program_stderr)"
}

case_signal_while_held() { unread_terminal end "$1"; }
case_keys_while_held() { unread_terminal keys; }

for signal in TERM HUP INT; do
  run_case case_signal_while_held "$signal"
done
run_case case_keys_while_held
finish
