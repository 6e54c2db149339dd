#!/usr/bin/env bash
# A private CUPS server for the printing tests, entirely inside one scratch
# folder: its own configuration, spool, logs and a UNIX socket, and two
# queues whose devices append every job's bytes to a file:
#   lexivanta  raw (no driver), the default: DIR/printed.bin
#   lexipdf    the Generic PDF Printer driver of cups-filters, whose filters
#              render each job: DIR/driven.bin (made only when cups-filters
#              is installed)
# The server keeps every job's documents (DIR/spool/dNNNNN-001) after it has
# printed them. The system's CUPS configuration is never read or touched.
# The server refuses requests over 1 MB, so that a failed send can be tested,
# and its policy "password" asks for a password before it takes a job
# (lpadmin -p lexivanta -o printer-op-policy=password), of a user nobody is:
# peer credentials are off where cupsd can turn them off, and name the wrong
# user where it cannot, so no client gets a job in without asking its user.
#
#   private_cups.sh start DIR          start the server (DIR/cups.sock), the queues
#   private_cups.sh stop DIR           stop it again
#   private_cups.sh jobs DIR [QUEUE]   the number of jobs a queue has seen
#                                      (lexivanta unless named)
#   private_cups.sh formats DIR QUEUE  each job of a queue in job order, one
#                                      to a line: its number and its
#                                      document-format ("3 text/plain")
#   private_cups.sh pause DIR          stop the server where it is (SIGSTOP):
#                                      it takes connections and never answers
#   private_cups.sh resume DIR         let it go on (SIGCONT)
#
# Commands such as cupsdisable or cupsreject reach the private server with
# CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

usage="usage: private_cups.sh start|stop|jobs|formats|pause|resume DIR [QUEUE]"
command=${1:?$usage}
dir=$(cd "${2:?$usage}" && pwd)
export CUPS_SERVER=$dir/cups.sock
queue=lexivanta
driven_queue=lexipdf
driven_ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

# Waits until `check` succeeds, trying every 10 ms for at most 10 seconds.
poll() {
  local tries=1000
  until "$@"; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then return 1; fi
    sleep 0.01
  done
}

server_answers() { [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1; }
# Gone, or a zombie that its new parent has not reaped yet: a zombie holds no
# socket and no file open any more, and reaping can take a second here.
server_gone() {
  local state
  state=$(sed 's/^.*) \(.\).*$/\1/' "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]
}

write_config() {
  mkdir -p "$dir/etc" "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/bin/backend"
  # The filters run as the server's unprivileged user: they need a temporary
  # folder, and to reach their programs through this folder (a scratch folder
  # made by mktemp is its owner's alone).
  chmod 1777 "$dir/tmp"
  local up=$dir
  while [ "$up" != / ]; do
    if [ -O "$up" ]; then chmod o+x "$up"; fi
    up=$(dirname "$up")
  done
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $CUPS_SERVER
LogLevel warn
MaxRequestSize 1m
PreserveJobFiles Yes
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
<Policy password>
  <Limit Create-Job Print-Job Print-URI Send-Document>
    AuthType Basic
    Require user lexivanta-nobody
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $dir/bin
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
PeerCred Off
CONF
  # A cupsd that does not know PeerCred (Debian 13's 2.4.10) refuses the
  # line: it goes. Such a server takes the peer credentials libcups offers on
  # its socket without asking anyone, so the password policy requires a user
  # nobody is: the job is refused either way, and nobody is asked.
  if ! cupsd -t -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >/dev/null 2>&1; then
    sed -i '/^PeerCred /d' "$dir/etc/cups-files.conf"
  fi
}

# The server's programs are the system's, plus the capture backend.
write_server_bin() {
  local entry
  for entry in /usr/lib/cups/*; do
    [ "$(basename "$entry")" = backend ] || ln -sfn "$entry" "$dir/bin/"
  done
  for entry in /usr/lib/cups/backend/*; do ln -sfn "$entry" "$dir/bin/backend/"; done
  cat >"$dir/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# Appends each job's bytes to the file named by the device URI capture:PATH.
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Job capture"'
  exit 0
fi
out=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
BACKEND
  # Owner-only rights: the server runs it as the owner (root in CI).
  chmod 700 "$dir/bin/backend/capture"
}

start() {
  write_config
  write_server_bin
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    >"$dir/log/cupsd.out" 2>&1 </dev/null &
  echo $! >"$dir/cupsd.pid"
  if ! poll server_answers; then
    echo "private_cups: the server did not start; see $dir/log" >&2
    stop
    exit 1
  fi
  if ! { lpadmin -p "$queue" -v "capture:$dir/printed.bin" -m raw -E && lpadmin -d "$queue"; } 2>/dev/null; then
    echo "private_cups: could not set up the queue; see $dir/log" >&2
    stop
    exit 1
  fi
  if [ -f "$driven_ppd" ] &&
    ! lpadmin -p "$driven_queue" -v "capture:$dir/driven.bin" -P "$driven_ppd" -E 2>/dev/null; then
    echo "private_cups: could not set up the queue with a driver; see $dir/log" >&2
    stop
    exit 1
  fi
}

stop() {
  [ -f "$dir/cupsd.pid" ] || return 0
  local pid
  pid=$(cat "$dir/cupsd.pid")
  kill -CONT "$pid" 2>/dev/null || true  # a paused server takes SIGTERM only once it goes on
  kill "$pid" 2>/dev/null || true
  if ! poll server_gone "$pid"; then
    kill -KILL "$pid" 2>/dev/null || true
    poll server_gone "$pid" || true
  fi
  rm -f "$dir/cupsd.pid"
}

jobs() { lpstat -W all -o "${1:-$queue}" 2>/dev/null | grep -c . || true; }

# The document-format of each job of queue $1, asked over the server's socket.
formats() {
  local uri test=$dir/tmp/formats.test
  uri="ipp://$(printf '%s' "$CUPS_SERVER" | sed 's|/|%2F|g')/printers/$1"
  cat >"$test" <<'TEST'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,document-format
  DISPLAY job-id
  DISPLAY document-format
}
TEST
  ipptool -c "$uri" "$test" | tail -n +2 | sort -t, -n -k1,1 | tr , ' '
}

signal_server() { [ -f "$dir/cupsd.pid" ] && kill "-$1" "$(cat "$dir/cupsd.pid")"; }

case $command in
  start) start ;;
  stop) stop ;;
  jobs) jobs "${3:-}" ;;
  formats) formats "${3:?usage: private_cups.sh formats DIR QUEUE}" ;;
  pause) signal_server STOP ;;
  resume) signal_server CONT ;;
  *) echo "private_cups: unknown command $command" >&2; exit 2 ;;
esac
