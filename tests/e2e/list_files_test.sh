# List files that are no lists, and a file-size limit, in the real program:
# it stays responsive, shows its panels and leaves whole records on disk.
source "$(dirname "$0")/lib.sh"

to_file_menu() {
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 2
  wait_for_text "<5> mirar una lista de palabras?"
}

# Asks to view list $1 and expects the no-such-file panel, then the file menu.
view_refused() {
  send_keys 5
  wait_for_text "Que fichero quiero mirar?"
  type_text "$1"
  send_keys Enter
  wait_for_text "No hay ningún fichero con ese nombre o numero." 5
  send_keys Escape
  wait_for_text "<5> mirar una lista de palabras?"
}

# A link to an endless device, a sparse 64 GB file and a 100 MB file without
# a comma, as lists and as PRINTER.DTA: each is refused at once.
case_endless_and_huge_files() {
  ln -s /dev/zero "$WORK_DIR/PRINTER.DTA"
  ln -s /dev/zero "$WORK_DIR/esl1.DAT"
  truncate -s 64G "$WORK_DIR/esl2.DAT"
  head -c 100000000 /dev/zero | tr '\0' 'a' >"$WORK_DIR/esl3.DAT"
  start_program
  to_file_menu
  view_refused 1
  view_refused 2
  view_refused 3
  # The test loader meets the same files.
  send_keys Escape
  wait_for_text "<1> examinarse?"
  send_keys 1
  wait_for_text "<1>"
  send_keys 1
  wait_for_text "Empuje <F1>"
  type_text 1
  send_keys Enter
  type_text 3
  send_keys Enter
  wait_for_text "No hay ningún fichero con ese nombre o numero." 5
  signal_program TERM
  wait_for_exit 2
  [ "$EXIT_STATUS" = 143 ] || fail "exit status $EXIT_STATUS after SIGTERM, expected 143"
  expect_terminal_restored
}

# Under a file-size limit of 250 bytes the pair that does not fit shows the
# disk-full panel; the program goes on and the list holds whole records.
case_file_size_limit() {
  printf 'house,casa,' >"$WORK_DIR/esl4.DAT"
  printf '#!/bin/sh\nexec prlimit --fsize=250 -- "%s" "$@"\n' "$LEXI_BIN" >"$E2E_TMP/limited"
  chmod +x "$E2E_TMP/limited"
  LEXI_BIN=$E2E_TMP/limited
  start_program
  to_file_menu
  send_keys 3
  wait_for_text "Que fichero quiere acrecentar?"
  type_text 4
  send_keys Enter
  local english=abcdefghijklmnopqrstuvwxyzabcd spanish=zyxwvutsrqponmlkjihgfedcbazy
  for _ in 1 2 3 4; do
    wait_for_text "Escriba la palabra o expresión inglésa:"
    type_text "$english"
    send_keys Enter
    wait_for_text "<F1>=á"
    type_text "$spanish"
    send_keys Enter
    wait_for_text "O.K. para guardar?"
    send_keys Enter
    wait_for_no_text "O.K. para guardar?"
  done
  wait_for_text "Su disquete es lleno."
  local expected="house,casa,$english,$spanish,$english,$spanish,$english,$spanish,"
  [ "$(cat "$WORK_DIR/esl4.DAT")" = "$expected" ] ||
    fail "the list holds \"$(cat "$WORK_DIR/esl4.DAT")\", expected three whole records"
  send_keys Escape
  wait_for_text "<5> mirar una lista de palabras?"
  send_keys Escape
  wait_for_text "<1> examinarse?"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

run_case case_endless_and_huge_files
run_case case_file_size_limit
finish
