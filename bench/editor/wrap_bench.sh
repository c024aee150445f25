#!/usr/bin/env bash
# Word wrap on the 50 MB script against loading the file into an editor (the reference), each
# figure from a fresh process, paired on bench/lib/paired.sh (a warm-up, the order
# alternating, the median of the per-pair ratios with its range); each side's time is the one
# its program prints (its own step, without the start-up). Both runs are checked to hold
# every line of the script, or the benchmark fails. The repaint is measured in a window on a
# private display under openbox, the median of fresh runs after a warm-up.
# Goals: turning word wrap on takes less than the load; a full repaint of a 60-row page with
# word wrap on under 5 ms.
# Usage: bench/editor/wrap_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 5)
# Build the targets bench_editor and bench_editor_wrap in BUILD_DIR first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/display.sh"
build=$(bench_build_dir "${1:-$root/build}")
export BENCH_RUNS=${2:-${BENCH_RUNS:-5}} PAIRED_PRINTED=1
gen="$build/bench/editor/bench_editor"
bench="$build/bench/editor/bench_editor_wrap"
for b in "$gen" "$bench"; do
  [[ -x "$b" ]] || { echo "no $b: build the targets bench_editor and bench_editor_wrap in $build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'bench_display_stop; rm -rf "$work"' EXIT
script="$work/big.sql"
"$gen" generate "$script"
# Its lines, and the empty line after the last line end that an editor shows.
lines="$(wc -l <"$script")|$(($(wc -l <"$script") + 1))"
export work lines

paired "load (reference)" "'$bench' load '$script' | tee '$work/reference.out'" \
       "word wrap on" "'$bench' wrap '$script' | tee '$work/ours.out'" \
       'grep -Eq " lines ($lines)\$" "$work/$PAIRED_SIDE.out" || { echo "$PAIRED_SIDE: $(cat "$work/$PAIRED_SIDE.out"), not $lines lines" >&2; exit 1; }'
printf 'word wrap on: %.2f (%.2f-%.2f) x the load (goal < 1)\n' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"
bench_display_start "$work"
bench_median_printed "$bench" paint "$script"
printf 'repaint of a 60-row page with word wrap on: %.3f ms, median of %d runs (goal < 5)\n' "$(echo "$BENCH_MEDIAN * 1000" | bc -l)" "$BENCH_RUNS"
