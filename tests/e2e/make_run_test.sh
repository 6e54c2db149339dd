# `make run` in tmux: it starts the program in the lists folder it is given
# (absolute or relative to the repository), copies the sample lists only into
# a folder without a list, and gives the program a UTF-8 locale when the
# caller's is not one. make starts a small stub in place of the built binary
# (PROGRAM=...), which notes its folder and locale and then runs the binary
# under test, so nothing is built here.
source "$(dirname "$0")/lib.sh"

REAL_BIN=$LEXI_BIN

# Writes the stub and the command the pane runs: make, in the repository,
# with the environment changes given (NAME=VALUE, or -u NAME to unset one)
# and the lists folder FOLDER.
prepare_make_run() {
  local folder=$1; shift
  cat >"$E2E_TMP/stub" <<EOF
#!/bin/sh
pwd >"$E2E_TMP/program-cwd"
env >"$E2E_TMP/program-env"
locale charmap >"$E2E_TMP/program-charmap" 2>/dev/null
exec "$REAL_BIN"
EOF
  {
    echo '#!/bin/sh'
    printf 'exec env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS'
    printf ' %q' "$@" make --no-print-directory -C "$LEXI_SOURCE_DIR" run \
      "PROGRAM=$E2E_TMP/stub" "WORKDIR=$folder"
    echo
  } >"$E2E_TMP/make-run"
  chmod +x "$E2E_TMP/stub" "$E2E_TMP/make-run"
  LEXI_BIN=$E2E_TMP/make-run
}

start_make_run() {
  prepare_make_run "$@"
  start_program
  wait_for_text "Empuje <Enter> para empezar."
}

quit_at_title() {
  send_keys Escape
  expect_exit 0
}

program_folder() { cat "$E2E_TMP/program-cwd"; }

expect_program_folder() {
  [ "$(program_folder)" = "$1" ] || fail "the program ran in \"$(program_folder)\", expected \"$1\""
}

expect_sample_lists_in() {
  local sample
  for sample in "$LEXI_SOURCE_DIR"/examples/esl*.DAT; do
    cmp -s "$sample" "$1/${sample##*/}" || fail "${sample##*/} was not copied to $1"
  done
}

expect_no_sample_lists_in() {
  local sample
  for sample in "$LEXI_SOURCE_DIR"/examples/esl*.DAT; do
    [ ! -e "$1/${sample##*/}" ] || fail "${sample##*/} was copied into $1, which holds a list"
  done
}

# A folder that does not exist yet, named absolutely or relative to the
# repository (whatever the current directory), is made, gets the sample
# lists, and the program runs in it.
case_new_folder() {
  local how=$1 folder=$WORK_DIR/$2 given
  given=$folder
  [ "$how" = relative ] && given=$(realpath -m --relative-to="$LEXI_SOURCE_DIR" "$folder")
  [[ $how != relative || $given != /* ]] || fail "no relative path to $folder"
  start_make_run "$given"
  expect_program_folder "$folder"
  expect_sample_lists_in "$folder"
  quit_at_title
}

# A folder that holds a list of its own (any letter case) is left as it is;
# files that are not lists do not count.
case_existing_folder() {
  local file=$1 expect=$2 folder=$WORK_DIR/lists
  mkdir "$folder"
  printf 'house,casa,dog,perro,cat,gato,sun,sol,' >"$folder/$file"
  start_make_run "$folder"
  expect_program_folder "$folder"
  if [ "$expect" = copied ]; then
    expect_sample_lists_in "$folder"
  else
    expect_no_sample_lists_in "$folder"
  fi
  [ "$(cat "$folder/$file")" = 'house,casa,dog,perro,cat,gato,sun,sol,' ] ||
    fail "$file was changed"
  quit_at_title
}

# The locale the program gets for the caller's environment: the pane's
# LANG=C.UTF-8 with the changes given to env. A UTF-8 locale stays as it is;
# anything else gets LC_ALL=C.UTF-8. EXPECTED is the program's LANG, LC_ALL
# and LC_CTYPE settings, in that order, separated by blanks.
case_locale() {
  local expected=$1; shift
  start_make_run "$WORK_DIR/lists" "$@"
  local charmap settings
  charmap=$(cat "$E2E_TMP/program-charmap")
  [ "$charmap" = UTF-8 ] || fail "the program's character set is \"$charmap\", not UTF-8"
  settings=$(grep -E '^(LANG|LC_ALL|LC_CTYPE)=' "$E2E_TMP/program-env" | sort | paste -sd ' ')
  [ "$settings" = "$expected" ] || fail "the program's locale is \"$settings\", expected \"$expected\""
  # In a UTF-8 locale the title frame is drawn with the box characters.
  wait_for_text "╔═══"
  quit_at_title
}

run_case case_new_folder absolute "lists"
run_case case_new_folder absolute "my lists/2026"
run_case case_new_folder relative "lists"
run_case case_existing_folder ESL12.dat kept
run_case case_existing_folder esl7.DAT kept
run_case case_existing_folder eslx.dat copied
run_case case_existing_folder notes.txt copied
run_case case_locale "LC_ALL=C.UTF-8" -u LANG
run_case case_locale "LANG=C.UTF-8 LC_ALL=C.UTF-8" LC_ALL=C
run_case case_locale "LANG=C LC_ALL=C.UTF-8" LANG=C
run_case case_locale "LANG=C.UTF-8 LC_ALL=C.UTF-8 LC_CTYPE=POSIX" LC_CTYPE=POSIX
run_case case_locale "LANG=xx_YY.UTF-8 LC_ALL=C.UTF-8" LANG=xx_YY.UTF-8  # not installed
run_case case_locale "LANG=C.utf8" LANG=C.utf8
run_case case_locale "LANG=C LC_CTYPE=C.UTF-8" LANG=C LC_CTYPE=C.UTF-8
run_case case_locale "LANG=C.UTF-8 LC_ALL=C.UTF-8" LC_ALL=C.UTF-8
finish
