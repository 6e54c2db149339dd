# `make install` into a scratch root (DESTDIR): the binaries, the man page and
# the sample lists, each where the README and the man page say. make installs
# the binary under test (PROGRAM=...), so nothing is built here.
source "$(dirname "$0")/lib.sh"

case_install() {
  local prefix=$1 root=$WORK_DIR/root
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make --no-print-directory -C "$LEXI_SOURCE_DIR" \
    install "PROGRAM=$LEXI_BIN" "DESTDIR=$root" "PREFIX=$prefix" >"$WORK_DIR/make.out" 2>&1 ||
    fail "make install failed: $(cat "$WORK_DIR/make.out")"
  local base=$root$prefix sample
  cmp -s "$LEXI_BIN" "$base/bin/lexivanta" || fail "the binary is not in $prefix/bin"
  [ -x "$base/bin/lexivanta" ] || fail "$prefix/bin/lexivanta is not executable"
  cmp -s "$(dirname "$LEXI_BIN")/lexivanta-commands" "$base/libexec/lexivanta/lexivanta-commands" ||
    fail "the command line is not in $prefix/libexec/lexivanta"
  cmp -s "$(dirname "$LEXI_BIN")/lexivanta-pdf" "$base/libexec/lexivanta/lexivanta-pdf" ||
    fail "the PDF program is not in $prefix/libexec/lexivanta"
  cmp -s "$(dirname "$LEXI_BIN")/lexivanta-books" "$base/libexec/lexivanta/lexivanta-books" ||
    fail "the workbook program is not in $prefix/libexec/lexivanta"
  # The installed program finds its command line from where it is installed.
  [ "$("$base/bin/lexivanta" --version 2>&1 | head -n 1)" = "lexivanta 1.1" ] ||
    fail "the installed lexivanta --version: $("$base/bin/lexivanta" --version 2>&1)"
  cmp -s "$LEXI_SOURCE_DIR/docs/lexivanta.1" "$base/share/man/man1/lexivanta.1" ||
    fail "the man page is not in $prefix/share/man/man1"
  cmp -s "$LEXI_SOURCE_DIR/docs/lexivanta.es.1" "$base/share/man/es/man1/lexivanta.1" ||
    fail "the Spanish man page is not in $prefix/share/man/es/man1"
  cmp -s "$LEXI_SOURCE_DIR/completion/lexivanta.bash" \
    "$base/share/bash-completion/completions/lexivanta" ||
    fail "the bash completion is not in $prefix/share/bash-completion/completions"
  cmp -s "$(dirname "$LEXI_BIN")/locale/es/LC_MESSAGES/lexivanta.mo" \
    "$base/share/locale/es/LC_MESSAGES/lexivanta.mo" ||
    fail "the Spanish messages are not in $prefix/share/locale/es/LC_MESSAGES"
  # The installed help names the installed sample lists, wherever the prefix is.
  "$base/bin/lexivanta" --help | grep -qxF "  cp $base/share/lexivanta/examples/esl*.DAT ." ||
    fail "the installed help does not name $base/share/lexivanta/examples"
  # The installed command line has its PDFs drawn by the installed PDF program.
  mkdir -p "$WORK_DIR/lists"
  cp "$LEXI_SOURCE_DIR/examples/esl1.DAT" "$WORK_DIR/lists/"
  "$base/bin/lexivanta" -C "$WORK_DIR/lists" print 1 --to=- >"$WORK_DIR/list.pdf" ||
    fail "the installed print 1 --to=- failed"
  [ "$(head -c 5 "$WORK_DIR/list.pdf")" = "%PDF-" ] || fail "the installed print made no PDF"
  # ... and its workbooks made and read by the installed workbook program.
  "$base/bin/lexivanta" -C "$WORK_DIR/lists" export 1 --format=ods --to="$WORK_DIR/list.ods" ||
    fail "the installed export 1 --format=ods failed"
  "$base/bin/lexivanta" -C "$WORK_DIR/lists" import 2 "$WORK_DIR/list.ods" ||
    fail "the installed import 2 list.ods failed"
  cmp -s "$WORK_DIR/lists/esl1.DAT" "$WORK_DIR/lists/esl2.DAT" ||
    fail "the installed export and import changed the list"
  rm -r "$WORK_DIR/lists" "$WORK_DIR/list.pdf" "$WORK_DIR/list.ods"
  for sample in "$LEXI_SOURCE_DIR"/examples/esl*.DAT; do
    cmp -s "$sample" "$base/share/lexivanta/examples/${sample##*/}" ||
      fail "${sample##*/} is not in $prefix/share/lexivanta/examples"
  done
  local samples=("$LEXI_SOURCE_DIR"/examples/esl*.DAT)
  [ "$(find "$root" -type f | wc -l)" -eq $((8 + ${#samples[@]})) ] ||
    fail "unexpected files installed: $(find "$root" -type f)"
}

run_case case_install /usr/local
run_case case_install /usr
run_case case_install "/opt/word lists"
finish
