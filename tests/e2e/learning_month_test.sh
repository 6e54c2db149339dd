# A learner's month through the real programs: the full-screen test and
# `lexivanta review` in the terminal, the programs' clock moved from day to
# day (LEXIVANTA_TEST_NOW, which the test build honours), in Madrid's time
# across the change to summer time. Every day the pairs the review asks (or
# its "Nothing is due") and the due count of `progress` must be those of a
# model of the README's rule written here, which replays the answers this
# script gave, not the program's history:
#   a right answer on or after a pair's due day moves it up a box (a new pair
#   to box 2), an earlier right answer changes nothing, a wrong answer puts it
#   in box 1; box k is due 1, 2, 4, 8 or 16 local days after the answer that
#   put it there.
source "$(dirname "$0")/lib.sh"

export TZ=Europe/Madrid
COMMANDS=$(dirname "$LEXI_BIN")/lexivanta-commands
ANSWERS=$E2E_TMP/answers.tsv  # what this script answered: time, english, right

declare -A translation=([dog]=perro [cat]=gato [house]=casa [tree]=árbol [boy]=niño
                        [water]=agua)
PAIRS=(dog cat house tree boy water)

put_list() {
  printf 'dog,perro,cat,gato,house,casa,tree,\xa0rbol,boy,ni\xa4o,water,agua,' \
    >"$WORK_DIR/esl1.DAT"
}

# The model: the pairs due on the local day of NOW, one English text a line,
# sorted, from the answers this script gave (English to Spanish only).
model_due() {
  python3 - "$ANSWERS" "$1" "${PAIRS[@]}" <<'EOF'
import sys, datetime, zoneinfo
zone = zoneinfo.ZoneInfo("Europe/Madrid")
def day(seconds):
    return datetime.datetime.fromtimestamp(int(seconds), zone).date()
answers_file, now, pairs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
interval = {1: 1, 2: 2, 3: 4, 4: 8, 5: 16}
box, set_on, latest = {}, {}, None
for line in open(answers_file, encoding="utf-8"):
    seconds, english, right = line.rstrip("\n").split("\t")
    seconds = int(seconds)
    if seconds <= now:
        latest = seconds if latest is None else max(latest, seconds)
    elif latest is None:
        seconds = now
    else:
        seconds = latest  # ahead of the clock: as given with the answer before it
    when = day(seconds)
    if right == "0":
        box[english], set_on[english] = 1, when
    elif english not in box:
        box[english], set_on[english] = 2, when
    elif (when - set_on[english]).days >= interval[box[english]]:
        box[english], set_on[english] = min(box[english] + 1, 5), when
today = day(now)
due = [p for p in pairs
       if p in box and (today - set_on[p]).days >= interval[box[p]]]
print("\n".join(sorted(due)))
EOF
}

# Whether this script answers PAIR wrong on DAY (a fixed pattern, so that
# every box is reached and left).
misses() {
  local day=$1 pair=$2 index
  for index in "${!PAIRS[@]}"; do [ "${PAIRS[$index]}" = "$pair" ] && break; done
  (((day * 5 + index * 3) % 11 == 0))
}

# Answers the multiple-choice question on the screen, right or wrong as
# `misses` says; notes the answer and prints the question.
answer_question() {
  local day=$1 now=$2 question expected digit='' n missed=0
  wait_for_text "¿Qué respuesta escoge?"
  question=$(question_text)
  expected=${translation[$question]}
  [ -n "$expected" ] || fail "unknown question \"$question\""
  misses "$day" "$question" && missed=1
  for n in 1 2 3 4; do
    if [ "$(choice_text "$n")" = "$expected" ]; then
      [ "$missed" = 0 ] && digit=$n
    elif [ "$missed" = 1 ] && [ -z "$digit" ]; then
      digit=$n
    fi
  done
  [ -n "$digit" ] || fail "no choice to give for \"$question\""
  send_keys "$digit"
  printf '%s\t%s\t%s\n' "$now" "$question" "$((1 - missed))" >>"$ANSWERS"
  echo "$question"
}

commands_at() {
  local now=$1
  shift
  (cd "$WORK_DIR" && LEXIVANTA_TEST_NOW=$now LEXIVANTA_HISTORY=$HISTORY_FILE "$COMMANDS" "$@")
}

# The whole list as a test, English to Spanish, at NOW.
full_test() {
  local day=$1 now=$2 answered=0
  start_program LEXIVANTA_TEST_NOW="$now"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  begin_test 1 1 1 2
  while [ "$answered" -lt "${#PAIRS[@]}" ]; do
    answer_question "$day" "$now" >/dev/null
    wait_for_text "Empuje <Enter> para"
    answered=$((answered + 1))
    [ "$answered" -lt "${#PAIRS[@]}" ] && send_keys Enter
  done
  leave_finished_test
  close_session
}

# Today's review at NOW; the pairs it asked go to $E2E_TMP/asked, sorted.
review() {
  local day=$1 now=$2 asked=()
  start_program LEXIVANTA_TEST_NOW="$now" -- review
  wait_for_text "<2>  escribir las respuestas?"
  send_keys 1
  wait_for_text "<2> traducir de englés a español?"
  send_keys 2
  while :; do
    answer_question "$day" "$now" >"$E2E_TMP/question"
    asked+=("$(cat "$E2E_TMP/question")")
    wait_for_text "Empuje <Enter> para"
    screen_text | grep -qF "Ha hecho todos de combinaciónes disponibles." && break
    [ "${#asked[@]}" -le "${#PAIRS[@]}" ] || fail "the review asks more than the list holds"
    send_keys Enter
  done
  send_keys Enter
  leave_from_test_menu
  close_session
  printf '%s\n' "${asked[@]}" | sort >"$E2E_TMP/asked"
}

# Days the learner does nothing (due pairs pile up), and days of cramming:
# the whole list three times in one evening.
AWAY=" 5 6 7 15 16 17 18 19 20 "
CRAM=" 0 12 "

case_a_month_of_reviews_agrees_with_the_rule() {
  put_list
  : >"$ANSWERS"
  local first day now due said asked questions reviews=0
  first=$(date -d '2026-03-16 09:30' +%s)  # summer time begins on the 29th
  for day in $(seq 0 29); do
    now=$(date -d "@$((first + day * 86400))" +%s)
    # The same local hour every day, whatever the clock change did.
    now=$(date -d "$(date -d "@$now" +%F) 09:30" +%s)
    due=$(model_due "$now")
    questions=$(commands_at "$now" progress --format=tsv | awk -F'\t' '$1 == "total" { print $6 }')
    [ "$questions" = "$(printf '%s' "$due" | grep -c .)" ] ||
      fail "day $day: progress says $questions due, the model: $(echo "$due" | tr '\n' ' ')"
    if [[ $AWAY == *" $day "* ]]; then continue; fi
    if [[ $CRAM == *" $day "* ]]; then
      for hour in 18 19 20; do
        full_test "$day" "$(date -d "$(date -d "@$now" +%F) $hour:00" +%s)"
      done
      continue
    fi
    if [ -z "$due" ]; then
      said=$(commands_at "$now" review) || fail "day $day: review failed: $said"
      [[ $said == "Nothing is due; the next pair is due "* ]] ||
        fail "day $day: the model has nothing due, review said: $said"
      continue
    fi
    review "$day" "$now"
    asked=$(cat "$E2E_TMP/asked")
    [ "$asked" = "$due" ] ||
      fail "day $day: the review asked $(echo "$asked" | tr '\n' ' ')but the model has" \
        "$(echo "$due" | tr '\n' ' ')due"
    reviews=$((reviews + 1))
  done
  [ "$reviews" -ge 8 ] || fail "only $reviews reviews in the month"
  echo "a month: $reviews reviews, $(wc -l <"$ANSWERS") answers"
  # Every answer this script gave is in the history, once.
  [ "$(($(wc -l <"$HISTORY_FILE") - 1))" = "$(wc -l <"$ANSWERS")" ] ||
    fail "the history holds $(wc -l <"$HISTORY_FILE") lines for $(wc -l <"$ANSWERS") answers"
}

# The forecast's numbers stand right under their headers, in English and in
# Spanish (whose headers and day names are of other widths).
case_forecast_lines_up_in_every_language() {
  local locales=$E2E_TMP/locales
  mkdir -p "$locales"
  localedef -i es_ES -f UTF-8 "$locales/es_ES.UTF-8" >/dev/null 2>&1 ||
    fail "localedef cannot make es_ES.UTF-8 (package locales missing?)"
  put_list
  local now
  now=$(date -d '2026-03-27 10:00' +%s)
  printf 'time\tdirection\tresult\tenglish\tspanish\tlist\tfolder\n' >"$HISTORY_FILE"
  printf '%s\ten-es\twrong\tdog\tperro\tesl1.DAT\t/l\n' 2026-03-26T09:00:00Z >>"$HISTORY_FILE"
  printf '%s\tes-en\tright\tcat\tgato\tesl1.DAT\t/l\n' 2026-03-26T09:00:00Z >>"$HISTORY_FILE"
  local locale out
  for locale in C.UTF-8 es_ES.UTF-8; do
    out=$(cd "$WORK_DIR" && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$locales" \
      LANG="$locale" LEXIVANTA_TEST_NOW="$now" LEXIVANTA_HISTORY="$HISTORY_FILE" \
      "$COMMANDS" progress --forecast) || fail "$locale: progress --forecast failed"
    printf '%s\n' "$out" | python3 -c '
import sys
lines = sys.stdin.read().split("\n")
header, rows = lines[1], lines[2:10]
def ends(line):  # where each blank-separated word of the line ends
    return [i + 1 for i, c in enumerate(line) if c != " " and (i + 1 == len(line) or line[i + 1] == " ")]
want = ends(header)[-2:]
for row in rows:
    if ends(row)[-2:] != want:
        sys.exit("not under the headers:\n" + "\n".join(lines))
' || fail "$locale: $(printf '%s' "$out")"
  done
  [[ $out == *"mañana 2026-03-28"* ]] || fail "not in Spanish: $out"
}

run_case case_a_month_of_reviews_agrees_with_the_rule
run_case case_forecast_lines_up_in_every_language
finish
