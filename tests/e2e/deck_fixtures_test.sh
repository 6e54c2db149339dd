# The test flashcard packages (tests/decks/*.apkg) are what
# tests/decks/make-fixtures makes: made again in a scratch folder, each reads
# as the one kept in the clone does (its first look in a dry run, every
# deck and each of the decks the tests name), and the script makes no
# package that is not kept there.
source "$(dirname "$0")/lib.sh"

for tool in sqlite3 zip zstd; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
done

readonly DECKS=$LEXI_SOURCE_DIR/tests/decks

# The first look of the package FILE, under one name whatever it is.
first_look() {
  cp "$1" "$WORK_DIR/mazo.apkg"
  (cd "$WORK_DIR" && "$LEXI_BIN" import 1 mazo.apkg --dry-run "${@:2}" 2>&1) || true
}

case_packages_made_again_read_the_same() {
  local made=$E2E_TMP/made package name
  # The first look does show the notes read.
  [[ $(first_look "$DECKS/deck2.apkg") == *"house → casa"* ]] ||
    fail "no first look of deck2.apkg: $(first_look "$DECKS/deck2.apkg")"
  mkdir "$made"
  bash "$DECKS/make-fixtures" "$made" || fail "make-fixtures failed"
  for package in "$DECKS"/*.apkg; do
    name=${package##*/}
    [ -s "$made/$name" ] || fail "make-fixtures did not make $name"
    for deck in "" "--deck=Animales" "--deck=Inglés::Lección 1" "--deck=Lecciones"; do
      [ "$(first_look "$made/$name" ${deck:+"$deck"})" = "$(first_look "$package" ${deck:+"$deck"})" ] ||
        fail "$name ${deck:-(every deck)} made again reads otherwise: $(first_look "$made/$name" ${deck:+"$deck"})"
    done
  done
  for package in "$made"/*.apkg; do
    [ -f "$DECKS/${package##*/}" ] || fail "make-fixtures made ${package##*/}, which is not kept"
  done
}

run_case case_packages_made_again_read_the_same
finish
