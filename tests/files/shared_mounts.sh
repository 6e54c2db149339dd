#!/usr/bin/env bash
# Two "machines" on one shared folder, for the shared-folder tests: one
# scratch folder seen through two FUSE mounts of each kind, bindfs and sshfs
# (through a private sshd on 127.0.0.1 with a key made here; the system's
# ssh set-up is never read or changed). Each mount has locks of its own, as
# two network clients do.
#
#   shared_mounts.sh up DIR     makes DIR/server and mounts DIR/bind-a,
#                               DIR/bind-b, DIR/ssh-a, DIR/ssh-b on it, and
#                               DIR/ssh-nolink: sshfs without hard links
#                               (disable_hardlink), as vfat and some
#                               servers have none
#   shared_mounts.sh down DIR   unmounts them and stops the sshd
#   shared_mounts.sh cut DIR M  ends the sshfs process of mount M (ssh-a or
#                               ssh-b): the mount's server is gone
#   shared_mounts.sh remount DIR M
#                               unmounts the dead mount M and mounts it again
#
# Exit 77 when FUSE or the tools are missing here (the tests then skip),
# with the reason on standard error.
set -uo pipefail

skip() { echo "shared_mounts: $*" >&2; exit 77; }

need_tools() {
  [ -c /dev/fuse ] || skip "no /dev/fuse (FUSE unavailable)"
  for tool in bindfs sshfs fusermount3 ssh-keygen; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
  done
  [ -x /usr/sbin/sshd ] || skip "sshd is not installed (scripts/install-deps test)"
}

start_sshd() {
  local dir=$1
  ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key" || return 1
  ssh-keygen -q -t ed25519 -N '' -f "$dir/client_key" || return 1
  cp "$dir/client_key.pub" "$dir/authorized_keys"
  chmod 600 "$dir/authorized_keys"
  mkdir -p /run/sshd 2>/dev/null  # privilege separation needs it when run as root
  local port
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    cat >"$dir/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $dir/host_key
AuthorizedKeysFile $dir/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
StrictModes no
PidFile $dir/sshd.pid
Subsystem sftp internal-sftp
CONFIG
    /usr/sbin/sshd -f "$dir/sshd_config" -E "$dir/sshd.log" || continue
    for _ in $(seq 50); do
      [ -s "$dir/sshd.pid" ] && { echo "$port" >"$dir/sshd.port"; return 0; }
      sleep 0.1
    done
  done
  return 1
}

mount_sshfs() {
  local dir=$1 name=$2 extra=${3:-} port
  port=$(cat "$dir/sshd.port")
  mkdir -p "$dir/$name"
  # In the foreground, in the background of this script: its process id is
  # known, so that `cut` ends exactly that one.
  sshfs -f -F /dev/null -p "$port" \
    -o "IdentityFile=$dir/client_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null" \
    -o BatchMode=yes,LogLevel=ERROR ${extra:+-o "$extra"} \
    "$(id -un)@127.0.0.1:$dir/server" "$dir/$name" </dev/null >>"$dir/sshfs.log" 2>&1 &
  echo $! >"$dir/$name.pid"
  for _ in $(seq 100); do
    mountpoint -q "$dir/$name" && return 0
    kill -0 "$(cat "$dir/$name.pid")" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

up() {
  local dir=$1
  need_tools
  mkdir -p "$dir/server" "$dir/bind-a" "$dir/bind-b"
  bindfs "$dir/server" "$dir/bind-a" 2>"$dir/bindfs.log" ||
    skip "bindfs cannot mount here: $(cat "$dir/bindfs.log")"
  bindfs "$dir/server" "$dir/bind-b" || { down "$dir"; exit 1; }
  start_sshd "$dir" || { down "$dir"; skip "the private sshd did not start"; }
  for m in ssh-a ssh-b ssh-nolink; do
    local ok='' extra=''
    [ "$m" = ssh-nolink ] && extra=disable_hardlink
    for _ in 1 2 3 4 5; do
      mount_sshfs "$dir" "$m" "$extra" && { ok=1; break; }
      sleep 0.2
    done
    [ -n "$ok" ] || { down "$dir"; echo "shared_mounts: sshfs could not mount $m" >&2; exit 1; }
  done
}

down() {
  local dir=$1
  for m in bind-a bind-b ssh-a ssh-b ssh-nolink; do
    # A mount whose server is gone is no longer a mount point to mountpoint(1).
    grep -q " $dir/$m " /proc/mounts && { fusermount3 -u "$dir/$m" 2>/dev/null || fusermount3 -uz "$dir/$m"; }
    [ -s "$dir/$m.pid" ] && kill "$(cat "$dir/$m.pid")" 2>/dev/null
    rm -f "$dir/$m.pid"
  done
  [ -s "$dir/sshd.pid" ] && kill "$(cat "$dir/sshd.pid")" 2>/dev/null
  rm -f "$dir/sshd.pid"
  return 0
}

cut() {
  local dir=$1 name=$2
  [ -s "$dir/$name.pid" ] || return 1
  local pid
  pid=$(cat "$dir/$name.pid")
  kill -9 "$pid" || return 1
  # Gone before this returns, so that the next call on the mount fails.
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.02
  done
  return 1
}

remount() {
  local dir=$1 name=$2
  grep -q " $dir/$name " /proc/mounts && { fusermount3 -u "$dir/$name" 2>/dev/null || fusermount3 -uz "$dir/$name"; }
  for _ in 1 2 3 4 5; do
    mount_sshfs "$dir" "$name" && return 0
    sleep 0.2
  done
  echo "shared_mounts: sshfs could not mount $name again" >&2
  return 1
}

case ${1:-} in
  up) up "$2" ;;
  down) down "$2" ;;
  cut) cut "$2" "$3" ;;
  remount) remount "$2" "$3" ;;
  *) echo "usage: shared_mounts.sh up|down|cut|remount DIR [MOUNT]" >&2; exit 2 ;;
esac
