# A test in the real terminal leaves its answers in the history; with the
# history's times moved back a day, `lexivanta review` starts the full-screen
# review of what is due (only the pair missed yesterday), through the test
# type and direction menus, and its answer is kept too.
source "$(dirname "$0")/lib.sh"

export TZ=UTC
COMMANDS=$(dirname "$LEXI_BIN")/lexivanta-commands

declare -A translation=([dog]=perro [cat]=gato [house]=casa [tree]=árbol [boy]=niño)

put_lists() {
  printf 'dog,perro,cat,gato,house,casa,' >"$WORK_DIR/esl3.DAT"
  printf 'tree,\xa0rbol,boy,ni\xa4o,' >"$WORK_DIR/esl4.DAT"
}

# Answers the multiple-choice question on the screen: right, or wrong when
# the question is `missed`. Prints the question.
answer_question() {
  local missed=$1 question expected digit='' n
  wait_for_text "¿Qué respuesta escoge?"
  question=$(question_text)
  expected=${translation[$question]}
  [ -n "$expected" ] || fail "unknown question \"$question\""
  for n in 1 2 3 4; do
    if [ "$(choice_text "$n")" = "$expected" ]; then
      [ "$question" != "$missed" ] && digit=$n
    elif [ "$question" = "$missed" ] && [ -z "$digit" ]; then
      digit=$n
    fi
  done
  [ -n "$digit" ] || fail "no choice to give for \"$question\""
  send_keys "$digit"
  echo "$question"
}

review_in_folder() { (cd "$WORK_DIR" && LEXIVANTA_HISTORY=$HISTORY_FILE "$COMMANDS" "$@"); }

# Every answer's time set to yesterday noon: the clock moved on a day.
move_history_back_a_day() {
  local yesterday
  yesterday=$(date -u -d 'yesterday 12:00' +%Y-%m-%dT%H:%M:%SZ)
  sed -i "2,\$s/^[^\t]*\t/$yesterday\t/" "$HISTORY_FILE"
}

expect_history_line() {
  local number=$1 pattern=$2 line
  line=$(sed -n "${number}p" "$HISTORY_FILE")
  [[ $line =~ $pattern ]] || fail "history line $number is \"$line\", not like $pattern"
}

# A test of lists 3 and 4, English to Spanish by multiple choice, in the
# full-screen program: every pair right but house.
test_missing_house() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  begin_test 3 4 1 2
  local answered=0
  while [ "$answered" -lt 5 ]; do
    answer_question house >/dev/null
    wait_for_text "Empuje <Enter> para"
    answered=$((answered + 1))
    [ "$answered" -lt 5 ] && send_keys Enter
  done
  leave_finished_test
}

case_test_then_review_of_what_is_due() {
  put_lists
  test_missing_house

  [ "$(wc -l <"$HISTORY_FILE")" -eq 6 ] || fail "not a header and 5 answers: $(cat "$HISTORY_FILE")"
  expect_history_line 1 $'^time\tdirection\tresult\tenglish\tspanish\tlist\tfolder$'
  grep -qP "^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\ten-es\twrong\thouse\tcasa\tesl3.DAT\t$WORK_DIR$" \
    "$HISTORY_FILE" || fail "no wrong answer for house: $(cat "$HISTORY_FILE")"
  grep -qP "\ten-es\tright\ttree\tárbol\tesl4.DAT\t" "$HISTORY_FILE" ||
    fail "no right answer for tree: $(cat "$HISTORY_FILE")"
  [ "$(stat -c %a "$HISTORY_FILE")" = 600 ] || fail "history mode $(stat -c %a "$HISTORY_FILE")"

  # Today nothing is due: the missed pair comes back tomorrow.
  local said
  said=$(review_in_folder review) || fail "review failed: $said"
  [ "$said" = "Nothing is due; the next pair is due tomorrow, $(date -u -d tomorrow +%F)." ] ||
    fail "review said: $said"

  move_history_back_a_day
  close_session
  start_program -- review
  wait_for_text "<2>  escribir las respuestas?"
  send_keys 1
  wait_for_text "<2> traducir de englés a español?"
  send_keys 1  # nothing is due Spanish to English: refused
  send_keys 2
  [ "$(answer_question none)" = house ] || fail "the review did not ask house"
  wait_for_text "correcto"
  expect_row 1 "                        Examinando vocabulario perdido."
  wait_for_text "   No hay más palabras o expresiónes."
  wait_for_text "Ha hecho todos de combinaciónes disponibles."
  send_keys Enter
  leave_from_test_menu
  # Back in the terminal, the command says what the review asked.
  wait_for_text "The review is over."
  wait_for_text "English to Spanish: 1 right, 0 wrong"
  wait_for_text "Nothing was missed."

  [ "$(wc -l <"$HISTORY_FILE")" -eq 7 ] || fail "the review's answer is not kept"
  expect_history_line 7 $'\ten-es\tright\thouse\tcasa\tesl3.DAT\t'
  # house is in box 2 now, due in two days; the others went to box 2 when
  # answered right yesterday for the first time, and are due tomorrow.
  said=$(review_in_folder review) || fail "review failed: $said"
  [ "$said" = "Nothing is due; the next pair is due tomorrow, $(date -u -d tomorrow +%F)." ] ||
    fail "review said after the review: $said"
}

# A history that cannot be written (a file where its folder should be): the
# test runs as ever, nothing is said during it, and progress tells.
case_unwritable_history_changes_nothing() {
  put_lists
  printf 'in the way' >"$E2E_TMP/blocker"
  local history=$E2E_TMP/blocker/history.tsv
  start_program LEXIVANTA_HISTORY="$history"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  begin_test 3 4 1 2
  answer_question none >/dev/null
  wait_for_text "correcto"
  wait_for_text "Empuje <Enter> para más vocabulario o <Esc> para el menú."
  send_keys Escape
  wait_for_text "<3> cambiar el typo de examin?"
  send_keys Escape
  leave_from_test_menu
  [ ! -s "$E2E_TMP/stderr" ] || fail "said on standard error: $(cat "$E2E_TMP/stderr")"
  [ "$(cat "$E2E_TMP/blocker")" = "in the way" ] || fail "the file in the way changed"
  local said
  said=$(cd "$WORK_DIR" && LEXIVANTA_HISTORY=$history "$COMMANDS" progress 2>&1 >/dev/null)
  [ "$said" = "lexivanta: warning: no answer has been recorded yet: the answer history $history cannot be written (Not a directory)" ] ||
    fail "progress said: $said"
}

# A pair missed in a test is drilled once more with review --again: the
# drill's answer is kept marked, the command says how the drill went, and
# the pair is still due tomorrow.
case_drill_of_todays_misses_moves_nothing() {
  put_lists
  test_missing_house
  close_session
  start_program -- review --again
  wait_for_text "<2>  escribir las respuestas?"
  send_keys 1
  wait_for_text "<2> traducir de englés a español?"
  send_keys 2  # house was missed English to Spanish
  [ "$(answer_question none)" = house ] || fail "the drill did not ask house"
  wait_for_text "correcto"
  wait_for_text "   No hay más palabras o expresiónes."
  send_keys Enter
  leave_from_test_menu
  wait_for_text "The drill is over."
  wait_for_text "English to Spanish: 1 right, 0 wrong"
  wait_for_text "The drill leaves the schedule as it was: today's misses are due tomorrow."
  expect_history_line 7 $'\ten-es\tright\thouse\tcasa\tesl3.DAT\t.*\tdrill$'
  local said
  said=$(review_in_folder review) || fail "review failed: $said"
  [ "$said" = "Nothing is due; the next pair is due tomorrow, $(date -u -d tomorrow +%F)." ] ||
    fail "review said after the drill: $said"
}

run_case case_test_then_review_of_what_is_due
run_case case_drill_of_todays_misses_moves_nothing
run_case case_unwritable_history_changes_nothing
finish
