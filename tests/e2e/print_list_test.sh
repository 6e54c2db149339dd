# Printing a list end to end: the real program in tmux prints through a
# private CUPS server (tests/e2e/private_cups.sh) whose queue keeps the bytes
# of every job; they must be exactly the printout's.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/printing.sh"

to_main_menu() {
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  wait_for_text "<3> escojer una impresora?"
}

# From the main menu: file menu choice 4 and list 12, until the prompt is gone.
ask_to_print_list_12() {
  send_keys 2
  wait_for_text "<4> imprimir una list de palabras?"
  send_keys 4
  wait_for_text "Que fichero quiere imprimir?"
  type_text 12
  send_keys Enter
  wait_for_no_text "Que fichero quiere imprimir?"
}

print_list_12() {
  ask_to_print_list_12
  wait_for_text "<4> imprimir una list de palabras?"
}

# The print service writes nothing of its own on the terminal's streams.
expect_quiet_stderr() {
  [ -z "$(program_stderr)" ] || fail "the program wrote on standard error"
}

# Chooses a printer in the printer menu ($1 the key), then prints list 12.
case_print_after_choosing() {
  local key=$1 code=$2 setup=$3 child=$4 ending=$5
  start_private_cups
  put_list
  start_printing_program
  to_main_menu
  send_keys 3
  wait_for_text "<4> otro modelo de impresora."
  send_keys "$key"
  wait_for_no_text "<4> otro modelo de impresora."
  wait_for_text "<3> escojer una impresora?"
  [ "$(od -An -c "$WORK_DIR/PRINTER.DTA" | tr -s ' ')" = " $code \r \n" ] ||
    fail "PRINTER.DTA holds $(od -An -c "$WORK_DIR/PRINTER.DTA")"
  print_list_12
  expected_printout "$setup" "$child" "$ending" >"$E2E_TMP/expected.bin"
  wait_for_printed "$E2E_TMP/expected.bin"
  send_keys Escape
  wait_for_text "<Esc> parar?"
  send_keys Escape
  expect_exit 0
  expect_quiet_stderr
}

case_print_default_type() {
  start_private_cups
  put_list
  start_printing_program
  to_main_menu
  print_list_12
  expected_printout '\x1b6\r\n' 'el ni\244o' '\r\n\r\n\r\n\r\n\r\n\r\n' >"$E2E_TMP/expected.bin"
  wait_for_printed "$E2E_TMP/expected.bin"
  expect_quiet_stderr
}

# From the main menu: file menu choice 4 shows the printer panel before the
# prompt is drawn, and Esc there leads back to the file menu.
expect_printer_panel_at_prompt() {
  send_keys 2
  wait_for_text "<4> imprimir una list de palabras?"
  send_keys 4
  wait_for_text "Asegure que su impresora sea conectado correctamente,"
  screen_text | grep -qF "Que fichero quiere imprimir?" && fail "the prompt was drawn"
  send_keys Escape
  wait_for_text "<4> imprimir una list de palabras?"
}

# A printer that cannot print: the panel, and nothing reaches the queue.
case_printer_not_ready() {
  start_private_cups
  CUPS_SERVER=$CUPS_DIR/cups.sock "$1" lexivanta || fail "$1 failed"
  put_list
  start_printing_program
  to_main_menu
  expect_printer_panel_at_prompt
  [ "$(bash "$CUPS_SCRIPT" jobs "$CUPS_DIR")" = 0 ] || fail "a job reached the queue"
  [ ! -e "$CUPS_DIR/printed.bin" ] || fail "something was printed"
  expect_quiet_stderr
}

# A queue that takes jobs only with a password: the program never asks for
# one on the terminal; the job is refused when it is submitted at the end of
# the printout, and the printer panel leads back to the file menu.
case_password_required() {
  start_private_cups
  CUPS_SERVER=$CUPS_DIR/cups.sock lpadmin -p lexivanta -o printer-op-policy=password ||
    fail "could not make the queue ask for a password"
  put_list
  start_printing_program
  to_main_menu
  ask_to_print_list_12
  wait_for_text "Asegure que su impresora sea conectado correctamente,"
  screen_text | grep -qi "password" && fail "the terminal was asked for a password"
  send_keys Escape
  wait_for_text "<4> imprimir una list de palabras?"
  [ "$(bash "$CUPS_SCRIPT" jobs "$CUPS_DIR")" = 0 ] || fail "a job reached the queue"
  [ ! -e "$CUPS_DIR/printed.bin" ] || fail "something was printed"
  expect_quiet_stderr
}

case_no_server() {
  CUPS_DIR=$E2E_TMP/nothing
  mkdir -p "$CUPS_DIR/client"
  put_list
  start_printing_program
  to_main_menu
  expect_printer_panel_at_prompt
  expect_quiet_stderr
}

if ! command -v cupsd >/dev/null 2>&1; then
  echo "SKIP: cupsd is not installed"
  exit 0
fi

run_case case_print_default_type
run_case case_print_after_choosing 4 3 '\x1b6\r\n' 'el nino' '\r\n\r\n\r\n\r\n\r\n\r\n'
run_case case_print_after_choosing 3 4 '\x1b(10U\r\n' 'el ni\244o' '\f\r\n'
run_case case_print_after_choosing 1 1 '\x1b6\r\n' 'el ni\244o' '\r\n\r\n\r\n\r\n\r\n\r\n'
run_case case_printer_not_ready cupsdisable
run_case case_printer_not_ready cupsreject
run_case case_password_required
run_case case_no_server
finish
