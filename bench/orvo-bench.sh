#!/usr/bin/env bash
# Measures orvo side by side in one run: the time from its start until its window "Orvane" is
# shown on a display of its own, and one Generate into a nearly full result field against the
# same insert into a bare QPlainTextEdit (orvo_bench). Prints medians.
# Usage: bench/orvo-bench.sh [build folder]   (default: build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}
runs=15

bash scripts/install-deps.sh
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target orvo orvo_bench >/dev/null
source scripts/own-display.sh
start_display

# Microseconds from starting orvo until its window is found shown, then Exit. The window is
# looked for without pause, so the figure is late by one search at most (a few ms).
shown_after=()
for _ in $(seq "$runs"); do
  start=${EPOCHREALTIME/./}
  start_orvo "$dir/bin/orvo"
  deadline=$((SECONDS + 20))
  until find_window; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no window named Orvane appeared"
  done
  shown_after+=($((${EPOCHREALTIME/./} - start)))
  press_exit
done
printf '%s\n' "${shown_after[@]}" | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 }
  END { printf "start to window shown (Xvfb): %8.1f ms  median of %d runs (%.1f to %.1f ms)\n",
        t[int((NR + 1) / 2)] / 1e3, runs, t[1] / 1e3, t[NR] / 1e3 }'

QT_QPA_PLATFORM=offscreen "$dir/bin/orvo_bench"
