# The print and quiz commands of the real binary (lexivanta runs its
# command line): a worksheet written as a PDF and read back with poppler's
# tools, made again the same from its seed; a list and a worksheet printed
# through a private CUPS server (tests/e2e/private_cups.sh) on its raw queue
# and on its queue with a driver.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/printing.sh"

if ! command -v pdftotext >/dev/null || ! command -v pdfinfo >/dev/null; then
  skip "poppler-utils is not installed"
fi

# Lists 1 and 2 of twelve pairs each.
put_two_lists() {
  local i
  for i in $(seq 1 12); do printf 'word%d,palabra%d,' "$i" "$i"; done >"$WORK_DIR/esl1.DAT"
  for i in $(seq 13 24); do printf 'word%d,ni\244o%d,' "$i" "$i"; done >"$WORK_DIR/esl2.DAT"
}

run_commands() {
  CLI_ERR=$E2E_TMP/cli.err
  # Started in the lists' folder: a relative --to names a file there.
  (cd "$WORK_DIR" && exec env CUPS_SERVER="${CUPS_DIR:-/nonexistent}/cups.sock" "$LEXI_BIN" \
    -C "$WORK_DIR" "$@") >"$E2E_TMP/cli.out" 2>"$CLI_ERR" </dev/null
  CLI_STATUS=$?
}

case_worksheet_as_a_pdf() {
  put_two_lists
  run_commands quiz 1 2 --pairs=20 --type=choice --seed=77 --language=en --to=hoja.pdf
  [ "$CLI_STATUS" = 0 ] || fail "status $CLI_STATUS: $(cat "$CLI_ERR")"
  [ ! -s "$CLI_ERR" ] || fail "errors: $(cat "$CLI_ERR")"
  local text pages
  text=$(pdftotext -layout "$WORK_DIR/hoja.pdf" -)
  pages=$(pdfinfo "$WORK_DIR/hoja.pdf" | awk '$1 == "Pages:" { print $2 }')
  [ "$pages" -ge 2 ] || fail "$pages pages"
  for expected in "Worksheet: lists 1 to 2" "Name:" "Answer key" "seed 77" "20. word"; do
    grep -qF "$expected" <<<"$text" || fail "no \"$expected\" in the sheet"
  done
  grep -q '21\.' <<<"$text" && fail "more than 20 questions"
  # The seed makes the same sheet again; the file is not replaced unasked.
  run_commands quiz 1 2 --pairs=20 --type=choice --seed=77 --language=en --to=hoja.pdf
  [ "$CLI_STATUS" = 1 ] || fail "an existing file was replaced: status $CLI_STATUS"
  run_commands quiz 1 2 --pairs=20 --type=choice --seed=77 --language=en --to=otra.pdf
  [ "$(pdftotext -layout "$WORK_DIR/otra.pdf" -)" = "$text" ] || fail "the seed made another sheet"
  [ "$(find "$WORK_DIR" -mindepth 1 -maxdepth 1 | wc -l)" = 4 ] || fail "files left: $(ls -A "$WORK_DIR")"
}

case_list_printed_on_the_raw_queue() {
  start_private_cups
  put_list
  run_commands print 12
  [ "$CLI_STATUS" = 0 ] || fail "status $CLI_STATUS: $(cat "$CLI_ERR")"
  expected_printout '\x1b6\r\n' 'el ni\244o' '\r\n\r\n\r\n\r\n\r\n\r\n' >"$E2E_TMP/expected.bin"
  wait_for_printed "$E2E_TMP/expected.bin"
}

case_worksheet_printed_on_the_raw_queue() {
  start_private_cups
  put_two_lists
  printf '3\r\n' >"$WORK_DIR/PRINTER.DTA"
  run_commands quiz 2 --seed=3 --title="Examen" --language=en
  [ "$CLI_STATUS" = 0 ] || fail "status $CLI_STATUS: $(cat "$CLI_ERR")"
  local tries=500
  until [ -s "$CUPS_DIR/printed.bin" ] && tail -c 12 "$CUPS_DIR/printed.bin" | od -An -c | grep -q '\\r  \\n  \\r  \\n  \\r  \\n  \\r  \\n  \\r  \\n  \\r  \\n'; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the sheet did not arrive: $(od -c "$CUPS_DIR/printed.bin" 2>/dev/null | tail -3)"
    sleep 0.02
  done
  head -c 12 "$CUPS_DIR/printed.bin" | grep -q "Examen" || fail "no set-up then title"
  grep -qa "Answer key" "$CUPS_DIR/printed.bin" || fail "no answer key"
  grep -qa "nino" "$CUPS_DIR/printed.bin" || fail "no plain letters"
  [ "$(bash "$CUPS_SCRIPT" jobs "$CUPS_DIR")" = 2 ] || fail "the key is not a job of its own"
}

case_list_printed_on_the_queue_with_a_driver() {
  start_private_cups
  lpstat -h "$CUPS_DIR/cups.sock" -p lexipdf >/dev/null 2>&1 || { echo "no queue with a driver"; return 0; }
  put_list
  run_commands print 12 --printer=lexipdf
  [ "$CLI_STATUS" = 0 ] || fail "status $CLI_STATUS: $(cat "$CLI_ERR")"
  local tries=1500
  until [ -s "$CUPS_DIR/driven.bin" ] && grep -qa '%%EOF' "$CUPS_DIR/driven.bin"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "nothing rendered"
    sleep 0.02
  done
  [ ! -s "$CUPS_DIR/printed.bin" ] || fail "the raw queue printed too"
}

case_no_printer() {
  put_list
  CUPS_DIR=$E2E_TMP/none
  run_commands print 12
  [ "$CLI_STATUS" = 1 ] || fail "status $CLI_STATUS"
  [ "$(wc -l <"$CLI_ERR")" = 1 ] || fail "not one line: $(cat "$CLI_ERR")"
  grep -q '^lexivanta: cannot print: no printer is available' "$CLI_ERR" || fail "$(cat "$CLI_ERR")"
}

# Under a file-size limit smaller than the PDF (as a shell's ulimit -f sets
# it, SIGXFSZ left at its default): the program's own one-line message and
# status 1, not death by the signal; the old file kept; no scratch file
# left beside it; standard output that cannot take it all is a failure too.
case_a_file_size_limit_is_a_failure_with_its_message() {
  put_two_lists
  printf 'mine' >"$WORK_DIR/old.pdf"
  local command replace
  for command in "print 1" "quiz 1 2 --seed=5"; do
    for replace in "--to=new.pdf" "--to=old.pdf --replace" "--to=-"; do
      # shellcheck disable=SC2086 # the words of the command
      (ulimit -f 4 && trap - XFSZ && exec "$LEXI_BIN" -C "$WORK_DIR" $command $replace) \
        >"$E2E_TMP/cli.out" 2>"$E2E_TMP/cli.err" </dev/null
      CLI_STATUS=$?
      [ "$CLI_STATUS" = 1 ] || fail "$command $replace: status $CLI_STATUS: $(cat "$E2E_TMP/cli.err")"
      [ "$(wc -l <"$E2E_TMP/cli.err")" = 1 ] || fail "$command $replace: $(cat "$E2E_TMP/cli.err")"
      grep -qi 'cannot be written: file too large$' "$E2E_TMP/cli.err" ||
        fail "$command $replace: $(cat "$E2E_TMP/cli.err")"
      [ "$(cat "$WORK_DIR/old.pdf")" = mine ] || fail "$command $replace: the old file changed"
      [ "$(find "$WORK_DIR" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')" = "esl1.DAT esl2.DAT old.pdf " ] ||
        fail "$command $replace: left behind: $(find "$WORK_DIR" -mindepth 1 -maxdepth 1 -printf '%f ')"
    done
  done
}

# A duplex queue (sides=two-sided-long-edge kept in the user's lpoptions):
# the sheet goes as two jobs, both duplex, and no page of the learner's job
# holds the key, which would land on the back of the questions. Read back
# from the server's spooled documents.
case_the_key_never_reaches_the_learners_job_on_a_duplex_queue() {
  start_private_cups
  lpstat -h "$CUPS_DIR/cups.sock" -p lexipdf >/dev/null 2>&1 || { echo "no queue with a driver"; return 0; }
  put_two_lists
  HOME=$CUPS_DIR/client CUPS_SERVER=$CUPS_DIR/cups.sock lpoptions -p lexipdf -o sides=two-sided-long-edge >/dev/null
  env HOME="$CUPS_DIR/client" CUPS_SERVERROOT="$CUPS_DIR/client" CUPS_SERVER="$CUPS_DIR/cups.sock" \
    "$LEXI_BIN" -C "$WORK_DIR" quiz 1 --pairs=6 --seed=11 --language=en --printer=lexipdf \
    >"$E2E_TMP/cli.out" 2>"$E2E_TMP/cli.err" </dev/null ||
    fail "status $?: $(cat "$E2E_TMP/cli.err")"
  local formats ids
  formats=$(bash "$CUPS_SCRIPT" formats "$CUPS_DIR" lexipdf)
  [ "$(grep -c 'application/pdf' <<<"$formats")" = 2 ] || fail "not two PDF jobs: $formats"
  mapfile -t ids < <(awk '{ print $1 }' <<<"$formats")
  local sheet key
  sheet=$(printf '%s/spool/d%05d-001' "$CUPS_DIR" "${ids[0]}")
  key=$(printf '%s/spool/d%05d-001' "$CUPS_DIR" "${ids[1]}")
  local id
  local id control tries
  for id in "${ids[@]}"; do
    # The server writes a job's control file a while after it changed.
    control=$(printf '%s/spool/c%05d' "$CUPS_DIR" "$id")
    tries=500
    until grep -qa 'two-sided-long-edge' "$control" 2>/dev/null; do
      tries=$((tries - 1))
      [ "$tries" -gt 0 ] || fail "job $id is not duplex"
      sleep 0.02
    done
  done
  pdftotext -layout "$sheet" - | grep -q 'Name:' || fail "the first job is not the sheet"
  if pdftotext -layout "$sheet" - | grep -q 'Answer key'; then fail "the key is in the learner's job"; fi
  [ "$(pdfinfo "$sheet" | awk '$1 == "Pages:" { print $2 }')" = 1 ] || fail "the learner's job is not one page"
  pdftotext -layout "$key" - | grep -q 'Answer key' || fail "the second job is not the key"
  if pdftotext -layout "$key" - | grep -q 'Name:'; then fail "the key's job holds the questions"; fi
}

# A class of the raw queue and the driven one: whichever member prints, it
# gets plain text, never a PDF.
case_a_mixed_class_gets_plain_text() {
  start_private_cups
  lpstat -h "$CUPS_DIR/cups.sock" -p lexipdf >/dev/null 2>&1 || { echo "no queue with a driver"; return 0; }
  put_two_lists
  local admin="env CUPS_SERVER=$CUPS_DIR/cups.sock"
  if ! { $admin lpadmin -p lexivanta -c mixta && $admin lpadmin -p lexipdf -c mixta &&
    $admin cupsenable mixta && $admin cupsaccept mixta; }; then
    fail "no class"
  fi
  run_commands quiz 2 --seed=3 --key=end --language=en --printer=mixta
  [ "$CLI_STATUS" = 0 ] || fail "status $CLI_STATUS: $(cat "$CLI_ERR")"
  local formats id document
  formats=$(bash "$CUPS_SCRIPT" formats "$CUPS_DIR" mixta)
  [ "$formats" = "$(awk '{ print $1 }' <<<"$formats") text/plain" ] || fail "jobs: $formats"
  id=$(awk '{ print $1 }' <<<"$formats")
  document=$(printf '%s/spool/d%05d-001' "$CUPS_DIR" "$id")
  grep -qa 'Answer key' "$document" || fail "no key in the text"
  grep -qa 'nino13' "$document" || fail "no plain letters"
  if grep -qaP '[\x80-\xff\x1b]|%PDF' "$document"; then fail "not plain text"; fi
}

run_case case_worksheet_as_a_pdf
run_case case_list_printed_on_the_raw_queue
run_case case_worksheet_printed_on_the_raw_queue
run_case case_list_printed_on_the_queue_with_a_driver
run_case case_the_key_never_reaches_the_learners_job_on_a_duplex_queue
run_case case_a_mixed_class_gets_plain_text
run_case case_no_printer
run_case case_a_file_size_limit_is_a_failure_with_its_message
finish
