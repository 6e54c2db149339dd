# A history on a network mount whose server stops answering (an sshfs mount
# whose process is stopped): the test goes on answer after answer, the
# program ends at Esc or by a stop signal with the terminal restored, and
# the answers that did not reach the file are said lost in one line.
source "$(dirname "$0")/lib.sh"

MOUNTS=$LEXI_SOURCE_DIR/tests/files/shared_mounts.sh

put_lists() {
  printf 'dog,perro,cat,gato,house,casa,' >"$WORK_DIR/esl3.DAT"
  printf 'tree,\xa0rbol,boy,ni\xa4o,' >"$WORK_DIR/esl4.DAT"
}

# Mounts the shared folder (skips where FUSE or the tools are missing) and
# sets HISTORY_ON_MOUNT, its history file seen through the sshfs mount, and
# HISTORY_ON_SERVER, the same file on the server's side.
mount_history() {
  MOUNT_DIR=$E2E_TMP/mounts
  mkdir -p "$MOUNT_DIR"
  trap 'bash "$MOUNTS" down "$MOUNT_DIR"; _e2e_cleanup' EXIT
  bash "$MOUNTS" up "$MOUNT_DIR"
  case $? in
    0) ;;
    77) skip "no FUSE mount here" ;;
    *) fail "the shared folder could not be mounted" ;;
  esac
  HISTORY_ON_MOUNT=$MOUNT_DIR/ssh-a/ana.tsv
  HISTORY_ON_SERVER=$MOUNT_DIR/server/ana.tsv
}

history_lines_are() { [ "$(wc -l <"$HISTORY_ON_SERVER" 2>/dev/null)" = "$1" ]; }

stop_server() { bash "$MOUNTS" stop "$MOUNT_DIR" ssh-a || fail "could not stop the sshfs process"; }

# Answers the question on the screen with choice 1 and waits for the
# feedback, which must come though the history waits.
answer_one() {
  wait_for_text "¿Qué respuesta escoge?"
  send_keys 1
  wait_for_text "Empuje <Enter> para"
}

next_question() {
  send_keys Enter
  wait_for_no_text "Empuje <Enter> para"
}

expect_lost_said() {
  local count=$1 said expected
  said=$(program_stderr)
  if [ "$count" = 1 ]; then
    expected="lexivanta: 1 answer was not written to the answer history $HISTORY_ON_MOUNT in time: it is lost"
  else
    expected="lexivanta: $count answers were not written to the answer history $HISTORY_ON_MOUNT in time: they are lost"
  fi
  [ "$said" = "$expected" ] || fail "standard error is \"$said\", expected \"$expected\""
}

# The server stops before the first answer: the history's opening hangs.
case_stopped_before_the_first_answer() {
  mount_history
  put_lists
  start_program LEXIVANTA_HISTORY="$HISTORY_ON_MOUNT"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  stop_server
  begin_test 3 4 1 2
  local answered
  for answered in 1 2 3 4 5; do
    answer_one
    [ "$answered" -lt 5 ] && next_question
  done
  leave_finished_test
  expect_terminal_restored
  expect_lost_said 5
}

# The history is open when the server stops: the next write hangs, and a
# stop signal still ends the program.
case_stopped_with_the_history_open() {
  local signal=$1 status=$2
  mount_history
  put_lists
  start_program LEXIVANTA_HISTORY="$HISTORY_ON_MOUNT"
  wait_for_text "Empuje <Enter> para empezar."
  send_keys Enter
  begin_test 3 4 1 2
  answer_one
  _e2e_poll 10 history_lines_are 2 ||
    fail "the first answer did not reach the history"
  stop_server
  next_question
  answer_one
  next_question
  answer_one
  signal_program "$signal"
  expect_exit "$status"
  expect_terminal_restored
  expect_lost_said 2
}

# Skips as a whole where no FUSE mount can be made.
probe=$(mktemp -d "${TMPDIR:-/tmp}/lexi-mount-probe.XXXXXX")
bash "$MOUNTS" up "$probe/m" 2>/dev/null
probe_status=$?
bash "$MOUNTS" down "$probe/m"
rm -rf "$probe"
[ "$probe_status" = 77 ] && skip "no FUSE mount here"

run_case case_stopped_before_the_first_answer
run_case case_stopped_with_the_history_open TERM 143
run_case case_stopped_with_the_history_open HUP 129
finish
