#!/usr/bin/env bash
# Builds dadosP20Tavo.fdb from the SQL scripts of this folder through the
# running Firebird server, then places it at the given path, owned by the
# server's user so that the server can open it there.
#   build_database.sh OUTPUT.fdb
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../scripts/dbsettings.sh"

out="$1"
# The server creates the file, so the folder must be one it can reach and
# write whatever the checkout's own permissions are.
stage="$(mktemp -d /tmp/pravik-db.XXXXXX)"
chmod 0777 "$stage"
trap 'rm -rf "$stage"' EXIT
fdb="$stage/dadosP20Tavo.fdb"

{
  echo "CREATE DATABASE 'localhost/$PRAVIK_DB_PORT:$fdb' USER '$PRAVIK_DB_USER' PASSWORD '$PRAVIK_DB_PASSWORD' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;"
} > "$stage/create.sql"
ISC_USER="$PRAVIK_DB_USER" ISC_PASSWORD="$PRAVIK_DB_PASSWORD" \
  isql-fb -q -bail -ch UTF8 -i "$stage/create.sql"

for script in schema.sql referencias.sql oms.sql configuracoes.sql; do
  ISC_USER="$PRAVIK_DB_USER" ISC_PASSWORD="$PRAVIK_DB_PASSWORD" \
    isql-fb -q -bail -ch UTF8 -i "$here/$script" "localhost/$PRAVIK_DB_PORT:$fdb"
done

mkdir -p "$(dirname "$out")"
install -o firebird -g firebird -m 0660 "$fdb" "$out"
