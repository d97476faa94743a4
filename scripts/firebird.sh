#!/usr/bin/env bash
# Starts, stops or waits for the local Firebird 3 server.
# No systemd on these machines: the init script is called directly.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/dbsettings.sh"

server_answers() {
  fbsvcmgr "localhost/$PRAVIK_DB_PORT:service_mgr" -user "$PRAVIK_DB_USER" \
    -password "$PRAVIK_DB_PASSWORD" -info_server_version >/dev/null 2>&1
}

wait_up() {
  for _ in $(seq 1 100); do
    server_answers && return 0
    sleep 0.2
  done
  echo "Firebird server did not answer on port $PRAVIK_DB_PORT" >&2
  return 1
}

fix_password() {
  # A machine whose SYSDBA password differs: set ours while the server is down.
  stop
  echo "CREATE OR ALTER USER $PRAVIK_DB_USER PASSWORD '$PRAVIK_DB_PASSWORD'; COMMIT;" \
    | isql-fb -q -bail -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb
  /etc/init.d/firebird3.0 start >/dev/null
}

start() {
  if ! server_answers; then
    /etc/init.d/firebird3.0 start >/dev/null 2>&1 || true
    if ! wait_up; then
      fix_password
      wait_up
    fi
  fi
}

stop() {
  local pidfile=/run/firebird3.0/firebird.pid
  if [ -f "$pidfile" ]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    for _ in $(seq 1 50); do
      server_answers || { sleep 0.2; return 0; }
      sleep 0.1
    done
  fi
  /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
}

case "${1:-start}" in
  start) start ;;
  stop) stop ;;
  wait) wait_up ;;
  *) echo "usage: $0 start|stop|wait" >&2; exit 2 ;;
esac
