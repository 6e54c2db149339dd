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

# Runs the command line under locale $1 (LANG; LC_ALL and LANGUAGE unset).
run_in() {
  local locale=$1; shift
  CLI_OUT=$E2E_TMP/cli.out CLI_ERR=$E2E_TMP/cli.err
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$LOCALES" LANG="$locale" \
    "$LEXI_BIN" "$@" >"$CLI_OUT" 2>"$CLI_ERR" </dev/null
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

run_case case_spanish_help_and_version
run_case case_spanish_refusals
run_case case_english_elsewhere
run_case case_messages_category_decides
finish
