# The real terminal: colours on 16-colour, 8-colour and monochrome
# terminals, terminals smaller than 80 x 25, resizing, terminal types that
# are refused, and keys in the forms terminals send them.
source "$(dirname "$0")/lib.sh"

# The title screen: "Lexivanta" at row 6, column 36 (15 on 1 on a colour
# display, 0 on 1 on a monochrome one); the frame's shadow at row 4,
# column 71 (15 on 0); the screen itself at row 1, column 1 (15 on 3).
case_colours() {
  local term=$1 title=$2 shadow=$3 restored=()
  shift 3
  # vt100 has no alternate screen: the shell's screen does not come back.
  [ "$term" = vt100 ] && restored=(--no-alternate-screen)
  start_program "TERM=$term" "$@"
  wait_for_text "Empuje <Enter> para empezar."
  [[ $(screen_row 6) == *"                  Lexivanta"* ]] || fail "title not at column 36"
  expect_cell_style 6 36 "$title"
  expect_cell_style 4 71 "$shadow"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored "${restored[@]}"
}

# A terminal without an alternate screen is left cleared, the cursor at the
# bottom left: the shell's next line comes at the bottom, below no trace of
# the program's last screen.
case_no_alternate_screen() {
  start_program TERM=vt100
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored --no-alternate-screen
  [[ $(screen_text) != *"parar?"* ]] || fail "the last screen was left on the terminal"
  [[ $(screen_row 24) == "lexi-e2e exited 0" ]] || fail "the shell did not go on at the bottom"
}

# Smaller than 80 x 24: a notice, keys are not taken, and the screen comes
# back whole when the terminal is big enough again; Esc on the notice ends
# the program cleanly.
case_small_terminal() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  wait_until_waiting
  local before
  before=$(screen_text)
  resize_terminal 70 20
  wait_for_text "Agrande la pantalla a 80 x 25 (ahora 70 x 20)"
  [[ $(screen_text) != *"<Esc> parar?"* ]] || fail "the menu is still drawn over the notice"
  type_text "2"
  wait_until_waiting
  resize_terminal 79 25
  wait_for_text "Agrande la pantalla a 80 x 25 (ahora 79 x 25)"
  wait_until_waiting
  resize_terminal 80 25
  wait_for_text "<Esc> parar?"
  wait_until_waiting
  wait_for_screen "$before"  # the menu comes back as it was: the "2" was not taken
  resize_terminal 70 20
  wait_for_text "Agrande la pantalla a 80 x 25 (ahora 70 x 20)"
  wait_until_waiting
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

# A terminal that cannot place the cursor is refused like an unknown one:
# one line, exit status 1, the tty as it was.
case_refused_terminal() {
  local term=$1 reason=$2
  start_program "TERM=$term"
  expect_exit 1
  [ "$(program_stderr)" = "lexivanta: cannot use the terminal type \"$term\"$reason" ] ||
    fail "stderr: $(program_stderr)"
  expect_terminal_restored --no-alternate-screen
}

# The 80 x 25 cells at a row and column of a larger screen (characters,
# blanks at the end of a row dropped), as screen_top_left gives them.
screen_region() {
  local line
  screen_text | sed -n "$1,$(($1 + 24))p" | while IFS= read -r line; do
    line=${line:$(($2 - 1)):80}
    printf '%s\n' "${line%"${line##*[! ]}"}"
  done
}
_region_is() { [ "$(screen_region "$1" "$2")" = "$3" ]; }

# A larger terminal shows the screen centred, the margin black, redrawn at
# every resize; back at 80 x 25 it fills the terminal again.
case_larger_terminal() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  wait_until_waiting
  local before
  before=$(screen_top_left)
  resize_terminal 120 40
  wait_until_waiting
  _e2e_poll 10 _region_is 8 21 "$before" || fail "the screen is not centred in 120 x 40"
  local cell row column
  for cell in "1 1" "40 120" "13 20" "13 101" "7 60" "33 60"; do
    read -r row column <<<"$cell"
    [[ $(cell_style "$row" "$column") == *"bg=16 "* ]] ||
      fail "margin cell $cell is $(cell_style "$row" "$column")"
  done
  expect_cell_style 13 56 "fg=231 bg=19 bold=0 reverse=0"  # the title, moved with the screen
  resize_terminal 100 30
  wait_until_waiting
  _e2e_poll 10 _region_is 3 11 "$before" || fail "the screen is not centred in 100 x 30"
  resize_terminal 80 25
  wait_until_waiting
  wait_for_top_left "$before"
  send_keys Enter
  wait_for_text "<Esc> parar?"
  send_keys Escape
  expect_exit 0
}

# Typed keys through the terminal: digits echo at the cursor, Backspace
# takes them back, F1 arrives as the function key; the cursor is hidden at
# the main menu and follows the typing at the prompt.
case_keys_and_cursor() {
  use_sample_lists
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<Esc> parar?"
  wait_until_waiting
  [[ $(cursor_state) == *hidden ]] || fail "cursor shown at the main menu: $(cursor_state)"
  type_text 2
  wait_for_text "<1> hacer una lista de palabras nuevas?"
  type_text 1
  wait_for_text "Que numero quiere llamar este fichero?"
  wait_until_waiting
  local prompt
  prompt=$(cursor_state)
  [[ $prompt == *shown ]] || fail "no cursor at the prompt: $prompt"
  local row=${prompt%% *}
  type_text 7
  wait_for_text "fichero? 7"
  wait_until_waiting
  local line after_seven
  line=$(screen_row "$row")
  line=${line%%"fichero? 7"*}
  after_seven=$((${#line} + 11))  # "fichero? 7" starts right after the text before it
  [ "$(cursor_state)" = "$row $after_seven shown" ] ||
    fail "cursor at $(cursor_state) after the 7, expected $row $after_seven"
  send_keys BSpace
  wait_for_no_text "fichero? 7"
  wait_until_waiting
  [ "$(cursor_state)" = "$prompt" ] || fail "cursor at $(cursor_state) after Backspace, expected $prompt"
  send_keys F1
  wait_for_text "esl1    .DAT"
  wait_for_text "Empuje <Esc> para continuar."
}

# A byte that begins a UTF-8 character the rest of which never comes (or
# that begins none) is dropped once the program has read it: it must not
# leave the program reading on, deaf to a stop signal.
case_incomplete_character() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  wait_until_waiting
  local before
  before=$(bytes_read)
  send_keys -H "$1"
  wait_for_bytes_read $((before + 1))
  signal_program TERM
  wait_for_exit 1
  [ "$EXIT_STATUS" = 143 ] || fail "exit status $EXIT_STATUS after SIGTERM, expected 143"
  expect_terminal_restored
}

# From the title screen to the new-list prompt of the file menu.
open_new_list_prompt() {
  open_file_menu "$@"
  send_keys 1
  wait_for_text "Que numero quiere llamar este fichero?"
  wait_until_waiting
}

# vt100's description lists no F5: the sequence tmux sends for it
# (ESC [ 1 5 ~) still arrives as F5 and types u acute in the Spanish field,
# with the English text kept.
case_unlisted_function_key() {
  open_new_list_prompt TERM=vt100
  type_text 12
  send_keys Enter
  wait_for_text "El fichero llamará  esl12.DAT"
  send_keys Enter
  wait_for_text "Escriba la palabra o expresión inglésa:"
  type_text menu
  send_keys Enter
  wait_for_text "<F1>=á"
  type_text men
  send_keys F5
  send_keys Enter
  wait_for_text "O.K. para guardar?"
  wait_for_text "menú"
  send_keys Enter
  wait_for_no_text "O.K. para guardar?"
  wait_for_text "Escriba la palabra o expresión inglésa:"
  send_keys Escape
  wait_for_text "<5> mirar una lista de palabras?"
  local bytes
  bytes=$(od -An -tx1 -v "$WORK_DIR/esl12.DAT" | tr -d ' \n')
  [ "$bytes" = "$(printf 'menu,men\xa3,' | od -An -tx1 -v | tr -d ' \n')" ] ||
    fail "esl12.DAT holds $bytes"
}

# The numeric keypad types its digits at a list-number prompt (tmux sends
# what a terminal in the keypad's numeric mode sends, which the program
# keeps it in), and its Enter confirms.
case_keypad_digits() {
  open_new_list_prompt
  [[ $(_e2e_pane_flags) == *"keypad=0"* ]] || fail "the keypad is in its application mode"
  send_keys KP9
  wait_for_text "fichero? 9"
  send_keys KP1 KPEnter
  wait_for_text "El fichero llamará  esl91.DAT"
}

# Esc typed at once with the keys after it, in the Spanish field of the entry
# screen: Esc starts the entry screen again, the keys after it are typed in
# its English field, even where Esc and the next byte begin a control
# sequence (ESC O, ESC [).
case_esc_then_text() {
  local typed=$1
  shift
  open_new_list_prompt
  type_text 12
  send_keys Enter
  wait_for_text "El fichero llamará  esl12.DAT"
  send_keys Enter
  wait_for_text "Escriba la palabra o expresión inglésa:"
  type_text menu
  send_keys Enter
  wait_for_text "<F1>=á"
  send_keys -H "$@"
  wait_for_no_text "<F1>=á"
  wait_for_text "$typed"
  wait_until_waiting
  [[ $(screen_text) != *"menu"* ]] || fail "the English text was kept"
  local field
  field=$(screen_row 8)
  field=${field:39}
  [ "${field%% *}" = "$typed" ] || fail "the English field holds \"${field%% *}\", not \"$typed\""
}

# PuTTY's F1 (ESC [ 1 1 ~) at a list-number prompt shows the list directory.
case_putty_f1() {
  use_sample_lists
  open_new_list_prompt
  send_keys -H 1b 5b 31 31 7e
  wait_for_text "esl1    .DAT"
  wait_for_text "Empuje <Esc> para continuar."
}

# Keys the program had no entry for (given as tmux key names, or as the
# bytes of a VT220 F13) leave a list-number prompt for the file menu, as
# every extended key but F1 does.
case_extended_key_leaves_prompt() {
  open_new_list_prompt
  send_keys "$@"
  wait_for_no_text "Que numero quiere llamar este fichero?"
  wait_for_text "<1> hacer una lista de palabras nuevas?"
  wait_until_waiting
  [[ $(screen_text) != *"Que numero quiere llamar"* ]] || fail "the prompt came back"
}

# Types an answer for the question on the screen (row 8, from column 23 to
# the box's edge).
answer_question() {
  local row question
  row=$(screen_row 8)
  row=${row:22}
  question=${row%%║*}
  question=${question%"${question##*[! ]}"}
  case $question in
    dog) type_text perro ;;
    cat) type_text gato ;;
    house) type_text casa ;;
    boy) type_text ni; send_keys F7; type_text o ;;
    perro) type_text dog ;;
    gato) type_text cat ;;
    casa) type_text house ;;
    niño) type_text boy ;;
    *) fail "unknown question \"$question\"" ;;
  esac
  send_keys Enter
}

# An 80 x 24 window runs a whole test: grid rows 1-24 are shown (row 25 is
# blank), the four pairs are asked both ways and answered, the results
# show no errors.
case_24_rows() {
  printf 'dog,perro,cat,gato,house,casa,boy,ni\xa4o,' >"$WORK_DIR/esl3.DAT"
  start_program
  resize_terminal 80 24
  wait_for_text "Empuje <Enter> para empezar."
  [[ $(screen_row 6) == *"                  Lexivanta"* ]] || fail "title not at row 6"
  send_keys Enter
  begin_test 3 3 2 2
  local answered
  for answered in 1 2 3 4 5 6 7 8; do
    wait_for_text "Escriba su respuesta:"
    answer_question
    wait_for_text "correcto"
    wait_for_text "Empuje <Enter> para"
    send_keys Enter
    [ "$answered" = 8 ] || wait_for_no_text "correcto"
  done
  wait_for_text "<3> examinar vocabulario perdido?"
  send_keys 2
  wait_for_text "<1> ver su resultados?"
  send_keys 1
  wait_for_text "Tiene hecho ningúnos errores."
  wait_for_text "Empuje <Enter> para regresar al menú."
  send_keys Enter
  wait_for_text "<2> imprimir su resultados?"
  send_keys Escape
  leave_from_test_menu
  expect_terminal_restored
}

# On 24 rows the list directory of a folder long enough to scroll the
# screen is seen with its last names and its prompt (on row 24; row 25 is
# left blank when it waits).
case_24_rows_directory() {
  local n
  for n in $(seq 100 219); do printf 'a,b,' >"$WORK_DIR/esl$n.DAT"; done
  open_new_list_prompt
  resize_terminal 80 24
  wait_until_waiting
  send_keys F1
  wait_for_text "esl217  .DAT      esl218  .DAT      esl219  .DAT"
  wait_for_text "Empuje <Esc> para continuar."
  expect_row 24 "                         Empuje <Esc> para continuar."
  send_keys Escape
  wait_for_text "Que numero quiere llamar este fichero?"
  wait_for_no_text "Empuje <Esc> para continuar."
  expect_row 11 "         ║        Que numero quiere llamar este fichero?"
}

_syscalls_written() { sed -n 's/^syscw: //p' "/proc/$(program_pid)/io"; }
_bytes_written() { sed -n 's/^wchar: //p' "/proc/$(program_pid)/io"; }

# 1,000 keys pasted at once into the English field (25 letters and 25
# Backspaces, twenty times, then five letters) are drawn as one frame or a
# few, not one per key; a single key is still echoed at once.
case_paste_burst() {
  open_new_list_prompt
  type_text 12
  send_keys Enter
  wait_for_text "El fichero llamará  esl12.DAT"
  send_keys Enter
  wait_for_text "Escriba la palabra o expresión inglésa:"
  wait_until_waiting
  local calls bytes read_before burst=() typed
  for _ in $(seq 20); do
    for typed in 61 7f; do
      for _ in $(seq 25); do burst+=("$typed"); done
    done
  done
  burst+=(61 62 63 64 65)
  calls=$(_syscalls_written)
  bytes=$(_bytes_written)
  read_before=$(bytes_read)
  send_keys -H "${burst[@]}"
  wait_for_bytes_read $((read_before + ${#burst[@]}))
  wait_for_text "   abcde   "
  wait_until_waiting
  local frame_calls=$(($(_syscalls_written) - calls)) frame_bytes=$(($(_bytes_written) - bytes))
  [ "$frame_calls" -le 50 ] || fail "$frame_calls writes for ${#burst[@]} pasted keys"
  [ "$frame_bytes" -le 3000 ] || fail "$frame_bytes bytes written for ${#burst[@]} pasted keys"
  type_text f
  wait_for_text "   abcdef   "
}

# A typed digit's echo at a list-number prompt is one write of the digit
# alone (the colours and the cursor are already where it goes); the answer
# to a key that changes the whole screen is one write too.
case_output_cost() {
  open_new_list_prompt
  local calls bytes
  calls=$(_syscalls_written)
  bytes=$(_bytes_written)
  type_text 7
  wait_for_text "fichero? 7"
  wait_until_waiting
  [ $(($(_syscalls_written) - calls)) = 1 ] ||
    fail "$(($(_syscalls_written) - calls)) writes for the echo of one digit"
  [ $(($(_bytes_written) - bytes)) -le 11 ] ||
    fail "$(($(_bytes_written) - bytes)) bytes for the echo of one digit"
  calls=$(_syscalls_written)
  send_keys Escape
  wait_for_text "<1> hacer una lista de palabras nuevas?"
  wait_until_waiting
  [ $(($(_syscalls_written) - calls)) = 1 ] ||
    fail "$(($(_syscalls_written) - calls)) writes for the file menu's frame"
}

# (Without colours the shadow is blanks on the terminal's own background,
# which the clear leaves there: they are not written again, bright or not.)
while read -r term title shadow; do
  run_case case_colours "$term" "${title//_/ }" "${shadow//_/ }"
done <<'TABLE'
tmux-256color fg=231_bg=19_bold=0_reverse=0 fg=231_bg=16_bold=0_reverse=0
xterm fg=7_bg=4_bold=1_reverse=0 fg=7_bg=0_bold=1_reverse=0
vt100 fg=default_bg=default_bold=0_reverse=1 fg=default_bg=default_bold=0_reverse=0
TABLE
# The terminal's own palette when asked for.
run_case case_colours tmux-256color "fg=15 bg=4 bold=0 reverse=0" "fg=15 bg=0 bold=0 reverse=0" \
  LEXIVANTA_COLOURS=terminal
run_case case_no_alternate_screen
run_case case_keys_and_cursor
run_case case_small_terminal
run_case case_larger_terminal
for byte in c3 e2 f0 ff; do
  run_case case_incomplete_character "$byte"
done
run_case case_refused_terminal dumb ": it cannot place the cursor"
run_case case_refused_terminal no-such-terminal ""
run_case case_unlisted_function_key
run_case case_putty_f1
run_case case_keypad_digits
run_case case_esc_then_text Oso 1b 4f 73 6f
run_case case_esc_then_text a 1b 5b 61
run_case case_extended_key_leaves_prompt BTab
run_case case_extended_key_leaves_prompt S-F1
run_case case_extended_key_leaves_prompt S-F12
run_case case_extended_key_leaves_prompt C-Up
run_case case_extended_key_leaves_prompt S-Left
run_case case_extended_key_leaves_prompt -H 1b 5b 32 35 7e
run_case case_paste_burst
run_case case_output_cost
run_case case_24_rows
run_case case_24_rows_directory
finish
