# What the programs map: the full-screen program started with only a folder
# (-C DIR, --directory=DIR) runs as itself, not inside the command line, and
# maps no drawing library; `lexivanta lists` neither. The drawing libraries
# (cairo, pango, HarfBuzz, fontconfig, FreeType, GLib) are the PDF program's
# alone, the workbook and deck libraries (libzip, libxml2, freexl,
# libxlsxwriter, SQLite, zstd) the books program's: `lists`, `export` to CSV
# and `import` of a CSV file map none of either. Maps are read from /proc
# while each program runs.
source "$(dirname "$0")/lib.sh"

readonly DOCUMENT_LIBRARIES='lib(cairo|pango|harfbuzz|fontconfig|freetype|glib|gobject)'
readonly BOOK_LIBRARIES='lib(zip|xml2|freexl|xlsxwriter|sqlite3|zstd)[.-]'

# Fails when the process maps one of the drawing, workbook or deck libraries.
expect_no_document_library() {
  local pid=$1 what=$2 mapped
  mapped=$(awk '{ print $6 }' "/proc/$pid/maps" |
    grep -E "$DOCUMENT_LIBRARIES|$BOOK_LIBRARIES" | sort -u) || true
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

# A command that makes no document, caught while it runs by writing to a
# pipe that is full and nobody reads: `lexivanta ARG ...` in WORK_DIR, with
# the sample lists there.
case_command() {
  cp "$LEXI_SOURCE_DIR"/examples/esl*.DAT "$WORK_DIR/"
  printf 'English,Spanish\nboy,chico\ngirl,chica\n' >"$WORK_DIR/pairs.csv"
  local pipe=$E2E_TMP/full-pipe
  mkfifo "$pipe"
  exec 7<>"$pipe"
  timeout 1 cat /dev/zero >&7 || true  # fills the pipe; cat is stopped once it blocks
  (cd "$WORK_DIR" && exec "$LEXI_BIN" "$@") >&7 2>"$E2E_TMP/command.err" &
  local pid=$! waited=0
  # The pipe's writer waits in the kernel's pipe_write (or in write(2), 1).
  until grep -qx pipe_write "/proc/$pid/wchan" 2>/dev/null ||
    [ "$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)" = 1 ]; do
    kill -0 "$pid" 2>/dev/null || fail "$* ended before it could be looked at: $(cat "$E2E_TMP/command.err")"
    ((++waited < 500)) || fail "$* did not come to its output"
    sleep 0.02
  done
  [[ $(readlink "/proc/$pid/exe") == */lexivanta-commands ]] ||
    fail "$* runs as $(readlink "/proc/$pid/exe")"
  expect_no_document_library "$pid" "lexivanta $*"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exec 7>&-
}

# A real import of a CSV file, with every library any of its processes
# loads logged by the dynamic loader: no workbook or drawing library, and
# no books program started.
case_csv_import_loads_none() {
  printf 'English,Spanish\nboy,chico\ngirl,chica\n' >"$WORK_DIR/pairs.csv"
  (cd "$WORK_DIR" && LD_DEBUG=files "$LEXI_BIN" import 9 pairs.csv) 2>"$E2E_TMP/loads" ||
    fail "import 9 pairs.csv failed: $(grep -v '^ *[0-9]*:' "$E2E_TMP/loads")"
  grep -q 'boy' "$WORK_DIR/esl9.DAT" || fail "import 9 pairs.csv wrote no list"
  grep -q 'file=libc\.so' "$E2E_TMP/loads" || fail "the loader logged nothing"
  ! grep -E "file=($DOCUMENT_LIBRARIES|$BOOK_LIBRARIES)" "$E2E_TMP/loads" ||
    fail "import of a CSV file loaded a workbook or drawing library"
  ! grep -q 'lexivanta-books' "$E2E_TMP/loads" || fail "import of a CSV file ran lexivanta-books"
}

# The command line is not linked with them at all; the books program is.
case_books_program_links_them() {
  local commands books
  commands=$(dirname "$LEXI_BIN")/lexivanta-commands
  books=$(dirname "$LEXI_BIN")/lexivanta-books
  [ -x "$books" ] || fail "no $books"
  ! readelf -d "$commands" | grep -E "NEEDED.*$BOOK_LIBRARIES" ||
    fail "$commands links the workbook libraries"
  readelf -d "$books" | grep -qE "NEEDED.*libzip" || fail "$books does not link libzip"
}

# Workbooks are still read and written, by the books program.
case_workbooks_through_books_program() {
  cp "$LEXI_SOURCE_DIR/tests/workbooks/lessons.xlsx" "$WORK_DIR/"
  (cd "$WORK_DIR" && "$LEXI_BIN" import 7 lessons.xlsx) >"$E2E_TMP/import.out" 2>&1 ||
    fail "import 7 lessons.xlsx failed: $(cat "$E2E_TMP/import.out")"
  [ -s "$WORK_DIR/esl7.DAT" ] || fail "import 7 lessons.xlsx wrote no list"
  (cd "$WORK_DIR" && "$LEXI_BIN" export 7 --format=xlsx --to=back.xlsx) ||
    fail "export 7 --format=xlsx failed"
  [ "$(head -c 2 "$WORK_DIR/back.xlsx")" = PK ] || fail "export made no workbook"
  (cd "$WORK_DIR" && "$LEXI_BIN" import 8 back.xlsx) >"$E2E_TMP/import.out" 2>&1 ||
    fail "import 8 back.xlsx failed: $(cat "$E2E_TMP/import.out")"
  cmp -s "$WORK_DIR/esl7.DAT" "$WORK_DIR/esl8.DAT" || fail "the list did not come back the same"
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
run_case case_command lists
run_case case_command export 1
run_case case_command export 1 --format=csv
run_case case_command import 9 pairs.csv --dry-run
run_case case_csv_import_loads_none
run_case case_books_program_links_them
run_case case_workbooks_through_books_program
run_case case_pdf_program_draws
finish
