# The bash completion: commands, options, list numbers of the folder (that
# of -C when given), formats and file names, as bash offers them.
source "$(dirname "$0")/lib.sh"

# Prints what completing the words "$@" (the last one being completed) offers,
# one a line, sorted.
complete_words() {
  bash -c '
    source "$1"; shift
    compopt() { :; }
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _lexivanta
    ((${#COMPREPLY[@]})) && printf "%s\n" "${COMPREPLY[@]}" | sort' \
    completion "$LEXI_SOURCE_DIR/completion/lexivanta.bash" "$LEXI_BIN" "$@"
}

expect_offered() {  # EXPECTED WORD...
  local expected=$1; shift
  local got
  got=$(cd "$WORK_DIR" && complete_words "$@" | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "completing '$*': '$got', not '$expected'"
}

case_commands_and_options() {
  expect_offered "export import lists print progress quiz review " ""
  expect_offered "export " "ex"
  expect_offered "--directory= --help --version " "--"
  expect_offered "--allow-empty --columns= --deck= --dry-run --encoding= --format= --header --help --keep-going --no-header --record-separator= --replace --separator= --sheet= --split " import 7 - --
  expect_offered "anki csv excel ods tsv xlsx " export 7 --format=
  expect_offered "a4 letter " print 7 --paper=
  expect_offered "en-es es-en mixed " quiz 7 --direction=
  expect_offered "choice foldover matching typed " quiz 7 --type=
  expect_offered "large regular " print 7 --size=
  expect_offered "large regular " quiz 7 --size=
}

case_list_numbers_of_the_folder() {
  printf 'a,b,' >"$WORK_DIR/esl7.DAT"
  printf 'a,b,' >"$WORK_DIR/ESL12.dat"
  printf 'a,b,' >"$WORK_DIR/esl012.DAT"
  printf 'a,b,' >"$WORK_DIR/eslx.DAT"
  mkdir "$WORK_DIR/other"
  printf 'a,b,' >"$WORK_DIR/other/esl300.DAT"
  expect_offered "012 12 7 " export ""
  expect_offered "12 " export 1
  # quiz takes a range: its second argument is a list number too.
  expect_offered "012 12 7 " quiz 7 ""
  expect_offered "300 " -C other export ""
  expect_offered "300 " --directory=other import ""
  expect_offered "" lists ""
}

case_file_names() {
  : >"$WORK_DIR/vocabulario.csv"
  : >"$WORK_DIR/verbos.tsv"
  expect_offered "verbos.tsv vocabulario.csv " import 12 v
  mkdir "$WORK_DIR/other"
  expect_offered "other " -C oth
}

run_case case_commands_and_options
run_case case_list_numbers_of_the_folder
run_case case_file_names
finish
