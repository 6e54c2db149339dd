# The real terminal: colours on 16-colour, 8-colour and monochrome
# terminals, a terminal smaller than 80 x 25, and resizing.
source "$(dirname "$0")/lib.sh"

# The title screen: "Lexivanta" at row 6, column 36 (15 on 1 on a colour
# display, 0 on 1 on a monochrome one); the frame's shadow at row 4,
# column 71 (15 on 0); the screen itself at row 1, column 1 (15 on 3).
case_colours() {
  local term=$1 title=$2 shadow=$3 restored=()
  # vt100 has no alternate screen: the program's last screen stays.
  [ "$term" = vt100 ] && restored=(--no-alternate-screen)
  start_program "TERM=$term"
  wait_for_text "Empuje <Enter> para empezar."
  [[ $(screen_row 6) == *"                  Lexivanta"* ]] || fail "title not at column 36"
  expect_cell_style 6 36 "$title"
  expect_cell_style 4 71 "$shadow"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored "${restored[@]}"
}

# Smaller than 80 x 25: a notice, keys are not taken, and the screen comes
# back whole when the terminal is big enough again.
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
  send_keys Escape
  wait_until_waiting
  resize_terminal 80 24
  wait_for_text "Agrande la pantalla a 80 x 25 (ahora 80 x 24)"
  wait_until_waiting
  resize_terminal 80 25
  wait_for_text "<Esc> parar?"
  wait_until_waiting
  wait_for_screen "$before"  # the menu comes back as it was
  # Neither the "2" nor the Esc typed at the notice was taken: Esc now ends
  # the program from the main menu.
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

# A larger terminal keeps the screen at the top left, redrawn at once.
case_larger_terminal() {
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  wait_until_waiting
  local before
  before=$(screen_text)
  resize_terminal 100 30
  wait_until_waiting
  wait_for_text "Empuje <Enter> para empezar."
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
  [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after SIGTERM, expected 0"
  expect_terminal_restored
}

while read -r term title shadow; do
  run_case case_colours "$term" "${title//_/ }" "${shadow//_/ }"
done <<'TABLE'
tmux-256color fg=15_bg=4_bold=0_reverse=0 fg=15_bg=0_bold=0_reverse=0
xterm fg=7_bg=4_bold=1_reverse=0 fg=7_bg=0_bold=1_reverse=0
vt100 fg=default_bg=default_bold=0_reverse=1 fg=default_bg=default_bold=1_reverse=0
TABLE
run_case case_keys_and_cursor
run_case case_small_terminal
run_case case_larger_terminal
for byte in c3 e2 f0 ff; do
  run_case case_incomplete_character "$byte"
done
finish
