#!/usr/bin/env bash
# The editor control against loading the same file into a line store (the reference), each
# figure from a fresh process, paired on bench/lib/paired.sh (a warm-up, the order
# alternating, the median of the per-pair ratios with its range); each side's time is the one
# its program prints (its own step, without the start-up). Every run is checked to hold every
# line of the generated 50 MB script at its end, or the benchmark fails.
# Goals: typing 1,000 characters in the middle of the script and undoing them costs under
# 1 ms per keystroke; select all + delete + undo under 2x the load; the loaded control's peak
# resident size under 2x the file's size (and under 2x the reference's peak). One-line
# inserts into a line store grow linearly.
# Usage: bench/editor/editor_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 5)
# It uses the build it is given; build the target bench_editor there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
export BENCH_RUNS=${2:-${BENCH_RUNS:-5}} PAIRED_PRINTED=1
bench="$build/bench/editor/bench_editor"
[[ -x "$bench" ]] || { echo "no $bench: build the target bench_editor in $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/big.sql"
"$bench" generate "$script"
bytes=$(stat -c %s "$script")
# Its lines, and the empty line after the last line end that an editor shows.
lines="$(wc -l <"$script")|$(($(wc -l <"$script") + 1))"
export work lines
# Each run's output goes to a file of its side as well: the check reads its line count.
run() { printf "'%s' %s '%s' | tee '%s/%s.out'" "$bench" "$1" "$script" "$work" "$2"; }
check='grep -Eq " lines ($lines)\$" "$work/$PAIRED_SIDE.out" || { echo "$PAIRED_SIDE: $(cat "$work/$PAIRED_SIDE.out"), not $lines lines" >&2; exit 1; }'

printf "script: %.1f MB, %s lines\n" "$(echo "$bytes / 1048576" | bc -l)" "$lines"
paired "load (reference)" "$(run load reference)" "control load" "$(run control ours)" "$check"
printf 'control load: %.2f (%.2f-%.2f) x the load; peak %.0f MB = %.2f x the file (goal < 2), %.2f x the reference peak (goal < 2)\n' \
  "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" \
  "$(echo "$PAIRED_OURS_KB * 1024 / $bytes" | bc -l)" "$PAIRED_MEMORY_RATIO"
paired "load (reference)" "$(run load reference)" "select all + delete + undo" "$(run selectall ours)" "$check"
printf 'select all + delete + undo: %.2f (%.2f-%.2f) x the load (goal < 2)\n' \
  "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"
# No reference: the goal is absolute. The run checks itself (undo restores the text).
bench_median_printed "$bench" typing "$script"
printf 'typing + undo per keystroke: %.3f ms, median of %d runs (goal < 1)\n' "$(echo "$BENCH_MEDIAN * 1000" | bc -l)" "$BENCH_RUNS"
inserts() {  # N: the median seconds of N one-line inserts, each run checked to hold N lines
  local out
  out=$("$bench" inserts "$1")
  grep -q " lines $1$" <<<"$out" || { echo "inserts $1: $out" >&2; exit 3; }
  bench_median_printed "$bench" inserts "$1"
}
inserts 100000; small=$BENCH_MEDIAN
inserts 1000000; large=$BENCH_MEDIAN
printf 'one-line inserts: 100,000 in %.4f s, 1,000,000 in %.4f s (x%.1f for 10x the lines)\n' \
  "$small" "$large" "$(echo "$large / $small" | bc -l)"
