#!/usr/bin/env bash
# Sets up the machine (packages, Firebird server), builds everything and
# runs all tests; then builds everything again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs all tests once more, where any finding
# fails its test.
#   PRAVIK_BUILD_DIR       the plain build (default: build)
#   PRAVIK_ASAN_BUILD_DIR  the sanitizer build (default: build-asan)
#   PRAVIK_SANITIZE=0      leaves out the sanitizer pass (CI always runs it)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAVIK_BUILD_DIR:-$top/build}"
asan_build="${PRAVIK_ASAN_BUILD_DIR:-$top/build-asan}"
jobs="$(nproc)"

# Leak checking in the sanitizer pass. Every handler catches its own
# errors, so nothing unwinds through Qt's frames and skips its cleanup.
asan_detect_leaks=1

step() { echo "== $* ($((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

bash "$top/scripts/setup.sh"

step "plain build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
step "plain tests"
(cd "$build" && ctest --output-on-failure -j "$jobs")

if [ "${PRAVIK_SANITIZE:-1}" = 0 ] && [ -z "${CI:-}" ]; then
  step "done, sanitizer pass left out"
  exit 0
fi

step "sanitizer build"
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$top" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
cmake --build "$asan_build" -j "$jobs"
step "sanitizer tests"
# Instrumented code is slower: modal windows in tests get more time.
(cd "$asan_build" &&
  ASAN_OPTIONS="detect_leaks=$asan_detect_leaks:detect_stack_use_after_return=1" \
  LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  PRAVIK_MODAL_DEADLINE_MS=15000 \
  ctest --output-on-failure -j "$jobs")
step "done"
