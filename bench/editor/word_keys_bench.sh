#!/usr/bin/env bash
# Word keys on one long line (Ctrl+Backspace, Ctrl+Shift+Left, Ctrl+Del, Ctrl+Right, pressed
# in its middle): the median seconds of fresh processes (bench/lib/paired.sh's
# bench_median_printed; no reference, the goal is absolute) on lines of 12,500, 25,000,
# 50,000 and 100,000 characters. Each run checks that the keys did their work, or the
# benchmark fails.
# Goal: milliseconds whatever the line's length (the four keys under 20 ms on 100,000).
# Usage: bench/editor/word_keys_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 5)
# It uses the build it is given; build the target bench_editor_words there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
export BENCH_RUNS=${2:-${BENCH_RUNS:-5}}
bench="$build/bench/editor/bench_editor_words"
[[ -x "$bench" ]] || { echo "no $bench: build the target bench_editor_words in $build first" >&2; exit 2; }
for n in 12500 25000 50000 100000; do
  bench_median_printed "$bench" "$n"
  printf 'word keys on %6d characters: %.3f ms (median of %d runs)\n' "$n" "$(echo "$BENCH_MEDIAN * 1000" | bc -l)" "$BENCH_RUNS"
done
echo "goal: milliseconds whatever the length (under 20 ms on 100,000 characters)"
