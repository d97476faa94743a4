#!/usr/bin/env bash
# Sets up the machine, builds the program and its database, installs them
# side by side in /opt/Pravik20Tavo and starts the program. Without a
# display it runs on a virtual one (xvfb-run).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAVIK_BUILD_DIR:-$top/build}"
prefix="${PRAVIK_PREFIX:-/opt/Pravik20Tavo}"

bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target Pravik20Tavo database
cmake --install "$build" --prefix "$prefix"
# The server opens the database, so the file is the server's.
chown firebird:firebird "$prefix/dadosP20Tavo.fdb"
chmod 0660 "$prefix/dadosP20Tavo.fdb"
chmod 0755 "$prefix"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$prefix/Pravik20Tavo"
else
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$prefix/Pravik20Tavo"
fi
