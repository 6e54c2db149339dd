# scripts/install-deps against a stand-in Debian: dpkg-query, apt-config,
# apt-get, id and sudo are small scripts that note each call and act on a
# scratch state (which packages are installed, whether there are package
# lists, whether an install fails), so every way through the script is seen
# without touching the machine's packages.
source "$(dirname "$0")/lib.sh"

INSTALL_DEPS=$LEXI_SOURCE_DIR/scripts/install-deps
BUILD_PACKAGES=(g++ cmake make pkg-config libncurses-dev libcups2-dev libcli11-dev libcsv-dev gettext
  libcairo2-dev libpango1.0-dev fonts-dejavu-core libzip-dev libxml2-dev libfreexl-dev
  libxlsxwriter-dev libsqlite3-dev libzstd-dev)
# The packages of the PDF documents, workbooks and decks, installed in the
# cases about others.
DOCUMENT_PACKAGES=(pkg-config libcairo2-dev libpango1.0-dev fonts-dejavu-core libzip-dev
  libxml2-dev libfreexl-dev libxlsxwriter-dev libsqlite3-dev libzstd-dev)
# What the test mode adds to them.
TEST_PACKAGES=(libgtest-dev tmux cups cups-client cups-filters poppler-utils locales bindfs sshfs fuse3
  openssh-server openssh-client shellcheck python3 libreoffice-calc-nogui sqlite3 zip zstd
  build-essential debhelper dpkg-dev lintian)

# The stand-in tools. STATE holds: installed (one package a line, with its
# version after a blank where it matters), lists/
# (apt's package lists), uid, install-failures (how many installs fail
# before one works), and log (one line per apt-get call, "sudo" before it
# when it went through sudo).
write_stand_ins() {
  local bin=$1 state=$2
  mkdir -p "$bin" "$state/lists"
  : >"$state/installed"
  : >"$state/log"
  echo 0 >"$state/uid"
  echo 0 >"$state/install-failures"
  ln -s "$(command -v grep)" "$bin/grep"
  ln -s "$(command -v dpkg)" "$bin/dpkg"
  # Installed packages are lines "NAME" or "NAME VERSION".
  cat >"$bin/dpkg-query" <<EOF
#!$BASH
while read -r p version; do
  [ "\$p" = "\${!#}" ] || continue
  if [[ \$2 == *Version* ]]; then echo "\${version:-1.0}"; else echo 'install ok installed'; fi
  exit 0
done <"$state/installed"
exit 1
EOF
  cat >"$bin/apt-config" <<EOF
#!$BASH
echo "lists='$state/lists/'"
EOF
  cat >"$bin/id" <<EOF
#!$BASH
read -r uid <"$state/uid"; echo "\$uid"
EOF
  cat >"$bin/apt-get" <<EOF
#!$BASH
echo "\${SUDO_CALL:+sudo }apt-get \$*" >>"$state/log"
case \$1 in
  update) : >"$state/lists/mirror_Packages"; exit 0 ;;
  install)
    read -r failures <"$state/install-failures"
    if [ "\$failures" -gt 0 ]; then echo \$((failures - 1)) >"$state/install-failures"; exit 100; fi
    shopt -s nullglob; lists=("$state"/lists/*_Packages)
    [ \${#lists[@]} -gt 0 ] || exit 100
    shift 3  # -y --no-install-recommends
    printf '%s\n' "\$@" >>"$state/installed"
    exit 0 ;;
esac
exit 1
EOF
  chmod +x "$bin"/*
}

# Adds the sudo stand-in: it runs its command (after -n) as if as root.
add_sudo() {
  cat >"$1/sudo" <<EOF
#!$BASH
[ "\$1" = -n ] && shift
SUDO_CALL=1 exec "\$@"
EOF
  chmod +x "$1/sudo"
}

STATE='' STAND_INS=''
setup_stand_ins() {
  STATE=$WORK_DIR/state STAND_INS=$WORK_DIR/bin
  write_stand_ins "$STAND_INS" "$STATE"
}

# Runs install-deps MODE with only the stand-ins on the PATH; sets OUT, ERR
# and STATUS.
run_install_deps() {
  STATUS=0
  PATH=$STAND_INS "$BASH" "$INSTALL_DEPS" "$@" </dev/null >"$WORK_DIR/out" 2>"$WORK_DIR/err" || STATUS=$?
  OUT=$(cat "$WORK_DIR/out") ERR=$(cat "$WORK_DIR/err")
}

expect_status() {
  [ "$STATUS" = "$1" ] || fail "install-deps ended with $STATUS, expected $1; stderr: $ERR"
}

expect_apt_calls() {
  local calls
  calls=$(cat "$STATE/log")
  [ "$calls" = "$1" ] || fail "apt-get calls:"$'\n'"$calls"$'\n'"expected:"$'\n'"$1"
}

mark_installed() { printf '%s\n' "$@" >>"$STATE/installed"; }
have_lists() { : >"$STATE/lists/mirror_Packages"; }

case_nothing_missing() {
  setup_stand_ins
  mark_installed "${BUILD_PACKAGES[@]}"
  run_install_deps build
  expect_status 0
  expect_apt_calls ""
  [ -z "$OUT$ERR" ] || fail "output when nothing is missing: $OUT$ERR"
}

# A fresh root: no lists yet, so they are fetched before the install, and
# only the missing packages are installed, in the script's order.
case_fresh_root() {
  setup_stand_ins
  mark_installed cmake libncurses-dev libcli11-dev libcsv-dev gettext "${DOCUMENT_PACKAGES[@]}"
  run_install_deps build
  expect_status 0
  expect_apt_calls "apt-get update -qq
apt-get install -y --no-install-recommends g++ make libcups2-dev"
}

# Lists that are there are used as they are; when the install fails on
# them (out of date), they are fetched once more and the install repeated.
case_lists_present() {
  local failures=$1 expected=$2
  setup_stand_ins
  mark_installed g++ cmake make libncurses-dev libcli11-dev libcsv-dev gettext "${DOCUMENT_PACKAGES[@]}"
  have_lists
  echo "$failures" >"$STATE/install-failures"
  run_install_deps build
  expect_apt_calls "$expected"
  if [ "$failures" -le 1 ]; then
    expect_status 0
  else
    expect_status 1
    [[ $ERR == *"apt-get update && apt-get install -y --no-install-recommends libcups2-dev"* ]] ||
      fail "no line to run: $ERR"
  fi
}

# Not root: through sudo (without a password prompt when there is no
# terminal); without sudo, the exact line to run and status 1.
case_not_root() {
  local sudo=$1
  setup_stand_ins
  echo 1000 >"$STATE/uid"
  mark_installed "${BUILD_PACKAGES[@]}"
  [ "$sudo" = with-sudo ] && add_sudo "$STAND_INS"
  run_install_deps test
  if [ "$sudo" = with-sudo ]; then
    expect_status 0
    expect_apt_calls "sudo apt-get update -qq
sudo apt-get install -y --no-install-recommends ${TEST_PACKAGES[*]}"
  else
    expect_status 1
    expect_apt_calls ""
    [[ $ERR == *"run as root:"*"apt-get update && apt-get install -y --no-install-recommends ${TEST_PACKAGES[*]}"* ]] ||
      fail "no line to run: $ERR"
  fi
}

# The printing tests need a cupsd from Debian 12's security updates on; an
# older one is named, with what to do, and the script still succeeds.
case_cups_version() {
  local version=$1 expect=$2
  setup_stand_ins
  mark_installed "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "cups-daemon $version"
  run_install_deps test
  expect_status 0
  expect_apt_calls ""
  if [ "$expect" = warned ]; then
    [[ $ERR == *"cups-daemon $version is older"*"bookworm-security"* ]] || fail "no warning: $ERR"
  else
    [ -z "$ERR" ] || fail "unexpected warning: $ERR"
  fi
}

# make alone, for ./run and ./test on a machine without it.
case_make_only() {
  setup_stand_ins
  mark_installed cmake
  run_install_deps make
  expect_status 0
  expect_apt_calls "apt-get update -qq
apt-get install -y --no-install-recommends make"
}

# make deb: the package tools besides the build packages (build-essential,
# which dpkg-buildpackage checks for).
case_deb() {
  setup_stand_ins
  mark_installed "${BUILD_PACKAGES[@]}" dpkg-dev
  have_lists
  run_install_deps deb
  expect_status 0
  expect_apt_calls "apt-get install -y --no-install-recommends build-essential debhelper lintian"
}

case_unknown_mode() {
  setup_stand_ins
  run_install_deps everything
  expect_status 2
  expect_apt_calls ""
  [[ $ERR == *usage* ]] || fail "no usage line: $ERR"
}

INSTALL="apt-get install -y --no-install-recommends libcups2-dev"
run_case case_nothing_missing
run_case case_deb
run_case case_fresh_root
run_case case_lists_present 0 "$INSTALL"
run_case case_lists_present 1 "$INSTALL
apt-get update -qq
$INSTALL"
run_case case_lists_present 2 "$INSTALL
apt-get update -qq
$INSTALL"
run_case case_not_root with-sudo
run_case case_not_root without-sudo
run_case case_cups_version 2.4.2-3+deb12u9 warned
run_case case_cups_version 2.4.2-3+deb12u10 quiet
run_case case_cups_version 2.4.2-3+deb12u11 quiet
run_case case_cups_version 2.4.7-1 quiet
run_case case_make_only
run_case case_unknown_mode
finish
