# The screen in locales that are not UTF-8: boxes from the terminal's
# line-drawing set, accented letters as the locale's character set holds
# them or as plain letters, never question marks; and what such a locale's
# keyboard types.
source "$(dirname "$0")/lib.sh"

# The screen as the terminal shows it, with the cells of its line-drawing
# set (between SO and SI in tmux's escaped capture) turned into the box
# characters they are drawn as; other escapes are dropped.
line_drawn_screen() {
  _e2e_tmux capture-pane -e -p -t "$E2E_SESSION" | LC_ALL=C awk '
    BEGIN {
      split("j k l m n q t u v w x", from, " ")
      split("┘ ┐ ┌ └ ┼ ─ ├ ┤ ┴ ┬ │", to, " ")
      for (i in from) box[from[i]] = to[i]
    }
    {
      out = ""; n = length($0); i = 1
      while (i <= n) {
        ch = substr($0, i, 1)
        if (ch == "\033") {
          j = i + 1
          if (substr($0, j, 1) == "[") {
            j++
            while (j <= n && substr($0, j, 1) !~ /[@-~]/) j++
          }
          i = j + 1
          continue
        }
        if (ch == "\016") { drawing = 1; i++; continue }
        if (ch == "\017") { drawing = 0; i++; continue }
        out = out ((drawing && ch in box) ? box[ch] : ch)
        i++
      }
      sub(/ +$/, "", out)
      print out
    }'
}

repeat() { local s; printf -v s '%*s' "$2" ''; printf '%s' "${s// /$1}"; }

# The bytes the program wrote to the terminal from now on, as hex.
record_output() { _e2e_tmux pipe-pane -o -t "$E2E_SESSION" "cat >>'$E2E_TMP/output'"; }
output_hex() { od -An -tx1 -v "$E2E_TMP/output" 2>/dev/null | tr -d ' \n'; }
hex_of() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
_output_has() { [[ $(output_hex) == *"$(hex_of "$1")"* ]]; }
wait_for_output() { _e2e_poll 10 _output_has "$1" || fail "the terminal was not sent \"$1\" ($(hex_of "$1"))"; }

# A list with accented letters, in CP437 as lists are stored.
put_accented_list() {
  printf 'boy,ni\xa4o,why,\xa8por qu\x82,tree,\xa0rbol,' >"$WORK_DIR/esl7.DAT"
}

open_list_7() {
  wait_for_text "<Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 2
  wait_for_text "<5> mirar una lista de palabras?"
  send_keys 5
  wait_for_text "Que fichero quiero mirar?"
  type_text 7
  send_keys Enter
}

# From the file menu back to the main menu, and Esc there ends the program.
end_from_file_menu() {
  wait_for_text "<5> mirar una lista de palabras?"
  send_keys Escape
  wait_for_text "<1> examinarse?"
  send_keys Escape
  expect_exit 0
}

# An ISO-8859-1 Spanish locale compiled into the scratch folder (LOCPATH),
# since a minimal system has none installed.
make_latin1_locale() {
  mkdir -p "$E2E_TMP/locales"
  localedef -i es_ES -f ISO-8859-1 "$E2E_TMP/locales/es_ES.ISO-8859-1" >/dev/null 2>&1
}

case_c_locale_title_frame() {
  start_program LC_ALL=C
  wait_for_text "<Enter> para empezar."
  wait_until_waiting
  local screen inside
  screen=$(line_drawn_screen)
  inside=$(repeat ─ 59)
  [ "$(sed -n 3p <<<"$screen")" = "         ┌${inside}┐" ] || fail "top of the title frame: $(sed -n 3p <<<"$screen")"
  [ "$(sed -n 6p <<<"$screen")" = "         │                         Lexivanta                         │" ] ||
    fail "side of the title frame: $(sed -n 6p <<<"$screen")"
  [ "$(sed -n 18p <<<"$screen")" = "         ├${inside}┤" ] || fail "join of the title frame: $(sed -n 18p <<<"$screen")"
  [ "$(sed -n 20p <<<"$screen")" = "         └${inside}┘" ] || fail "foot of the title frame: $(sed -n 20p <<<"$screen")"
  [[ $(screen_text) != *"?"* ]] || fail "a question mark on the title screen"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

case_c_locale_plain_letters() {
  put_accented_list
  start_program LC_ALL=C
  open_list_7
  wait_for_text "Esta mirando esl7.DAT"
  wait_for_text "nino"
  wait_for_text "?por que"
  wait_for_text "arbol"
  [[ $(screen_text) != *"ni?o"* ]] || fail "n tilde shown as a question mark"
  send_keys Enter
  end_from_file_menu
}

# ISO-8859-1: the accented letters go to the terminal as that character
# set's bytes, the boxes still in line drawing. A typed ñ (the byte F1)
# arrives as one character: the entry field ignores it, as it ignores every
# character above 127 typed directly, and the keys after it still arrive.
case_latin1_locale() {
  make_latin1_locale || { echo "SKIP: localedef cannot make es_ES.ISO-8859-1"; return 0; }
  put_accented_list
  start_program "LOCPATH=$E2E_TMP/locales" LC_ALL=es_ES.ISO-8859-1
  wait_for_text "<Enter> para empezar."
  wait_until_waiting
  record_output
  open_list_7
  wait_for_output $'Est\xe1 mirando esl7.DAT'
  wait_for_output $'ni\xf1o'
  wait_for_output $'\xbfpor qu\xe9'
  wait_for_output $'\xe1rbol'
  wait_for_output $'\016'
  [[ $(output_hex) != *"$(hex_of 'ni?o')"* ]] || fail "n tilde sent as a question mark"
  send_keys Enter
  wait_for_text "<5> mirar una lista de palabras?"
  # A new list 8 with the pair boy / ni(ñ)o, the ñ typed as the locale's byte.
  send_keys 1
  wait_for_text "Que numero quiere llamar este fichero?"
  type_text 8
  send_keys Enter
  wait_for_text "esl8.DAT"
  send_keys Enter
  wait_for_text "Escriba la palabra o expresi"
  type_text boy
  send_keys Enter
  wait_for_text "<F1>="
  type_text ni
  send_keys -H f1
  type_text o
  send_keys Enter
  wait_for_text "O.K. para guardar?"
  send_keys Enter
  wait_for_no_text "O.K. para guardar?"
  send_keys Escape
  wait_for_text "<5> mirar una lista de palabras?"
  local bytes
  bytes=$(od -An -tx1 -v "$WORK_DIR/esl8.DAT" | tr -d ' \n')
  [ "$bytes" = "$(hex_of 'boy,nio,')" ] || fail "esl8.DAT holds $bytes"
  end_from_file_menu
}

# No locale variable set at all (LANG empty, as a remote login may leave
# it): the terminal is asked whether it decodes UTF-8. A tmux pane always
# does (tmux 3 has no switch to turn that off for a pane), so boxes and
# letters come in UTF-8, as in a UTF-8 locale.
case_no_locale_utf8_terminal() {
  put_accented_list
  start_program LANG=
  wait_for_text "<Enter> para empezar."
  expect_row 3 "         ╔$(repeat ═ 59)╗"
  expect_row 18 "         ╠$(repeat ═ 59)╣"
  open_list_7
  wait_for_text "Está mirando esl7.DAT"
  wait_for_text "niño"
  wait_for_text "¿por qué"
  send_keys Enter
  end_from_file_menu
  expect_terminal_restored
}

# On a terminal that never answers (script(1)'s pseudo-terminal with its
# output going to a file) the program starts, with the locale variables
# given, and Esc ends it; the terminal's bytes are left in $E2E_TMP/silent.hex.
run_on_silent_terminal() {
  local out=$E2E_TMP/silent.out keys=$E2E_TMP/silent.keys
  rm -f "$out" "$keys"
  mkfifo "$keys"
  # Esc once the title screen is out (script writes its output as it comes).
  (for _ in $(seq 400); do grep -qa 'para empezar' "$out" 2>/dev/null && break; sleep 0.05; done
   printf '\033'; sleep 1) >"$keys" &
  local feeder=$!
  (cd "$WORK_DIR" && timeout 20 env -u LANG -u LC_ALL -u LC_CTYPE TERM=xterm-256color "$@" \
    script -qfec "stty cols 80 rows 25 && exec '$LEXI_BIN'" /dev/null <"$keys" >"$out") ||
    fail "the program on a silent terminal ($*) ended with status $?"
  wait "$feeder"
  od -An -tx1 -v "$out" | tr -d ' \n' >"$E2E_TMP/silent.hex"
  [[ $(<"$E2E_TMP/silent.hex") == *"$(hex_of 'para empezar.')"* ]] || fail "no title screen ($*)"
}
silent_terminal_was_sent() { [[ $(<"$E2E_TMP/silent.hex") == *"$(hex_of "$1")"* ]]; }

# With no locale set it is asked, gets no answer and, after the short wait,
# draws for ASCII: boxes from the line-drawing set. A locale the user set
# is obeyed without asking: LANG=C alone draws the same way, a UTF-8 locale
# in UTF-8.
case_no_locale_silent_terminal() {
  run_on_silent_terminal
  silent_terminal_was_sent $'\e[6n' || fail "the terminal was not asked for the cursor's place"
  silent_terminal_was_sent $'\e(0' || fail "no box from the line-drawing set"
  ! silent_terminal_was_sent '═' || fail "UTF-8 sent to a terminal that did not say it takes it"
  run_on_silent_terminal LANG=C
  ! silent_terminal_was_sent $'\e[6n' || fail "LANG=C: the terminal was asked"
  silent_terminal_was_sent $'\e(0' || fail "LANG=C: no box from the line-drawing set"
  run_on_silent_terminal LC_CTYPE=C.UTF-8
  ! silent_terminal_was_sent $'\e[6n' || fail "LC_CTYPE=C.UTF-8: the terminal was asked"
  silent_terminal_was_sent '═' || fail "LC_CTYPE=C.UTF-8: no box in UTF-8"
}

run_case case_c_locale_title_frame
run_case case_no_locale_utf8_terminal
run_case case_no_locale_silent_terminal
run_case case_c_locale_plain_letters
run_case case_latin1_locale
finish
