#!/usr/bin/env bash
# Painting the editor control on the 50 MB script, each figure from a fresh process. The two
# figures against a reference (open and paint the first screen; turn word wrap on) run in
# pairs with the reference, loading the file into an editor, on bench/lib/paired.sh: a
# warm-up, the order alternating, the median of the per-pair ratios with its range; each
# side's time is the one its program prints (its own step, without the start-up). The
# absolute figures are medians over ROUNDS fresh processes after a warm-up run. Every run is
# in a window on a private display under openbox; the paired runs are checked to hold every
# line of the script, or the benchmark fails.
# The control has the SQL highlighter that the script page attaches, with its colours.
# Goals: open into the control and paint the first screen within 1.5x the load and within 8x
# reading the file warm (in the same kind of process, timed alike), both in a new window and
# into one already shown (as the navigator opens a script into a new page of its main
# window); a full repaint of a 60-row page under 5 ms (word wrap off and on); ctrl+end to the last line and
# its paint under 10 ms, and the first one right after the open under 50 ms; turning word
# wrap on under the load. What the user waits for in the navigator itself, from the file
# dialog's Enter to the painted page, is bench/window/window_bench.sh's open-script figure.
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
trap 'bench_display_stop; rm -rf "$work"' EXIT
script="$work/big.sql"
"$gen" generate "$script"
# Its lines, and the empty line after the last line end that an editor shows.
lines="$(wc -l <"$script")|$(($(wc -l <"$script") + 1))"

source "$root/bench/lib/paired.sh"
source "$root/bench/lib/display.sh"
bench_display_start "$work"
export BENCH_RUNS=$rounds PAIRED_PRINTED=1 work lines
check='grep -Eq " lines ($lines)\$" "$work/$PAIRED_SIDE.out" || { echo "$PAIRED_SIDE: $(cat "$work/$PAIRED_SIDE.out"), not $lines lines" >&2; exit 1; }'

paired "load (reference)" "'$wrap' load '$script' | tee '$work/reference.out'" \
       "open + first screen painted" "'$paint' open '$script' | tee '$work/ours.out'" "$check"
ratio() { printf '%.2f (%.2f-%.2f)' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"; }
open_ratio=$(ratio)
# The floor of any open: reading the file, warm, timed inside its process as the open is (a
# process's start is no part of either); the read is checked to hold every byte.
bytes=$(stat -c %s "$script")
export bytes
read_check='[ "$PAIRED_SIDE" = reference ] && { grep -q " bytes $bytes\$" "$work/reference.out" || { echo "read: $(cat "$work/reference.out"), not $bytes bytes" >&2; exit 1; }; } || '"$check"
paired "read the file" "'$paint' read '$script' | tee '$work/reference.out'" \
       "open + first screen painted" "'$paint' open '$script' | tee '$work/ours.out'" "$read_check"
read_ratio=$(ratio)
# What opening a script in the navigator waits for: its window is on the screen already.
paired "read the file" "'$paint' read '$script' | tee '$work/reference.out'" \
       "open into a shown window" "'$paint' page '$script' | tee '$work/ours.out'" "$read_check"
page_ratio=$(ratio)
paired "load (reference)" "'$wrap' load '$script' | tee '$work/reference.out'" \
       "word wrap on" "'$wrap' wrap '$script' | tee '$work/ours.out'" "$check"
wrap_ratio=$(ratio)
# No reference for these: their goals are absolute. A jump that does not reach the last line
# fails its run.
bench_median_printed "$paint" repaint "$script"; repaint_s=$BENCH_MEDIAN
bench_median_printed "$paint" repaint "$script" wrap; repaint_wrap_s=$BENCH_MEDIAN
bench_median_printed "$paint" jump "$script"; jump_s=$BENCH_MEDIAN
bench_median_printed "$paint" end "$script"; end_s=$BENCH_MEDIAN
ms() { echo "$1 * 1000" | bc -l; }
printf 'rounds: %d\n' "$rounds"
printf 'open + first screen painted:       %s x the load, median (min-max) of the pairs (goal < 1.5)\n' "$open_ratio"
printf 'open + first screen painted:       %s x reading the file warm in-process (goal < 8)\n' "$read_ratio"
printf 'open into a shown window:          %s x reading the file warm in-process (goal < 8)\n' "$page_ratio"
printf 'word wrap on:                      %s x the load (goal < 1)\n' "$wrap_ratio"
printf 'repaint of a 60-row page:          %.3f ms, median (goal < 5)\n' "$(ms "$repaint_s")"
printf 'the same with word wrap on:        %.3f ms (goal < 5)\n' "$(ms "$repaint_wrap_s")"
printf 'ctrl+end to the last line, paint:  %.3f ms (goal < 10)\n' "$(ms "$jump_s")"
printf 'the first ctrl+end after the open: %.3f ms (goal < 50)\n' "$(ms "$end_s")"
