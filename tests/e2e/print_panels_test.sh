# The print panel while the print server is stopped, end to end: the real
# program in tmux prints through a private CUPS server (tests/e2e/
# private_cups.sh) that is stopped (SIGSTOP) just before Enter on the print
# prompt. The panel "Ahora imprimiendo" must be on the screen while the
# program waits for the server, until the wait's bound runs out and the
# printer panel follows; with the server going on within the bound, the
# printout arrives whole. The time from Enter to the panel is measured and
# printed, not asserted. Also: the destination chosen through LPDEST or the
# user's lpoptions, and SIGTERM while the program waits for the server.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/printing.sh"

PANEL="Ahora imprimiendo  esl12.DAT"
PRINTER_PANEL="Asegure que su impresora sea conectado correctamente,"

# From the title screen to the print prompt with 12 typed, the destination
# checked: the prompt is drawn only after the check.
to_print_prompt_with_12() {
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 2
  wait_for_text "<4> imprimir una list de palabras?"
  send_keys 4
  wait_for_text "Que fichero quiere imprimir?"
  type_text 12
  wait_for_text "Que fichero quiere imprimir?     12"
}

# Enter, then the time until the print panel is on the screen (printed).
# ENTER_SENT_MS keeps when Enter was sent.
enter_and_time_the_panel() {
  local sent shown
  sent=$(_e2e_now_ms)
  ENTER_SENT_MS=$sent
  send_keys Enter
  wait_for_text "$PANEL"
  shown=$(_e2e_now_ms)
  echo "measured: the print panel was on the screen $((shown - sent)) ms after Enter"
}

# The print prompt with 12 typed, the server stopped, then Enter: the print
# panel is on the screen.
print_with_the_server_stopped() {
  start_private_cups
  put_list
  start_printing_program
  to_print_prompt_with_12
  bash "$CUPS_SCRIPT" pause "$CUPS_DIR"
  enter_and_time_the_panel
}

case_panel_stays_until_the_bound_runs_out() {
  print_with_the_server_stopped
  # Until the printer panel comes, every screen seen is the print panel (a
  # screen caught while the terminal draws the next one is looked at again).
  local deadline=$(($(_e2e_now_ms) + 20000)) screen
  while :; do
    screen=$(screen_text)
    grep -qF "$PRINTER_PANEL" <<<"$screen" && break
    if ! grep -qF "$PANEL" <<<"$screen"; then
      sleep 0.2
      screen_text | grep -qF "$PRINTER_PANEL" && break
      fail "the print panel went before the printer panel came"
    fi
    [ "$(_e2e_now_ms)" -lt "$deadline" ] || fail "the printer panel never came"
    sleep 0.02
  done
  echo "measured: the printer panel came $(($(_e2e_now_ms) - ENTER_SENT_MS)) ms after Enter"
  bash "$CUPS_SCRIPT" resume "$CUPS_DIR"
  send_keys Escape
  wait_for_text "<4> imprimir una list de palabras?"
  send_keys Escape
  wait_for_text "<3> escojer una impresora?"
  send_keys Escape
  expect_exit 0
}

case_resumed_within_the_bound_prints_whole() {
  print_with_the_server_stopped
  bash "$CUPS_SCRIPT" resume "$CUPS_DIR"
  wait_for_text "<4> imprimir una list de palabras?"
  screen_text | grep -qF "$PRINTER_PANEL" && fail "the printer panel came"
  expected_printout '\x1b6\r\n' 'el ni\244o' '\r\n\r\n\r\n\r\n\r\n\r\n' >"$E2E_TMP/expected.bin"
  wait_for_printed "$E2E_TMP/expected.bin"
}

case_sigterm_while_the_server_is_waited_for() {
  print_with_the_server_stopped
  signal_program TERM
  expect_exit 143
  expect_terminal_restored
  bash "$CUPS_SCRIPT" resume "$CUPS_DIR"
}

# The destination is checked as the print prompt starts, on its cleared
# screen: while the stopped server is waited for, the file menu stays on the
# screen (never a blank one) until the printer panel comes.
case_no_blank_screen_while_the_destination_is_checked() {
  start_private_cups
  put_list
  start_printing_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<2> manejar ficheros?"
  send_keys 2
  wait_for_text "<4> imprimir una list de palabras?"
  bash "$CUPS_SCRIPT" pause "$CUPS_DIR"
  send_keys 4
  local deadline=$(($(_e2e_now_ms) + 20000)) screen seen=0
  while :; do
    screen=$(screen_text)
    grep -qF "$PRINTER_PANEL" <<<"$screen" && break
    if ! grep -qF "<4> imprimir una list de palabras?" <<<"$screen"; then
      sleep 0.2
      screen_text | grep -qF "$PRINTER_PANEL" && break
      fail "the file menu went before the printer panel came: $(screen_text | tr -s ' \n' ' ')"
    fi
    seen=$((seen + 1))
    [ "$(_e2e_now_ms)" -lt "$deadline" ] || fail "the printer panel never came"
    sleep 0.05
  done
  [ "$seen" -gt 10 ] || fail "the check was not waited for ($seen looks)"
  bash "$CUPS_SCRIPT" resume "$CUPS_DIR"
  send_keys Escape
  wait_for_text "<4> imprimir una list de palabras?"
}

# The destination named for this program alone ($1: how) gets the job, as
# text, since it has a driver; the default raw queue gets nothing.
case_destination_chosen_by() {
  start_private_cups
  CUPS_SERVER=$CUPS_DIR/cups.sock lpstat -p lexipdf >/dev/null 2>&1 || {
    echo "SKIP: cups-filters is not installed"
    return 0
  }
  put_list
  case $1 in
    lpdest) start_printing_program LPDEST=lexipdf ;;
    printer) start_printing_program PRINTER=lexipdf ;;
    lpoptions)
      mkdir -p "$CUPS_DIR/client/.cups"
      echo "Default lexipdf" >"$CUPS_DIR/client/.cups/lpoptions"
      start_printing_program
      ;;
  esac
  to_print_prompt_with_12
  send_keys Enter
  wait_for_text "<4> imprimir una list de palabras?"
  local tries=500
  until [ "$(bash "$CUPS_SCRIPT" formats "$CUPS_DIR" lexipdf)" = "1 text/plain" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no text job on lexipdf: $(bash "$CUPS_SCRIPT" formats "$CUPS_DIR" lexipdf)"
    sleep 0.02
  done
  [ "$(bash "$CUPS_SCRIPT" jobs "$CUPS_DIR")" = 0 ] || fail "a job reached the default queue"
}

if ! command -v cupsd >/dev/null 2>&1; then
  echo "SKIP: cupsd is not installed"
  exit 0
fi

run_case case_panel_stays_until_the_bound_runs_out
run_case case_resumed_within_the_bound_prints_whole
run_case case_sigterm_while_the_server_is_waited_for
run_case case_no_blank_screen_while_the_destination_is_checked
run_case case_destination_chosen_by lpdest
run_case case_destination_chosen_by printer
run_case case_destination_chosen_by lpoptions
finish
