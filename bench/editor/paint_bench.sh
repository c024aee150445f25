#!/usr/bin/env bash
# Painting the editor control on the 50 MB script, each figure from a fresh process, the
# measured commands and the reference (loading the file into an editor) run in turn ROUNDS
# times, medians quoted.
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

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/runs"
for ((i = 0; i < rounds; i++)); do
  read -r load_s < <("$wrap" load "$script")
  read -r open_s < <("$paint" open "$script")
  read -r repaint_s < <("$paint" repaint "$script")
  read -r repaint_wrap_s < <("$paint" repaint "$script" wrap)
  read -r jump_s < <("$paint" jump "$script")
  read -r wrap_s < <("$wrap" wrap "$script")
  echo "$load_s $open_s $repaint_s $repaint_wrap_s $jump_s $wrap_s" >>"$work/runs"
done
col() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
ratio() { awk -v a="$1" '{ print $a / $1 }' "$work/runs" | median; }
ms() { echo "$(col "$1") * 1000" | bc -l; }
printf 'rounds: %d, medians\n' "$rounds"
printf 'load (reference):                  %.3f s\n' "$(col 1)"
printf 'open + first screen painted:       %.3f s, %.2f x the load (goal < 1.5)\n' "$(col 2)" "$(ratio 2)"
printf 'repaint of a 60-row page:          %.3f ms (goal < 5)\n' "$(ms 3)"
printf 'the same with word wrap on:        %.3f ms (goal < 5)\n' "$(ms 4)"
printf 'ctrl+end to the last line, paint:  %.3f ms (goal < 10)\n' "$(ms 5)"
printf 'word wrap on:                      %.3f s, %.2f x the load (goal < 1)\n' "$(col 6)" "$(ratio 6)"
