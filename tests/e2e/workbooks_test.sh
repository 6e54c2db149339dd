# Workbooks as LibreOffice itself writes them: the test workbooks made anew
# from tests/workbooks/lessons.fods and imported by the real binary to the
# same list bytes as the ones kept in tests/workbooks/. Skipped where
# LibreOffice (libreoffice-calc-nogui) is not installed.
source "$(dirname "$0")/lib.sh"

command -v soffice >/dev/null || skip "LibreOffice (soffice) is not installed"

# house,casa,boy,niño,song,canción,home,hogar,hearth,hogar,room one,1, in CP437.
FIRST_SHEET=$'house,casa,boy,ni\xa4o,song,canci\xa2n,home,hogar,hearth,hogar,room one,1,'
SECOND_SHEET=$'tree,\xa0rbol,penguin,ping\x81ino,'

import_into() {
  local folder=$1; shift
  LC_ALL=C.UTF-8 LANGUAGE= "$LEXI_BIN" -C "$folder" import "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
}

expect_list() {
  local file=$1 expected=$2
  [ "$(cat "$file")" = "$expected" ] || fail "$file: $(od -c "$file" | head -n 5)"
}

case_remade_workbooks_give_the_kept_pairs() {
  local made=$E2E_TMP/made kind
  mkdir -p "$made"
  bash "$LEXI_SOURCE_DIR/tests/workbooks/make-fixtures" "$made" || fail "LibreOffice made no workbooks"
  for kind in xlsx ods; do
    mkdir -p "$E2E_TMP/$kind"
    import_into "$E2E_TMP/$kind" 1 "$made/lessons.$kind" || fail "$kind: $(cat "$E2E_TMP/err")"
    expect_list "$E2E_TMP/$kind/esl1.DAT" "$FIRST_SHEET"
    import_into "$E2E_TMP/$kind" 2 "$made/lessons.$kind" --sheet=2 || fail "$kind: $(cat "$E2E_TMP/err")"
    expect_list "$E2E_TMP/$kind/esl2.DAT" "$SECOND_SHEET"
  done
  mkdir -p "$E2E_TMP/xls"
  import_into "$E2E_TMP/xls" 2 "$made/lessons.xls" --sheet="Lesson 2" || fail "xls: $(cat "$E2E_TMP/err")"
  expect_list "$E2E_TMP/xls/esl2.DAT" "$SECOND_SHEET"
}

run_case case_remade_workbooks_give_the_kept_pairs
finish
