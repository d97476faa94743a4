#!/usr/bin/env bash
# Makes sure the local Firebird 3 server runs and accepts the login of the
# program's settings file (shell/Pravik20Tavo.ini).
#   firebird.sh start  starts the server when none runs at all, then checks
#   firebird.sh wait   only waits for a server that is starting, then checks
# A server that runs is never stopped or reconfigured, since others may be
# using it: one that refuses the login or does not answer in time is an
# error to settle by hand. No systemd on these machines: the init script is
# called directly. The password travels in the environment only.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/dbsettings.sh"

security_db=/var/lib/firebird/3.0/system/security3.fdb
# A server that is up answers a login within a fraction of a second; one
# that starts listens within one or two.
login_limit=10
start_limit=30

fail() {
  echo "firebird.sh: $*" >&2
  exit 1
}

port_open() {
  timeout 2 bash -c ": </dev/tcp/127.0.0.1/$PRAVIK_DB_PORT" 2>/dev/null
}

server_process_runs() {
  pidof /usr/sbin/fbguard /usr/sbin/firebird >/dev/null 2>&1
}

# Checks the login of the settings file against the server on the port.
# fbsvcmgr ignores SIGTERM while it waits for an answer, hence the KILL.
check_login() {
  local out rc=0
  out="$(ISC_USER="$PRAVIK_DB_USER" ISC_PASSWORD="$PRAVIK_DB_PASSWORD" \
    timeout -k 2 "$login_limit" fbsvcmgr "localhost/$PRAVIK_DB_PORT:service_mgr" -info_server_version 2>&1)" || rc=$?
  case "$rc" in
    0) return 0 ;;
    124 | 137) fail "a server listens on port $PRAVIK_DB_PORT but did not answer within ${login_limit}s; it was left as it is" ;;
  esac
  if grep -q "user name and password are not defined" <<<"$out"; then
    fail "the Firebird server on port $PRAVIK_DB_PORT refuses the login of $PRAVIK_DB_USER from shell/Pravik20Tavo.ini." \
      "It runs, so it was left as it is: set that user's password on the server, or stop the server and run this script again to set it."
  fi
  fail "the Firebird server on port $PRAVIK_DB_PORT did not accept the login: $out"
}

# Waits until something listens on the port, then checks the login.
wait_for_server() {
  local tries=$((start_limit * 5))
  until port_open; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no Firebird server listens on port $PRAVIK_DB_PORT after ${start_limit}s"
    sleep 0.2
  done
  check_login
}

# Gives the settings file's user its password in the security database.
# Only while no server runs: the embedded access needs the file to itself,
# and it is then certain that no one is using the server.
set_password_offline() {
  echo "CREATE OR ALTER USER $PRAVIK_DB_USER PASSWORD '$PRAVIK_DB_PASSWORD'; COMMIT;" \
    | isql-fb -q -bail -user SYSDBA "$security_db" >/dev/null \
    || fail "could not set the password of $PRAVIK_DB_USER in $security_db"
}

server_present() {
  port_open || server_process_runs
}

start() {
  if server_present; then
    wait_for_server
    return
  fi
  # Two starts at once (e.g. set-up and a test run) must not both start it.
  exec 9>/run/pravik-firebird.lock
  flock -w $((start_limit + login_limit + 10)) 9 || fail "another firebird.sh start did not finish"
  if server_present; then
    wait_for_server
    return
  fi
  # Nothing runs (a fresh machine, or after a reboot): the server may take
  # the password of the settings file, whatever the package set up.
  set_password_offline
  /etc/init.d/firebird3.0 start >/dev/null 2>&1 || fail "/etc/init.d/firebird3.0 start failed"
  wait_for_server
}

case "${1:-start}" in
  start) start ;;
  wait) wait_for_server ;;
  *) echo "usage: $0 start|wait" >&2; exit 2 ;;
esac
