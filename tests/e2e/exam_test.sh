# A whole test in the real terminal over two lists, in each question type:
# the questions and choices are read off the screen and answered right or
# wrong on purpose; then the results page and, for typed answers, a review.
source "$(dirname "$0")/lib.sh"

# Lists 3 and 4, five pairs (CP437 on disk: á is 0xA0, ñ is 0xA4).
put_lists() {
  printf 'dog,perro,cat,gato,house,casa,' >"$WORK_DIR/esl3.DAT"
  printf 'tree,\xa0rbol,boy,ni\xa4o,' >"$WORK_DIR/esl4.DAT"
}

declare -A translation=([dog]=perro [cat]=gato [house]=casa [tree]=árbol [boy]=niño
                        [perro]=dog [gato]=cat [casa]=house [árbol]=tree [niño]=boy)
# How each answer is typed: literal text and F-key names.
declare -A typed_keys=([dog]=dog [cat]=cat [house]=house [tree]=tree [boy]=boy
                       [perro]=perro [gato]=gato [casa]=casa [árbol]="F1 rbol" [niño]="ni F7 o")

# The remaining-count line for N questions left.
remaining_line() {
  case $1 in
    0) echo "   No hay más palabras o expresiónes." ;;
    1) echo "      Hay 1 más palabra o expresión." ;;
    *) echo "   Hay  $1 más palabras o expresiónes." ;;
  esac
}

# After an answer: the feedback, the count left in this direction and the
# prompt that fits; Enter goes on.
check_feedback() {
  local right=$1 left=$2 prompt=$3 review=$4
  wait_for_text "Empuje <Enter> para"
  if [ "$right" = yes ]; then
    wait_for_text "correcto"
    ! screen_text | grep -qF incorrecto || fail "a right answer was judged wrong"
  else
    wait_for_text "incorrecto"
    wait_for_text "Su respuesta fui:"
  fi
  expect_row 2 "                     $(remaining_line "$left")"
  if [ -n "$review" ]; then
    expect_row 1 "                        Examinando vocabulario perdido."
  fi
  wait_for_text "$prompt"
  send_keys Enter
}

prompt_after() {
  local answered=$1 per_direction=$2 first_done=$3
  if [ "$answered" -eq $((2 * per_direction)) ]; then
    echo "Ha hecho todos de combinaciónes disponibles."
  elif [ "$answered" -eq "$per_direction" ]; then
    echo "$first_done"
  else
    echo "Empuje <Enter> para más vocabulario o <Esc> para el menú."
  fi
}

start_test() {
  local type=$1 direction=$2
  put_lists
  start_program
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  begin_test 3 4 "$type" "$direction"
}

# The results page: the score line and the two missed entries in slot order.
check_results() {
  local first_entry=$1 second_entry=$2
  wait_for_text "<3> examinar vocabulario perdido?"
  send_keys 2
  wait_for_text "<1> ver su resultados?"
  send_keys 1
  wait_for_text "Las palabras abajo fueron perdido:"
  expect_row 2 "     Ha contestado 10 preguntas. Ha conseguido 8 correcto.  Ha ganado  80 %."
  expect_row 7 "   ║ $first_entry"
  expect_row 8 "   ║ $second_entry"
  [[ $(screen_row 9) != *[a-z]* ]] || fail "a third entry: $(screen_row 9)"
  wait_for_text "Empuje <Enter> para regresar al menú."
  send_keys Enter
  wait_for_text "<2> imprimir su resultados?"
  send_keys Escape
  wait_for_text "<3> examinar vocabulario perdido?"
}

leave_program() {
  send_keys Escape
  wait_for_text "<2> manejar ficheros?"
  send_keys Escape
  expect_exit 0
}

case_multiple_choice() {
  start_test 1 2
  local answered=0 question expected digit n wrong right
  while [ "$answered" -lt 10 ]; do
    wait_for_text "¿Qué respuesta escoge?"
    question=$(question_text)
    expected=${translation[$question]}
    [ -n "$expected" ] || fail "unknown question \"$question\""
    # Missed on purpose: house (English to Spanish) and gato (the other way).
    wrong=no
    [ "$question" = house ] || [ "$question" = gato ] && wrong=yes
    digit=
    for n in 1 2 3 4; do
      if [ "$(choice_text "$n")" = "$expected" ]; then
        [ "$wrong" = no ] && digit=$n
      elif [ "$wrong" = yes ] && [ -z "$digit" ]; then
        digit=$n
      fi
    done
    [ -n "$digit" ] || fail "the right answer \"$expected\" is not among the choices"
    send_keys "$digit"
    answered=$((answered + 1))
    right=yes
    [ "$wrong" = yes ] && right=no
    check_feedback "$right" $(((10 - answered) % 5)) \
      "$(prompt_after "$answered" 5 "Ha acabado todas las englés a español traducciónes.")"
  done
  check_results "gato.............................cat" "house............................casa"
  leave_program
}

# Types one answer given as literal text and F-key names.
type_answer() {
  local part
  for part in $1; do
    case $part in
      F[1-8]) send_keys "$part" ;;
      *) type_text "$part" ;;
    esac
  done
  send_keys Enter
}

# Answers typed questions until `count` are done; missed on purpose: the
# questions named in `wrong` ("Boy" for niño, "arbol" without its accent).
answer_typed() {
  local count=$1 first_done=$2 review=$3
  local answered=0 question expected right
  while [ "$answered" -lt "$count" ]; do
    wait_for_text "Escriba su respuesta:"
    question=$(question_text)
    expected=${translation[$question]}
    [ -n "$expected" ] || fail "unknown question \"$question\""
    right=yes
    if [ -z "$review" ] && [ "$question" = niño ]; then
      type_answer "Boy"
      right=no
    elif [ -z "$review" ] && [ "$question" = tree ]; then
      type_answer "arbol"
      right=no
    else
      type_answer "${typed_keys[$expected]}"
    fi
    answered=$((answered + 1))
    local per_direction=$((count / 2)) left
    left=$(((count - answered) % per_direction))
    check_feedback "$right" "$left" "$(prompt_after "$answered" "$per_direction" "$first_done")" "$review"
  done
}

case_typed_answers_and_review() {
  start_test 2 1
  answer_typed 10 "Ha acabado todas las español a englés traducciónes."
  check_results "tree.............................árbol" "niño.............................boy"
  # The review asks the two missed pairs once each, then the results are
  # unchanged.
  send_keys 3
  wait_for_text "<1> traducir de español a englés?"
  send_keys 1
  answer_typed 2 "Ha acabado todas las español a englés traducciónes." review
  check_results "tree.............................árbol" "niño.............................boy"
  leave_program
}

run_case case_multiple_choice
run_case case_typed_answers_and_review
finish
