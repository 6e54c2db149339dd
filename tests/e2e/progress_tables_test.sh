# The progress tables under a Spanish locale and the C locale, on the class
# fixture (30 learners with accented names, five lists): every value stands
# under its translated header, the learners come in the language's order,
# the class TSV reads back through Python's csv to the same cells, the
# 30-day bars are block characters only in a UTF-8 locale, and `review`
# refuses a non-terminal in Spanish. The Spanish locale is made for the test
# alone (localedef into a scratch folder).
source "$(dirname "$0")/lib.sh"

export TZ=UTC
COMMANDS=$(dirname "$LEXI_BIN")/lexivanta-commands
HELPER=$LEXI_SOURCE_DIR/tests/e2e/progress_tables.py
LOCALES=$(mktemp -d "${TMPDIR:-/tmp}/lexi-locales.XXXXXX")
trap 'rm -rf "$LOCALES"' EXIT
localedef -i es_ES -f UTF-8 "$LOCALES/es_ES.UTF-8" >/dev/null 2>&1 || {
  echo "SKIP: localedef cannot make es_ES.UTF-8 (package locales missing?)"
  exit 77
}

# Runs the commands program in the fixture's folder under locale $1.
progress_in() {
  local locale=$1; shift
  OUT=$E2E_TMP/out.txt ERR=$E2E_TMP/err.txt
  (cd "$WORK_DIR" && env -u LC_ALL -u LC_MESSAGES -u LC_COLLATE -u LANGUAGE LOCPATH="$LOCALES" \
    LANG="$locale" LEXIVANTA_HISTORY="$WORK_DIR/class/Inés.tsv" "$COMMANDS" "$@" \
    >"$OUT" 2>"$ERR" </dev/null)
  STATUS=$?
}

columns() { python3 "$HELPER" columns "$OUT" "$@" || fail "columns of: $(cat "$OUT")"; }

put_fixture() { python3 "$HELPER" fixture "$WORK_DIR" || fail "no fixture"; }

# The line number of the first line holding $1.
line_of() { grep -n -m1 -F -- "$1" "$OUT" | cut -d: -f1; }

case_list_table_under_headers() {
  put_fixture
  progress_in es_ES.UTF-8 progress
  [ "$STATUS" = 0 ] || fail "status $STATUS: $(cat "$ERR")"
  columns 1 R:lista L:fichero R:pares R:vistos R:sabidos R:pendientes "L:última respuesta" R:bien
  progress_in C progress
  columns 1 R:list L:file R:pairs R:seen R:learned R:due "L:last answered" R:right
}

case_pair_table_under_headers() {
  put_fixture
  progress_in es_ES.UTF-8 progress --pairs
  [ "$STATUS" = 0 ] || fail "status $STATUS: $(cat "$ERR")"
  grep -q "caja [0-9], pendiente el" "$OUT" || fail "no Spanish due day: $(head -3 "$OUT")"
  columns 1 L:listas L:Inglés L:Español "L:Inglés a español" "L:Español a inglés" L:mal
  progress_in C progress --pairs
  columns 1 L:lists L:English L:Spanish "L:English to Spanish" "L:Spanish to English" L:wrong
}

# Every line within 80 columns, every value under its header in each part,
# and the names in order: Álvaro, Ángel, Íñigo and Óscar before Zoë, Ñuño
# after Nuria.
case_class_table_under_headers_in_order() {
  local locale header second
  put_fixture
  for locale in es_ES.UTF-8 C; do
    progress_in "$locale" progress --class class
    [ "$STATUS" = 0 ] || fail "$locale: status $STATUS: $(cat "$ERR")"
    python3 -c 'import sys; sys.exit(max(len(l) for l in open(sys.argv[1], encoding="utf-8").read().split("\n")) > 80)' "$OUT" \
      || fail "$locale: wider than 80 columns: $(cat "$OUT")"
    if [ "$locale" = C ]; then
      header=$(line_of "learner"); columns "$header" L:learner "L:last active" R:answers R:right R:due
    else
      header=$(line_of "alumno"); columns "$header" L:alumno "L:último día" R:respuestas R:bien R:pendientes
    fi
    second=$(awk 'NF == 0 { print NR + 2; exit }' "$OUT")
    [ -n "$second" ] || fail "$locale: five lists in one part: $(cat "$OUT")"
    python3 "$HELPER" columns "$OUT" "$second" "$(sed -n "${second}p" "$OUT" | awk '{ print "L:" $1 }')" \
      || fail "$locale: second part: $(cat "$OUT")"
    local order
    order=$(sed -n "$((header + 1)),$((header + 30))p" "$OUT" | sed 's/  .*//' | tr '\n' '|')
    for earlier in "Álvaro|" "Ángel|" "Íñigo|" "Óscar|" "Nuria|"; do
      local later="Zoë|"
      [ "$earlier" = "Nuria|" ] && later="Ñuño|"
      local a=${order%%"$earlier"*} b=${order%%"$later"*}
      [ ${#a} -lt ${#b} ] || fail "$locale: ${earlier%|} not before ${later%|}: $order"
    done
  done
}

case_hardest_pairs_under_headers() {
  put_fixture
  progress_in es_ES.UTF-8 progress --class class --hardest
  [ "$STATUS" = 0 ] || fail "status $STATUS: $(cat "$ERR")"
  columns 2 L:listas L:Inglés L:Español R:mal R:alumnos
  sed -n 3p "$OUT" | grep -q "^2  *why  *¿por qué?" || fail "why is not first: $(cat "$OUT")"
}

# A name holding a quote or a tab reads back from the TSV as the same cell.
case_class_tsv_reads_back_through_python_csv() {
  put_fixture
  cp "$WORK_DIR/class/Bea.tsv" "$WORK_DIR/class/$(printf 'Tab\there')".tsv
  progress_in C progress --class class --format=tsv
  [ "$STATUS" = 0 ] || fail "status $STATUS: $(cat "$ERR")"
  local cells
  cells=$(python3 "$HELPER" cells "$OUT")
  [ "$(echo "$cells" | wc -l)" = 32 ] || fail "not 32 rows: $cells"
  echo "$cells" | grep -q "^\['Ana \"la Rubia\"', " || fail "quoted name not read back: $cells"
  echo "$cells" | grep -q "^\['Tab\\\\there', " || fail "tab name not read back: $cells"
  python3 -c 'import csv, sys; sys.exit(len({len(r) for r in csv.reader(open(sys.argv[1], newline="", encoding="utf-8"), dialect="excel-tab")}) != 1)' "$OUT" \
    || fail "rows of unequal length: $cells"
}

case_bars_in_blocks_only_under_utf8() {
  put_fixture
  progress_in es_ES.UTF-8 progress
  grep -q "^respuestas, últimos 30 días .*[▁▂▃▄▅▆▇█]" "$OUT" || fail "no blocks: $(cat "$OUT")"
  grep -q "^bien, últimos 30 días .*[▁▂▃▄▅▆▇█]" "$OUT" || fail "no blocks: $(cat "$OUT")"
  progress_in C progress
  grep -q "^answers, last 30 days .*[.:=+*#@-]" "$OUT" || fail "no marks: $(cat "$OUT")"
  if grep -q "[▁▂▃▄▅▆▇█]" "$OUT"; then fail "blocks in the C locale: $(cat "$OUT")"; fi
}

case_review_refuses_a_non_terminal_in_spanish() {
  put_fixture
  printf 'time\tdirection\tresult\tenglish\tspanish\tlist\tfolder\n%s\ten-es\twrong\tdog\tperro\tesl1.DAT\t/l\n' \
    "$(date -u -d '3 days ago' +%Y-%m-%dT%H:%M:%SZ)" >"$E2E_TMP/mine.tsv"
  OUT=$E2E_TMP/out.txt ERR=$E2E_TMP/err.txt
  (cd "$WORK_DIR" && env -u LC_ALL -u LANGUAGE LOCPATH="$LOCALES" LANG=es_ES.UTF-8 \
    LEXIVANTA_HISTORY="$E2E_TMP/mine.tsv" "$COMMANDS" review >"$OUT" 2>"$ERR" </dev/null)
  STATUS=$?
  [ "$STATUS" = 1 ] || fail "status $STATUS"
  [ "$(cat "$ERR")" = "lexivanta: la entrada y la salida estándar deben ser un terminal" ] \
    || fail "said: $(cat "$ERR")"
}

run_case case_list_table_under_headers
run_case case_pair_table_under_headers
run_case case_class_table_under_headers_in_order
run_case case_hardest_pairs_under_headers
run_case case_class_tsv_reads_back_through_python_csv
run_case case_bars_in_blocks_only_under_utf8
run_case case_review_refuses_a_non_terminal_in_spanish
finish
