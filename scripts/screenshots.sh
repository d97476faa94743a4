#!/usr/bin/env bash
# Makes the README's pictures from the real windows: builds the program and
# the screenshots tool, walks the road of one consultation offscreen on a
# fresh copy of the built database and writes docs/pictures/*.png. Run it
# again whenever a window changes, and commit the pictures.
#   PRAVIK_BUILD_DIR  the build to use (default: build)
# Run as root on a machine set up by scripts/setup.sh, like the tests (the
# database copy is handed to the Firebird server). The pictures are then
# reduced to 256 colours by pngquant (installed here when missing), which
# keeps them small with no difference to be seen.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAVIK_BUILD_DIR:-$top/build}"
pictures="$top/docs/pictures"

[ -f "$build/build.ninja" ] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target screenshots
bash "$top/scripts/firebird.sh" start

# The same fonts and numbers as the tests, whatever the user's locale.
# The offscreen platform notes once per window that it has no size hints.
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$build/docs/screenshots" "$pictures" \
  2> >(grep -v 'does not support propagateSizeHints' >&2)
if ! command -v pngquant >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends pngquant >/dev/null ||
    { apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends pngquant >/dev/null; }
fi
pngquant --force --ext .png --quality 80-100 --speed 1 --strip "$pictures"/*.png
du -ch "$pictures"/*.png | tail -n 1
