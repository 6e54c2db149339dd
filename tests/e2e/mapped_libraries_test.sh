# What the programs map: the full-screen program started with only a folder
# (-C DIR, --directory=DIR) runs as itself, not inside the command line, and
# maps no drawing library; `lexivanta lists` neither. The drawing libraries
# (cairo, pango, HarfBuzz, fontconfig, FreeType, GLib) are the PDF program's
# alone. Maps are read from /proc while each program runs.
source "$(dirname "$0")/lib.sh"

readonly DOCUMENT_LIBRARIES='lib(cairo|pango|harfbuzz|fontconfig|freetype|glib|gobject)'

# Fails when the process maps one of the drawing libraries.
expect_no_document_library() {
  local pid=$1 what=$2 mapped
  mapped=$(awk '{ print $6 }' "/proc/$pid/maps" | grep -E "$DOCUMENT_LIBRARIES" | sort -u) ||
    true
  [ -z "$mapped" ] || fail "$what maps $(tr '\n' ' ' <<<"$mapped")"
  # Something was read: the C library is always there.
  grep -q 'libc[.-]' "/proc/$pid/maps" || fail "$what: no maps read"
}

case_full_screen_in_folder() {
  mkdir "$WORK_DIR/elsewhere"
  start_program -- "$@"
  wait_for_text "<Enter> para empezar."
  local pid
  pid=$(program_pid)
  [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$LEXI_BIN")" ] ||
    fail "the full-screen program runs as $(readlink "/proc/$pid/exe")"
  expect_no_document_library "$pid" "lexivanta $*"
  # It works on the lists of that folder, which it holds open.
  local fd found=0 folder
  folder=$(readlink -f "$WORK_DIR/elsewhere")
  for fd in /proc/"$pid"/fd/*; do
    [ "$(readlink "$fd")" = "$folder" ] && found=1
  done
  [ "$found" = 1 ] || fail "the folder elsewhere is not open: $(ls -l /proc/"$pid"/fd)"
  send_keys Escape
  expect_exit 0
}

# A command that makes no document: `lexivanta lists`, caught while it runs
# by writing to a pipe that is full and nobody reads.
case_lists() {
  cp "$LEXI_SOURCE_DIR"/examples/esl*.DAT "$WORK_DIR/"
  local pipe=$E2E_TMP/full-pipe
  mkfifo "$pipe"
  exec 7<>"$pipe"
  timeout 1 cat /dev/zero >&7 || true  # fills the pipe; cat is stopped once it blocks
  (cd "$WORK_DIR" && exec "$LEXI_BIN" lists) >&7 2>"$E2E_TMP/lists.err" &
  local pid=$! waited=0
  # The pipe's writer waits in the kernel's pipe_write (or in write(2), 1).
  until grep -qx pipe_write "/proc/$pid/wchan" 2>/dev/null ||
    [ "$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)" = 1 ]; do
    kill -0 "$pid" 2>/dev/null || fail "lists ended before it could be looked at: $(cat "$E2E_TMP/lists.err")"
    ((++waited < 500)) || fail "lists did not come to its output"
    sleep 0.02
  done
  [[ $(readlink "/proc/$pid/exe") == */lexivanta-commands ]] ||
    fail "lists runs as $(readlink "/proc/$pid/exe")"
  expect_no_document_library "$pid" "lexivanta lists"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exec 7>&-
}

# The documents do get drawn, by the PDF program.
case_pdf_program_draws() {
  local pdf
  pdf=$(dirname "$LEXI_BIN")/lexivanta-pdf
  [ -x "$pdf" ] || fail "no $pdf"
  readelf -d "$pdf" | grep -qE "NEEDED.*libcairo" || fail "$pdf does not link cairo"
  printf 'boy,chico,' >"$WORK_DIR/esl1.DAT"
  (cd "$WORK_DIR" && "$LEXI_BIN" print 1 --to=list.pdf) || fail "print 1 --to=list.pdf failed"
  [ "$(head -c 5 "$WORK_DIR/list.pdf")" = "%PDF-" ] || fail "no PDF made"
  # The progress report too, while the command line links none of them.
  (cd "$WORK_DIR" && LEXIVANTA_HISTORY='' "$LEXI_BIN" progress --to=report.pdf 2>/dev/null) ||
    fail "progress --to=report.pdf failed"
  [ "$(head -c 5 "$WORK_DIR/report.pdf")" = "%PDF-" ] || fail "no report made"
  if readelf -d "$(dirname "$LEXI_BIN")/lexivanta-commands" | grep -E "NEEDED.*$DOCUMENT_LIBRARIES"; then
    fail "lexivanta-commands links a drawing library"
  fi
}

run_case case_full_screen_in_folder -C elsewhere
run_case case_full_screen_in_folder -Celsewhere
run_case case_full_screen_in_folder --directory=elsewhere
run_case case_full_screen_in_folder --directory elsewhere
run_case case_lists
run_case case_pdf_program_draws
finish
