# Creating a list in the real terminal: typing English and Spanish words with
# the accent keys, viewing the list, and the bytes it leaves on disk (CP437).
source "$(dirname "$0")/lib.sh"

# Types one pair: the English text, then the Spanish one given as a mix of
# literal text and F-key names (arguments F1-F8 are sent as keys).
type_pair() {
  local english=$1 part
  shift
  wait_for_text "Escriba la palabra o expresión inglésa:"
  type_text "$english"
  send_keys Enter
  wait_for_text "<F1>=á"
  for part in "$@"; do
    case $part in
      F[1-8]) send_keys "$part" ;;
      *) type_text "$part" ;;
    esac
  done
  send_keys Enter
  wait_for_text "O.K. para guardar?"
  send_keys Enter
  wait_for_no_text "O.K. para guardar?"
}

case_create_view_and_check_bytes() {
  open_file_menu
  send_keys 1
  wait_for_text "Que numero quiere llamar este fichero?"
  type_text 12
  send_keys Enter
  wait_for_text "El fichero llamará  esl12.DAT"
  send_keys Enter
  wait_for_text "Está creando esl12.DAT"
  type_pair boy ni F7 o
  type_pair why F8 "por qu" F2
  type_pair tree F1 rbol
  type_pair "the pupils" "los alumnos"
  wait_for_text "Escriba la palabra o expresión inglésa:"
  send_keys Escape
  wait_for_text "<5> mirar una lista de palabras?"

  local bytes expected
  bytes=$(od -An -tx1 -v "$WORK_DIR/esl12.DAT" | tr -d ' \n')
  expected=$(printf 'boy,ni\xa4o,why,\xa8por qu\x82,tree,\xa0rbol,the pupils,los alumnos,' |
    od -An -tx1 -v | tr -d ' \n')
  [ "$bytes" = "$expected" ] || fail "esl12.DAT holds $bytes, expected $expected"
  [ ! -e "$WORK_DIR/dummy" ] || fail "the scratch file dummy was left behind"

  send_keys 5
  wait_for_text "Que fichero quiero mirar?"
  type_text 12
  send_keys Enter
  wait_for_text "Está mirando esl12.DAT"
  wait_for_text "niño"
  wait_for_text "¿por qué"
  wait_for_text "árbol"
  wait_for_text "los alumnos"
  send_keys Enter
  wait_for_text "<5> mirar una lista de palabras?"
  send_keys Escape
  wait_for_text "<1> examinarse?"
  send_keys Escape
  expect_exit 0
  expect_terminal_restored
}

case_pair_kept_when_the_terminal_closes() {
  # Without the leak check at exit: after a hang-up it can stall the ending
  # of the sanitizer build for many seconds.
  open_file_menu "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  send_keys 1
  wait_for_text "Que numero quiere llamar este fichero?"
  type_text 3
  send_keys Enter
  wait_for_text "Es eso O.K.?"
  send_keys Enter
  type_pair dog perro
  wait_for_text "Escriba la palabra o expresión inglésa:"
  close_terminal
  wait_for_gone 5
  [ "$(cat "$WORK_DIR/esl3.DAT")" = "dog,perro," ] ||
    fail "esl3.DAT holds \"$(cat "$WORK_DIR/esl3.DAT")\" after the terminal closed"
}

run_case case_create_view_and_check_bytes
run_case case_pair_kept_when_the_terminal_closes
finish
