#!/usr/bin/env bash
# Installs what the program needs on Debian 12 and starts the local Firebird
# server. Safe to run again: every step checks before it acts.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/dbsettings.sh
. "$here/dbsettings.sh"

export DEBIAN_FRONTEND=noninteractive

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libqt6sql6-ibase qt6-l10n-tools
  libgl-dev libxkbcommon-dev
  firebird3.0-server firebird3.0-utils
  libcurl4-openssl-dev ca-certificates openssl
  fonts-liberation2 poppler-utils
  python3 python3-aiosmtpd curl
  xvfb xauth
)

# Only what is not installed yet; a second run does no package work.
missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -gt 0 ]; then
  # The server package sets the SYSDBA password from this answer on its
  # first installation.
  echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $PRAVIK_DB_PASSWORD" \
    | debconf-set-selections
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
  # A name that apt resolved to another package would be installed again on
  # every run: every name in the list must be a package of its own.
  mapfile -t missing < <(missing_packages)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup.sh: still not installed after apt-get: ${missing[*]}" >&2
    exit 1
  fi
fi

"$here/firebird.sh" start
