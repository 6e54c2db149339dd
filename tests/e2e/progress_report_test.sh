# The progress report of a class of 30 learners with accented names
# (tests/progress/make-class), made by the real programs under a Spanish
# locale and under C: its labels in the locale's language, every learner
# and list named, the fonts embedded, the pages and their size, and no page
# blank. The Spanish locale is made for the test alone (localedef, LOCPATH).
source "$(dirname "$0")/lib.sh"

LOCALES=$(mktemp -d "${TMPDIR:-/tmp}/lexi-locales.XXXXXX")
trap 'rm -rf "$LOCALES"' EXIT
localedef -i es_ES -f UTF-8 "$LOCALES/es_ES.UTF-8" >/dev/null 2>&1 || {
  echo "SKIP: localedef cannot make es_ES.UTF-8 (package locales missing?)"
  exit 77
}
# glibc's newlocale keeps the search path LOCPATH names (one allocation a
# call, never freed), which the leak checker of the test build reports in
# the commands' look at the locale's paper.
printf 'leak:__argz_add_sep\n' >"$LOCALES/leaks.supp"
export LSAN_OPTIONS="suppressions=$LOCALES/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for tool in pdftotext pdfinfo pdffonts pdftoppm python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

readonly LEARNERS=("Álvaro" "Ángel" "Íñigo" "Óscar" "Zoë" "Begoña" "José Luis" "María José"
  "Nuria Peña" "Ramón" "Sofía" "Lucía" "Martín" "Inés" "Raúl" "Adrián" "Belén" "César"
  "Dolores" "Elena" "Fátima" "Gonzalo" "Héctor" "Irene" "Joaquín" "Leonor" "Mónica" "Noelia"
  "Pilar" "Tomás")

# Makes the report under locale $1 as $2, started in the scratch folder with
# the lists elsewhere (-C).
make_report() {
  python3 "$LEXI_SOURCE_DIR/tests/progress/make-class" "$WORK_DIR" ||
    fail "make-class failed"
  mv "$WORK_DIR/class" "$E2E_TMP/class"
  (cd "$E2E_TMP" && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u PAPERSIZE LOCPATH="$LOCALES" \
    LANG="$1" TZ=Europe/Madrid "$LEXI_BIN" -C "$WORK_DIR" progress --class "$E2E_TMP/class" --to="$2") \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err" || fail "progress --to=$2: $(cat "$E2E_TMP/err")"
  [ -s "$E2E_TMP/$2" ] || fail "no $2 where the command started"
  [ ! -e "$WORK_DIR/$2" ] || fail "$2 written in the lists' folder"
  [ ! -s "$E2E_TMP/out" ] || fail "standard output: $(cat "$E2E_TMP/out")"
}

expect_text() {  # PDF TEXT...
  local pdf=$1 text
  shift
  pdftotext -layout "$pdf" "$pdf.txt" || fail "pdftotext $pdf"
  # Every text fits its place: none was cut short.
  if grep -F '…' "$pdf.txt"; then fail "a text of $pdf is cut short"; fi
  for text in "$@"; do
    grep -qF -- "$text" "$pdf.txt" || fail "no '$text' in $pdf:"$'\n'"$(head -60 "$pdf.txt")"
  done
}

expect_pages_and_fonts() {  # PDF
  local pdf=$1 pages
  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  [ "$pages" = 12 ] || fail "$pdf has $pages pages"
  pdfinfo "$pdf" | grep -q '^Page size: *595.276 x 841.89 pts (A4)' ||
    fail "$pdf: $(pdfinfo "$pdf" | grep 'Page size')"
  pdffonts "$pdf" | tail -n +3 >"$E2E_TMP/fonts"
  [ -s "$E2E_TMP/fonts" ] || fail "$pdf holds no font"
  if grep -v ' yes yes yes ' "$E2E_TMP/fonts"; then fail "a font of $pdf is not embedded"; fi
  # Every page holds ink: the share of pixels that are not white.
  pdftoppm -r 20 -gray "$pdf" "$E2E_TMP/page"
  python3 - "$E2E_TMP"/page-*.pgm <<'PY' || fail "a blank page in $pdf"
import sys
for name in sys.argv[1:]:
    data = open(name, "rb").read()
    fields = data.split(maxsplit=4)
    pixels = fields[4]
    dark = sum(1 for value in pixels if value < 200)
    if dark < len(pixels) // 200:
        sys.exit(name + ": blank")
PY
  rm -f "$E2E_TMP"/page-*.pgm
}

case_spanish() {
  make_report es_ES.UTF-8 informe.pdf
  local pdf=$E2E_TMP/informe.pdf
  expect_text "$pdf" "Informe de progreso" "Clase class: 30 alumnos" \
    "Respuestas correctas de los últimos 30 días" "alumno" "respuestas" "sin respuestas" \
    "Los pares más difíciles de la clase" "el pensamiento" "Aciertos por semana" \
    "Pares por caja" "Pendientes" "hoy" "mañana" "caja 5" "40 pares: 40 vistos" "100%" "0%" \
    "1 / 12" "12 / 12" "${LEARNERS[@]}"
  expect_pages_and_fonts "$pdf"
}

case_c_locale() {
  make_report C report.pdf
  local pdf=$E2E_TMP/report.pdf
  expect_text "$pdf" "Progress report" "Class class: 30 learners" "learner" "answers" \
    "no answer" "The class's hardest pairs" "the thought" "Right answers per week" \
    "Pairs per box" "Due" "today" "tomorrow" "box 5" "40 pairs: 40 seen" "${LEARNERS[@]}"
  expect_pages_and_fonts "$pdf"
}

run_case case_spanish
run_case case_c_locale
finish
