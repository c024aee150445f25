#!/usr/bin/env bash
# Painting the editor control on the 50 MB script, each figure from a fresh process. The two
# figures against a reference (open and paint the first screen; turn word wrap on) run in
# pairs with the reference, loading the file into an editor, on bench/lib/paired.sh: a
# warm-up, the order alternating, the median of the per-pair ratios with its range; each
# side's time is the one its program prints (its own step, without the start-up). The
# absolute figures are medians over ROUNDS fresh processes after a warm-up run.
# The control has the SQL highlighter that the script page attaches, with its colours.
# Goals: open into the control and paint the first screen within 1.5x the load; a full
# repaint of a 60-row page under 5 ms (word wrap off and on); ctrl+end to the last line and
# its paint under 10 ms; turning word wrap on under the load.
# Usage: bench/editor/paint_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 5)
# Build the targets bench_editor, bench_editor_wrap and bench_editor_paint in BUILD_DIR first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
rounds=${2:-5}
gen="$build/bench/editor/bench_editor"
wrap="$build/bench/editor/bench_editor_wrap"
paint="$build/bench/editor/bench_editor_paint"
for b in "$gen" "$wrap" "$paint"; do
  [[ -x "$b" ]] || { echo "no $b: build bench_editor, bench_editor_wrap and bench_editor_paint in $build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/big.sql"
"$gen" generate "$script"
export QT_QPA_PLATFORM=offscreen

source "$root/bench/lib/paired.sh"
export BENCH_RUNS=$rounds PAIRED_PRINTED=1

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Seconds that COMMAND prints, median over the rounds after one warm-up run.
absolute() {
  local i
  "$@" >/dev/null
  for ((i = 0; i < rounds; i++)); do "$@"; done | median
}

paired "load (reference)" "'$wrap' load '$script'" "open + first screen painted" "'$paint' open '$script'"
ratio() { printf '%.2f (%.2f-%.2f)' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"; }
open_ratio=$(ratio)
paired "load (reference)" "'$wrap' load '$script'" "word wrap on" "'$wrap' wrap '$script'"
wrap_ratio=$(ratio)
repaint_s=$(absolute "$paint" repaint "$script")
repaint_wrap_s=$(absolute "$paint" repaint "$script" wrap)
jump_s=$(absolute "$paint" jump "$script")
ms() { echo "$1 * 1000" | bc -l; }
printf 'rounds: %d\n' "$rounds"
printf 'open + first screen painted:       %s x the load, median (min-max) of the pairs (goal < 1.5)\n' "$open_ratio"
printf 'word wrap on:                      %s x the load (goal < 1)\n' "$wrap_ratio"
printf 'repaint of a 60-row page:          %.3f ms, median (goal < 5)\n' "$(ms "$repaint_s")"
printf 'the same with word wrap on:        %.3f ms (goal < 5)\n' "$(ms "$repaint_wrap_s")"
printf 'ctrl+end to the last line, paint:  %.3f ms (goal < 10)\n' "$(ms "$jump_s")"
