#!/usr/bin/env bash
# Builds dadosP20Tavo.fdb from the SQL scripts of this folder through the
# running Firebird server, then places it at the given path, owned by the
# server's user so that the server can open it there.
#   build_database.sh OUTPUT.fdb
# Run as root (the file is handed to the server's user). The password never
# appears on a command line or in a file of ours: isql takes the login from
# ISC_USER and ISC_PASSWORD.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../scripts/dbsettings.sh"

out="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "build_database.sh: run as root (the database file goes to the firebird user)" >&2
  exit 1
fi
if ! id firebird >/dev/null 2>&1; then
  echo "build_database.sh: no firebird user: is the Firebird 3 server installed (scripts/setup.sh)?" >&2
  exit 1
fi

# The server creates the file, so the folder must be one it can write
# whatever the checkout's own permissions are; nobody else may look in.
stage="$(mktemp -d /tmp/pravik-db.XXXXXX)"
trap 'rm -rf "$stage"' EXIT
chown firebird:firebird "$stage"
chmod 0700 "$stage"
fdb="$stage/dadosP20Tavo.fdb"
db="localhost/$PRAVIK_DB_PORT:$fdb"

export ISC_USER="$PRAVIK_DB_USER" ISC_PASSWORD="$PRAVIK_DB_PASSWORD"
echo "CREATE DATABASE '$db' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;" \
  | isql-fb -q -bail -ch UTF8
for script in schema.sql referencias.sql oms.sql configuracoes.sql; do
  isql-fb -q -bail -ch UTF8 -i "$here/$script" "$db"
done
unset ISC_USER ISC_PASSWORD

mkdir -p "$(dirname "$out")"
install -o firebird -g firebird -m 0660 "$fdb" "$out"
