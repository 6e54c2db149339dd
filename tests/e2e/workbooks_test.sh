# Workbooks as LibreOffice itself writes and reads them: the test workbooks
# made anew from tests/workbooks/lessons.fods and imported by the real binary
# to the same list bytes as the ones kept in tests/workbooks/, and exported
# workbooks read back by LibreOffice. Skipped where LibreOffice
# (libreoffice-calc-nogui) is not installed.
source "$(dirname "$0")/lib.sh"

command -v soffice >/dev/null || skip "LibreOffice (soffice) is not installed"

# house,casa,boy,niño,song,canción,home,hogar,hearth,hogar,room one,1, in CP437.
FIRST_SHEET=$'house,casa,boy,ni\xa4o,song,canci\xa2n,home,hogar,hearth,hogar,room one,1,'
SECOND_SHEET=$'tree,\xa0rbol,penguin,ping\x81ino,'

import_into() {
  local folder=$1; shift
  LC_ALL=C.UTF-8 LANGUAGE='' "$LEXI_BIN" -C "$folder" import "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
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

# What export writes, LibreOffice reads back: a header row in Spanish over
# the same pairs, accents right.
case_exported_workbooks_read_back_by_libreoffice() {
  local folder=$E2E_TMP/lists profile=$E2E_TMP/profile kind
  mkdir -p "$folder" "$profile"
  printf '%s' "$FIRST_SHEET" >"$folder/esl3.DAT"
  for kind in xlsx ods; do
    LC_ALL=C.UTF-8 LANGUAGE='' "$LEXI_BIN" -C "$folder" export 3 --format="$kind" --to="$E2E_TMP/esl3.$kind" \
      >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || fail "export $kind: $(cat "$E2E_TMP/err")"
    soffice -env:UserInstallation="file://$profile" --headless --norestore \
      --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$E2E_TMP/back-$kind" \
      "$E2E_TMP/esl3.$kind" >/dev/null 2>&1
    [ "$(cat "$E2E_TMP/back-$kind/esl3.csv")" = "Inglés,Español
house,casa
boy,niño
song,canción
home,hogar
hearth,hogar
room one,1" ] || fail "$kind read back as: $(cat "$E2E_TMP/back-$kind/esl3.csv")"
  done
}

run_case case_remade_workbooks_give_the_kept_pairs
run_case case_exported_workbooks_read_back_by_libreoffice
finish
