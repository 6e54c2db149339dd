# The command line of the real binary: help, version and usage errors, -C
# with folders that cannot be used, a teacher's CSV of 150 pairs imported and
# then tested in the full-screen program, a list exported to TSV, and the
# full-screen program started in another folder with -C.
source "$(dirname "$0")/lib.sh"

# Runs the binary with the arguments given; its output lands in $CLI_OUT,
# $CLI_ERR and $CLI_STATUS.
run_cli() {
  CLI_OUT=$E2E_TMP/cli.out CLI_ERR=$E2E_TMP/cli.err
  LC_ALL=C.UTF-8 LANGUAGE='' "$LEXI_BIN" "$@" >"$CLI_OUT" 2>"$CLI_ERR" </dev/null
  CLI_STATUS=$?
}

expect_cli() {
  local status=$1 out_lines=$2 err_lines=$3
  [ "$CLI_STATUS" = "$status" ] || fail "exit status $CLI_STATUS, not $status: $(cat "$CLI_ERR")"
  [ "$(wc -l <"$CLI_OUT")" = "$out_lines" ] || fail "$(wc -l <"$CLI_OUT") lines of output, not $out_lines"
  [ "$(wc -l <"$CLI_ERR")" = "$err_lines" ] || fail "$(wc -l <"$CLI_ERR") lines of errors, not $err_lines: $(cat "$CLI_ERR")"
}

case_help_version_and_usage_errors() {
  run_cli --help
  [ "$CLI_STATUS" = 0 ] || fail "--help: status $CLI_STATUS"
  grep -qx 'Usage: lexivanta \[-C DIR\] \[COMMAND \[ARGS\]\]' "$CLI_OUT" || fail "no usage in --help"
  [ -s "$CLI_ERR" ] && fail "--help wrote errors"
  run_cli --version
  expect_cli 0 5 0
  [ "$(head -n 1 "$CLI_OUT")" = "lexivanta 1.1" ] || fail "version: $(cat "$CLI_OUT")"
  grep -q '^Copyright (C) ' "$CLI_OUT" || fail "version without a copyright: $(cat "$CLI_OUT")"
  grep -q '^License GPLv3+' "$CLI_OUT" || fail "version without a licence: $(cat "$CLI_OUT")"
  local wrong
  for wrong in --bogus "export" "export 1000" "import 5" "-C" "lists extra"; do
    # shellcheck disable=SC2086
    run_cli $wrong
    expect_cli 2 0 2
    [ "$(sed -n 2p "$CLI_ERR")" = "Try 'lexivanta --help' for more information." ] ||
      fail "$wrong: $(cat "$CLI_ERR")"
  done
}

case_output_that_cannot_be_written() {
  printf 'a,b,' >"$WORK_DIR/esl3.DAT"
  local command
  for command in "export 3" "lists" "--help" "--version"; do
    # shellcheck disable=SC2086
    "$LEXI_BIN" -C "$WORK_DIR" $command >/dev/full 2>"$E2E_TMP/cli.err"
    CLI_STATUS=$?
    [ "$CLI_STATUS" = 1 ] || fail "$command to a full disk: status $CLI_STATUS"
    grep -q "^lexivanta: standard output: cannot be written" "$E2E_TMP/cli.err" ||
      fail "$command to a full disk: $(cat "$E2E_TMP/cli.err")"
  done
  # The commands that write pairs say why.
  for command in "export 3" "lists"; do
    # shellcheck disable=SC2086
    "$LEXI_BIN" -C "$WORK_DIR" $command >/dev/full 2>"$E2E_TMP/cli.err"
    [ "$(cat "$E2E_TMP/cli.err")" = \
      "lexivanta: standard output: cannot be written: no space left on device" ] ||
      fail "$command to a full disk: $(cat "$E2E_TMP/cli.err")"
  done
}

# The command line is a second program beside the binary; without it the
# binary says so in one line instead of starting anything.
case_command_line_not_installed() {
  cp "$LEXI_BIN" "$WORK_DIR/lexivanta"
  "$WORK_DIR/lexivanta" --version >"$E2E_TMP/cli.out" 2>"$E2E_TMP/cli.err" </dev/null
  CLI_STATUS=$?
  CLI_OUT=$E2E_TMP/cli.out CLI_ERR=$E2E_TMP/cli.err
  expect_cli 1 0 1
  [ "$(cat "$CLI_ERR")" = "lexivanta: the command line is not installed (lexivanta-commands not found)" ] ||
    fail "without the command line: $(cat "$CLI_ERR")"
}

case_folders_that_cannot_be_used() {
  run_cli -C "$WORK_DIR/missing" lists
  expect_cli 1 0 1
  [ "$(cat "$CLI_ERR")" = "lexivanta: cannot work in folder '$WORK_DIR/missing': No such file or directory" ] ||
    fail "missing folder: $(cat "$CLI_ERR")"
  : >"$WORK_DIR/plain"
  run_cli -C "$WORK_DIR/plain"
  expect_cli 1 0 1
  grep -q "Not a directory" "$CLI_ERR" || fail "a file as folder: $(cat "$CLI_ERR")"

  # A folder that may not be read: as root, tried as the user nobody.
  local locked=$WORK_DIR/locked runner=() program=$LEXI_BIN
  mkdir "$locked" && printf 'a,b,' >"$locked/esl1.DAT"
  chmod 0311 "$locked"
  if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "setpriv missing: unreadable folder not tried"; return; }
    chmod 0711 "$E2E_TMP" "$WORK_DIR"
    chown nobody "$E2E_TMP"  # nobody writes the captured output there
    # The build folder may lie where nobody may not go: both programs are
    # run from a copy nobody can reach.
    mkdir -m 0755 "$E2E_TMP/bin"
    cp "$LEXI_BIN" "$(dirname "$LEXI_BIN")/lexivanta-commands" "$E2E_TMP/bin/"
    program=$E2E_TMP/bin/lexivanta
    runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  "${runner[@]}" "$program" -C "$locked" lists >"$E2E_TMP/cli.out" 2>"$E2E_TMP/cli.err"
  CLI_STATUS=$? CLI_OUT=$E2E_TMP/cli.out CLI_ERR=$E2E_TMP/cli.err
  expect_cli 1 0 1
  [ "$(cat "$CLI_ERR")" = "lexivanta: cannot work in folder '$locked': Permission denied" ] ||
    fail "unreadable folder: $(cat "$CLI_ERR")"
  chmod 0755 "$locked"
}

# 150 pairs with accents, as a spreadsheet saves them: a byte order mark, a
# header, CR LF, a quoted field.
write_teacher_csv() {
  local file=$1 i
  printf '\xef\xbb\xbfIngl\xc3\xa9s,Espa\xc3\xb1ol\r\n' >"$file"
  for i in $(seq 1 150); do
    printf 'word %s,"palabra ni\xc3\xb1o %s \xc2\xbfqu\xc3\xa9?"\r\n' \
      "$(printf '%03d' "$i" | tr 0-9 a-j)" "$(printf '%03d' "$i" | tr 0-9 k-t)" >>"$file"
  done
}

case_teachers_csv_becomes_a_tested_list() {
  write_teacher_csv "$E2E_TMP/teacher.csv"
  run_cli -C "$WORK_DIR" import 12 "$E2E_TMP/teacher.csv"
  expect_cli 0 0 0
  [ "$(wc -c <"$WORK_DIR/esl12.DAT")" -gt 4000 ] || fail "list 12 is too short"
  run_cli --directory="$WORK_DIR" lists
  expect_cli 0 1 0
  [ "$(cat "$CLI_OUT")" = " 12  esl12.DAT     150 pairs" ] || fail "lists: $(cat "$CLI_OUT")"

  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 1
  wait_for_text "<3> examinar vocabulario perdido?"
  send_keys 1
  wait_for_text "Meta el primero fichero numero:"
  type_text 12
  send_keys Enter
  wait_for_text "Meta el último fichero numero:"
  type_text 12
  send_keys Enter
  wait_for_text "<2>  escribir las respuestas?"
  send_keys 1
  wait_for_text "<2> traducir de englés a español?"
  send_keys 2
  wait_for_text "¿Qué respuesta escoge?"
  wait_for_text "word "
  wait_for_text "palabra niño"
  wait_for_text "¿qué?"
  # One answer, right or wrong: the count left shows all 150 pairs loaded.
  send_keys 1
  wait_for_text "Hay  149 más palabras o expresiónes."
  wait_for_text "<Esc> para el menú."
  send_keys Escape
  wait_for_text "<2> traducir de englés a español?"
  send_keys Escape
  leave_from_test_menu
}

case_list_exports_to_tsv() {
  write_teacher_csv "$E2E_TMP/teacher.csv"
  run_cli -C "$WORK_DIR" import 12 "$E2E_TMP/teacher.csv"
  expect_cli 0 0 0
  run_cli -C "$WORK_DIR" export 12 --format=tsv
  expect_cli 0 150 0
  iconv -f UTF-8 -t UTF-8 "$CLI_OUT" >/dev/null || fail "the export is not UTF-8"
  [ "$(awk -F '\t' 'NF != 2' "$CLI_OUT" | wc -l)" = 0 ] || fail "a line without exactly one tab"
  [ "$(head -1 "$CLI_OUT")" = "$(printf 'word aab\tpalabra niño kkl ¿qué?')" ] ||
    fail "first line: $(head -1 "$CLI_OUT")"
  # The same list from a TSV file on standard input gives the same bytes.
  cp "$WORK_DIR/esl12.DAT" "$E2E_TMP/before"
  "$LEXI_BIN" -C "$WORK_DIR" import 12 - --replace <"$CLI_OUT" || fail "import of the export"
  cmp -s "$E2E_TMP/before" "$WORK_DIR/esl12.DAT" || fail "the round trip changed the list"
}

# A Spanish Excel sheet (semicolons, Windows-1252, CR LF) in the downloads,
# made into lessons of 20 in the lists' folder, and every list back out for
# Excel.
case_teachers_workflow_from_excel_and_back() {
  local downloads=$E2E_TMP/Descargas lists=$E2E_TMP/listas out=$E2E_TMP/para-excel i
  mkdir "$downloads" "$lists" "$out"
  printf 'Ingl\xe9s;Espa\xf1ol\r\n' >"$downloads/vocabulario.csv"
  for i in $(seq 1 45); do
    printf 'word %s;palabra \xf1%s\r\n' "$(printf '%02d' "$i" | tr 0-9 a-j)" \
      "$(printf '%02d' "$i" | tr 0-9 k-t)" >>"$downloads/vocabulario.csv"
  done
  (cd "$downloads" && "$LEXI_BIN" -C "$lists" import 4 vocabulario.csv --split=20) \
    >"$E2E_TMP/cli.out" 2>"$E2E_TMP/cli.err" || fail "import: $(cat "$E2E_TMP/cli.err")"
  [ "$(cat "$E2E_TMP/cli.out")" = "list 4 (esl4.DAT): 20 pairs written
list 5 (esl5.DAT): 20 pairs written
list 6 (esl6.DAT): 5 pairs written" ] || fail "import said: $(cat "$E2E_TMP/cli.out")"
  grep -q 'read as Windows-1252' "$E2E_TMP/cli.err" || fail "no encoding notice"
  [ "$(head -c 20 "$lists/esl4.DAT")" = "$(printf 'word ab,palabra \xa4kl,')" ] ||
    fail "list 4 starts $(head -c 20 "$lists/esl4.DAT" | od -c)"
  run_cli -C "$lists" export --all "$out" --format=excel
  expect_cli 0 3 0
  [ "$(head -c 3 "$out/esl4.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte order mark"
  [ "$(sed -n 1p "$out/esl4.csv")" = "$(printf '\xef\xbb\xbfword ab;palabra \xc3\xb1kl\r')" ] ||
    fail "excel line: $(sed -n 1p "$out/esl4.csv" | od -c | head -3)"
  [ "$(wc -l <"$out/esl6.csv")" = 5 ] || fail "list 6 exported $(wc -l <"$out/esl6.csv") lines"
  run_cli -C "$lists" export --all "$out" --format=excel
  expect_cli 1 0 1
}

case_full_screen_in_another_folder() {
  local lists=$E2E_TMP/lists
  mkdir "$lists"
  printf 'tree,\xa0rbol,' >"$lists/esl3.DAT"
  # The pane starts the program from WORK_DIR (empty); -C points it at lists.
  printf '#!/bin/sh\nexec %q -C %q\n' "$LEXI_BIN" "$lists" >"$E2E_TMP/in-lists"
  chmod +x "$E2E_TMP/in-lists"
  LEXI_BIN=$E2E_TMP/in-lists
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 2
  wait_for_text "<5> mirar una lista de palabras?"
  send_keys 5
  wait_for_text "Que fichero quiero mirar?"
  type_text 3
  send_keys Enter
  wait_for_text "tree"
  wait_for_text "árbol"
  send_keys Enter
  wait_for_text "<5> mirar una lista de palabras?"
  send_keys Escape
  wait_for_text "<2> manejar ficheros?"
  send_keys Escape
  expect_exit 0
  [ -z "$(ls -A "$WORK_DIR")" ] || fail "files appeared where the program was started"
}

run_case case_help_version_and_usage_errors
run_case case_output_that_cannot_be_written
run_case case_command_line_not_installed
run_case case_folders_that_cannot_be_used
run_case case_teachers_csv_becomes_a_tested_list
run_case case_list_exports_to_tsv
run_case case_teachers_workflow_from_excel_and_back
run_case case_full_screen_in_another_folder
finish
