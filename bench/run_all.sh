#!/usr/bin/env bash
# Builds and runs every benchmark of the program, then prints one table of
# their results: measure, figure, baseline, ratio, goal, and whether the
# goal held. Each benchmark's whole output stays in BUILD/bench/logs/.
#   bench/run_all.sh               all of them (a few minutes)
#   bench/run_all.sh bench_email   only those named
#   PRAVIK_BUILD_DIR               the build to use (default: build)
# Run as root on a machine set up by scripts/setup.sh, like the tests: the
# benchmarks work on their own copies of the database, which the Firebird
# server must be able to open. A goal not held is shown, not an error; the
# exit status is 1 only when a benchmark did not run to its results.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAVIK_BUILD_DIR:-$top/build}"

all=(bench_report bench_plano bench_email bench_editor bench_consulta bench_graficos bench_startup)
if [ $# -gt 0 ]; then names=("$@"); else names=("${all[@]}"); fi

[ -f "$build/build.ninja" ] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build "$build" --target "${names[@]}" >&2
bash "$top/scripts/firebird.sh" start >&2

logs="$build/bench/logs"
mkdir -p "$logs"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
failed=()
for name in "${names[@]}"; do
  echo "running $name ($((SECONDS / 60)) min $((SECONDS % 60)) s)" >&2
  log="$logs/$name.log"
  rc=0
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/bench/$name" </dev/null >"$log" 2>&1 || rc=$?
  # "result | measure | figure | baseline | ratio | goal | held"
  lines="$(grep '^result | ' "$log" || true)"
  if [ "$rc" -ne 0 ] || [ -z "$lines" ]; then
    failed+=("$name (exit $rc, see $log)")
    continue
  fi
  printf '%s\n' "$lines" | sed "s/^result | /$name | /" >>"$results"
done

# One table: the benchmark's name above its rows, the columns aligned.
awk -F ' [|] ' '
  { bench[NR] = $1; for (c = 2; c <= 7; c++) { cell[NR, c] = $c; if (length($c) > w[c]) w[c] = length($c) } }
  END {
    split("measure figure baseline ratio goal held", head, " ")
    for (c = 2; c <= 7; c++) if (length(head[c - 1]) > w[c]) w[c] = length(head[c - 1])
    line = sprintf("  %-*s  %*s  %*s  %*s  %-*s  %s", w[2], head[1], w[3], head[2], w[4], head[3], w[5], head[4], w[6], head[5], head[6])
    print line
    for (r = 1; r <= NR; r++) {
      if (bench[r] != bench[r - 1]) print bench[r]
      printf "  %-*s  %*s  %*s  %*s  %-*s  %s\n", w[2], cell[r, 2], w[3], cell[r, 3], w[4], cell[r, 4], w[5], cell[r, 5], w[6], cell[r, 6], cell[r, 7]
    }
  }' "$results"

held=$(awk -F ' [|] ' '$7 == "yes"' "$results" | wc -l)
missed=$(awk -F ' [|] ' '$7 == "NO"' "$results" | wc -l)
echo "goals held: $held, not held: $missed; logs in $logs"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'did not run to its results: %s\n' "${failed[@]}" >&2
  exit 1
fi
