# The command line speaks the user's language: Spanish under a Spanish
# locale (es_ES, es_MX, es_AR ...), English under any other. The locales are
# made for the test alone (localedef into a scratch folder, LOCPATH), so the
# system's are not touched; where they cannot be made the test is skipped.
source "$(dirname "$0")/lib.sh"

LOCALES=$(mktemp -d "${TMPDIR:-/tmp}/lexi-locales.XXXXXX")
trap 'rm -rf "$LOCALES"' EXIT
for name in es_ES es_MX es_AR; do
  localedef -i "$name" -f UTF-8 "$LOCALES/$name.UTF-8" >/dev/null 2>&1 || {
    echo "SKIP: localedef cannot make $name.UTF-8 (package locales missing?)"
    exit 77
  }
done

# Runs the command line under locale $1 (LANG; LC_ALL and LANGUAGE unset):
# $PROGRAM, or the lexivanta under test.
run_in() {
  local locale=$1; shift
  CLI_OUT=$E2E_TMP/cli.out CLI_ERR=$E2E_TMP/cli.err
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$LOCALES" LANG="$locale" \
    "${PROGRAM:-$LEXI_BIN}" "$@" >"$CLI_OUT" 2>"$CLI_ERR" </dev/null
  CLI_STATUS=$?
}

expect_line() {  # FILE LINE_NUMBER TEXT
  [ "$(sed -n "$2p" "$1")" = "$3" ] || fail "line $2 is not '$3':"$'\n'"$(cat "$1")"
}

case_spanish_help_and_version() {
  local locale
  for locale in es_ES.UTF-8 es_MX.UTF-8 es_AR.UTF-8; do
    run_in "$locale" --help
    [ "$CLI_STATUS" = 0 ] || fail "$locale --help: status $CLI_STATUS"
    expect_line "$CLI_OUT" 1 "Uso: lexivanta [-C CARPETA] [ORDEN [ARGUMENTOS]]"
    grep -qx 'Órdenes:' "$CLI_OUT" || fail "$locale: no 'Órdenes:' in the help"
    grep -qx '  -h, --help               muestra esta ayuda y termina' "$CLI_OUT" ||
      fail "$locale: --help not in Spanish: $(cat "$CLI_OUT")"
    grep -q '^Hay listas de ejemplo en ' "$CLI_OUT" || fail "$locale: no sample lists in the help"
    grep -q '^Informe de los errores a: <' "$CLI_OUT" || fail "$locale: no bug address"
    run_in "$locale" --version
    expect_line "$CLI_OUT" 1 "lexivanta 1.1"
    expect_line "$CLI_OUT" 3 \
      "Licencia GPLv3+: GNU GPL versión 3 o posterior <https://gnu.org/licenses/gpl.html>."
  done
}

case_spanish_refusals() {
  run_in es_ES.UTF-8 --bogus
  [ "$CLI_STATUS" = 2 ] || fail "--bogus: status $CLI_STATUS"
  expect_line "$CLI_ERR" 1 "lexivanta: no se esperaba: --bogus"
  expect_line "$CLI_ERR" 2 "Pruebe «lexivanta --help» para más información."
  run_in es_MX.UTF-8 -C
  expect_line "$CLI_ERR" 1 "lexivanta: la opción --directory requiere un argumento CARPETA"
  run_in es_ES.UTF-8 -C "$WORK_DIR" export 1000
  expect_line "$CLI_ERR" 1 "lexivanta: N: no es un número de lista del 1 al 999: 1000"
  run_in es_ES.UTF-8 -C "$WORK_DIR/missing" lists
  [ "$CLI_STATUS" = 1 ] || fail "missing folder: status $CLI_STATUS"
  grep -q "^lexivanta: no se puede trabajar en la carpeta «$WORK_DIR/missing»: " "$CLI_ERR" ||
    fail "missing folder: $(cat "$CLI_ERR")"
}

# Any other locale, or none, is English; so is a Spanish LANGUAGE list under
# the C locale, which gettext does not translate.
case_english_elsewhere() {
  local locale
  for locale in C.UTF-8 C POSIX ""; do
    run_in "$locale" --bogus
    expect_line "$CLI_ERR" 1 "lexivanta: not expected: --bogus"
    expect_line "$CLI_ERR" 2 "Try 'lexivanta --help' for more information."
    run_in "$locale" --help
    expect_line "$CLI_OUT" 1 "Usage: lexivanta [-C DIR] [COMMAND [ARGS]]"
  done
  CLI_OUT=$E2E_TMP/cli.out
  env -u LC_ALL -u LC_MESSAGES LANG=C LANGUAGE=es "$LEXI_BIN" --help >"$CLI_OUT" 2>&1
  expect_line "$CLI_OUT" 1 "Usage: lexivanta [-C DIR] [COMMAND [ARGS]]"
}

# LC_MESSAGES alone decides, as for any GNU program.
case_messages_category_decides() {
  CLI_OUT=$E2E_TMP/cli.out
  env -u LC_ALL -u LANGUAGE LOCPATH="$LOCALES" LANG=C.UTF-8 LC_MESSAGES=es_ES.UTF-8 \
    "$LEXI_BIN" --help >"$CLI_OUT" 2>&1
  expect_line "$CLI_OUT" 1 "Uso: lexivanta [-C CARPETA] [ORDEN [ARGUMENTOS]]"
}

# The system's reason for errno's value $2 in locale $1, as env says it
# when it cannot run a program: $3, missing or not executable.
reason_in() {
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$LOCALES" LANG="$1" env "$2" 2>&1 |
    sed -n '1s/.*: //p'
}

# Runs, under locale $2, a command of the lexivanta copied into $1 that
# needs the program $3: lexivanta-pdf (a list's PDF) or lexivanta-books (a
# workbook).
run_needing() {
  local command=(print 1 --to=-)
  [ "$3" = lexivanta-pdf ] || command=(export 1 --format=ods --to="$E2E_TMP/list.ods")
  PROGRAM=$1/lexivanta run_in "$2" -C "$WORK_DIR" "${command[@]}"
}

# An installation whose programs apart cannot be run: lexivanta-pdf,
# lexivanta-books or, from lexivanta itself, the command line, each missing
# or not executable, and the programs apart running but ending without an
# answer (an exit status, a signal). The failure is said in the user's
# language, the system's reason in it too, and the command fails having
# written nothing.
case_programs_that_cannot_run() {
  local bin=$E2E_TMP/installed/bin here locale program cannot failed killed absent not_run
  here=$(dirname "$LEXI_BIN")
  mkdir -p "$bin"
  cp "$LEXI_BIN" "$here/lexivanta-commands" "$bin/"
  cp -r "$here/locale" "$bin/"
  cp "$LEXI_SOURCE_DIR/examples/esl1.DAT" "$WORK_DIR/"
  local missing=$E2E_TMP/installed/none not_executable=$E2E_TMP/installed/plain
  : >"$not_executable"
  chmod 644 "$not_executable"
  for locale in es_ES.UTF-8 C; do
    cannot="cannot run" failed="failed" killed="ended by signal"
    if [ "$locale" != C ]; then
      cannot="no se puede ejecutar" failed="terminó con un error" killed="terminó por la señal"
    fi
    absent=$(reason_in "$locale" "$missing")
    not_run=$(reason_in "$locale" "$not_executable")
    if [ -z "$absent" ] || [ -z "$not_run" ] || [ "$absent" = "$not_run" ]; then
      fail "$locale: no reasons from env: '$absent', '$not_run'"
    fi
    for program in lexivanta-pdf lexivanta-books; do
      rm -f "$bin/$program"
      run_needing "$bin" "$locale" "$program"
      [ "$CLI_STATUS" = 1 ] || fail "$locale, no $program: status $CLI_STATUS"
      expect_line "$CLI_ERR" 1 "lexivanta: $cannot $program: $absent"
      cp "$not_executable" "$bin/$program"
      run_needing "$bin" "$locale" "$program"
      [ "$CLI_STATUS" = 1 ] || fail "$locale, $program not executable: status $CLI_STATUS"
      expect_line "$CLI_ERR" 1 "lexivanta: $cannot $program: $not_run"
      [ ! -s "$CLI_OUT" ] || fail "$locale: $CLI_OUT without $program: $(cat "$CLI_OUT")"
      [ ! -e "$E2E_TMP/list.ods" ] || fail "$locale: a workbook without $program"
      # A program that runs but gives no answer: it fails, or a signal ends it.
      printf '#!/bin/sh\nexit 3\n' >"$bin/$program"
      chmod 755 "$bin/$program"
      run_needing "$bin" "$locale" "$program"
      [ "$CLI_STATUS" = 1 ] || fail "$locale, $program failing: status $CLI_STATUS"
      expect_line "$CLI_ERR" 1 "lexivanta: $program $failed"
      printf '#!/bin/sh\nkill -TERM $$\n' >"$bin/$program"
      run_needing "$bin" "$locale" "$program"
      [ "$CLI_STATUS" = 1 ] || fail "$locale, $program killed: status $CLI_STATUS"
      expect_line "$CLI_ERR" 1 "lexivanta: $program $killed 15"
      [ ! -s "$CLI_OUT" ] || fail "$locale: $CLI_OUT from a $program gone: $(cat "$CLI_OUT")"
      [ ! -e "$E2E_TMP/list.ods" ] || fail "$locale: a workbook from a $program gone"
      rm "$bin/$program"
    done
    # lexivanta hands a command to lexivanta-commands.
    rm "$bin/lexivanta-commands"
    cp "$not_executable" "$bin/lexivanta-commands"
    PROGRAM=$bin/lexivanta run_in "$locale" lists
    [ "$CLI_STATUS" = 1 ] || fail "$locale, lexivanta-commands not executable: status $CLI_STATUS"
    expect_line "$CLI_ERR" 1 "lexivanta: $cannot $bin/lexivanta-commands: $not_run"
    rm "$bin/lexivanta-commands"
    PROGRAM=$bin/lexivanta run_in "$locale" lists
    [ "$CLI_STATUS" = 1 ] || fail "$locale, no lexivanta-commands: status $CLI_STATUS"
    if [ "$locale" = C ]; then
      expect_line "$CLI_ERR" 1 \
        "lexivanta: the command line is not installed (lexivanta-commands not found)"
    else
      expect_line "$CLI_ERR" 1 \
        "lexivanta: la línea de órdenes no está instalada (no se encuentra lexivanta-commands)"
    fi
    cp "$here/lexivanta-commands" "$bin/"
  done
}

run_case case_spanish_help_and_version
run_case case_spanish_refusals
run_case case_english_elsewhere
run_case case_messages_category_decides
run_case case_programs_that_cannot_run
finish
