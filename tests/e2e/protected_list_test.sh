# A write-protected list in a folder its user may write in, changed through
# the real binary by an ordinary user (root writes anything, so as root the
# program runs as the user nobody): `import --replace` is refused in one line
# with exit 1, and the list and the folder stay as they were.
source "$(dirname "$0")/lib.sh"

# The program run as an ordinary user, from a copy that user can reach.
RUNNER=() PROGRAM=$LEXI_BIN
as_ordinary_user() {
  if [ "$(id -u)" = 0 ]; then
    chmod 0711 "$E2E_TMP"
    mkdir -m 0755 "$E2E_TMP/bin"
    cp "$LEXI_BIN" "$(dirname "$LEXI_BIN")/lexivanta-commands" "$E2E_TMP/bin/"
    PROGRAM=$E2E_TMP/bin/lexivanta
    RUNNER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
}

case_a_replacing_import_is_refused() {
  as_ordinary_user
  local shared=$E2E_TMP/shared
  mkdir -m 0777 "$shared"
  printf 'house,casa,' >"$shared/esl1.DAT"
  chmod 0444 "$shared/esl1.DAT"
  printf 'dog,perro\n' >"$E2E_TMP/new.csv"
  chmod 0644 "$E2E_TMP/new.csv"
  LC_ALL=C.UTF-8 LANGUAGE='' "${RUNNER[@]}" "$PROGRAM" -C "$shared" import --replace 1 "$E2E_TMP/new.csv" \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
  local status=$?
  [ "$status" = 1 ] || fail "status $status, not 1: $(cat "$E2E_TMP/err")"
  [ ! -s "$E2E_TMP/out" ] || fail "output: $(cat "$E2E_TMP/out")"
  [ "$(wc -l <"$E2E_TMP/err")" = 2 ] || fail "not the reason and the last line: $(cat "$E2E_TMP/err")"
  grep -q "permission denied" "$E2E_TMP/err" || fail "no reason given: $(cat "$E2E_TMP/err")"
  [ "$(tail -n 1 "$E2E_TMP/err")" = "lexivanta: nothing written: no list was created or changed" ] ||
    fail "the last line does not say nothing was written: $(cat "$E2E_TMP/err")"
  [ "$(cat "$shared/esl1.DAT")" = "house,casa," ] || fail "the list changed: $(cat "$shared/esl1.DAT")"
  [ "$(ls -A "$shared")" = "esl1.DAT" ] || fail "left in the folder: $(ls -A "$shared")"
}

if [ "$(id -u)" = 0 ] && ! command -v setpriv >/dev/null; then
  skip "setpriv is not installed: the refusal cannot be tried as root"
fi
run_case case_a_replacing_import_is_refused
finish
