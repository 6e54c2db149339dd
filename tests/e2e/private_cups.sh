#!/usr/bin/env bash
# A private CUPS server for the printing tests, entirely inside one scratch
# folder: its own configuration, spool, logs and a UNIX socket, and one raw
# queue "lexivanta" (the default) whose device appends every job's bytes to
# DIR/printed.bin. The system's CUPS configuration is never read or touched.
# The server refuses requests over 1 MB, so that a failed send can be tested,
# and its policy "password" asks for a password before it takes a job
# (lpadmin -p lexivanta -o printer-op-policy=password): peer credentials are
# off, so a client can only give one by asking its user.
#
#   private_cups.sh start DIR   start the server (DIR/cups.sock) and the queue
#   private_cups.sh stop DIR    stop it again
#   private_cups.sh jobs DIR    the number of jobs the server has seen
#
# Commands such as cupsdisable or cupsreject reach the private server with
# CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

command=${1:?usage: private_cups.sh start|stop|jobs DIR}
dir=$(cd "${2:?usage: private_cups.sh start|stop|jobs DIR}" && pwd)
export CUPS_SERVER=$dir/cups.sock
queue=lexivanta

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
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $CUPS_SERVER
LogLevel warn
MaxRequestSize 1m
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
    Require valid-user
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
}

stop() {
  [ -f "$dir/cupsd.pid" ] || return 0
  local pid
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  if ! poll server_gone "$pid"; then
    kill -KILL "$pid" 2>/dev/null || true
    poll server_gone "$pid" || true
  fi
  rm -f "$dir/cupsd.pid"
}

jobs() { lpstat -W all -o "$queue" 2>/dev/null | grep -c . || true; }

case $command in
  start) start ;;
  stop) stop ;;
  jobs) jobs ;;
  *) echo "private_cups: unknown command $command" >&2; exit 2 ;;
esac
