# Shared by the printing end-to-end tests: the private CUPS server
# (tests/e2e/private_cups.sh) of one case, the program started against it,
# and the list they print. Sourced after lib.sh.

CUPS_SCRIPT=$LEXI_SOURCE_DIR/tests/e2e/private_cups.sh
# Only the private server's configuration counts, not the user's or the
# system's defaults.
unset PRINTER LPDEST

# Starts the private server for this case; it is stopped when the case ends.
start_private_cups() {
  CUPS_DIR=$E2E_TMP/cups
  mkdir -p "$CUPS_DIR/client"
  trap 'bash "$CUPS_SCRIPT" stop "$CUPS_DIR"; _e2e_cleanup' EXIT
  bash "$CUPS_SCRIPT" start "$CUPS_DIR" || fail "the private CUPS server did not start"
}

# Starts the program against the private server, with the extra variables
# given (LPDEST=...); its lpoptions are those of $CUPS_DIR/client/.cups.
start_printing_program() {
  start_program CUPS_SERVER="$CUPS_DIR/cups.sock" CUPS_SERVERROOT="$CUPS_DIR/client" \
    HOME="$CUPS_DIR/client" "$@"
}

# Waits until the queue has printed exactly the bytes of file $1.
wait_for_printed() {
  local expected=$1 tries=500
  until cmp -s "$expected" "$CUPS_DIR/printed.bin"; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      echo "expected:" >&2; od -c "$expected" >&2
      echo "printed:" >&2; od -c "$CUPS_DIR/printed.bin" 2>/dev/null >&2
      fail "the printout did not arrive as expected"
    fi
    sleep 0.02
  done
}

# The printout of esl12.DAT = (house, casa), (the child, el niño) between the
# given set-up and ending; $2 is how el niño comes out.
expected_printout() {
  local setup=$1 child=$2 ending=$3
  printf '%b' "$setup"
  printf '%20sLista de vocabulario para  esl12.DAT\r\n' ''
  printf '%19s%s\r\n' '' '======================================'
  printf '\r\n\r\n\r\n'
  printf 'house...................................casa\r\n'
  printf 'the child...............................%b\r\n' "$child"
  printf '%b' "$ending"
}

put_list() { printf 'house,casa,the child,el ni\244o,' >"$WORK_DIR/esl12.DAT"; }
