#!/usr/bin/env bash
# Word wrap on the 50 MB script, each figure from a fresh process, the measured command and
# the reference (loading the file into an editor) run in turn ROUNDS times, medians quoted.
# Goals: turning word wrap on takes less than the load; a full repaint of a 60-row page with
# word wrap on under 5 ms.
# Usage: bench/editor/wrap_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 5)
# Build the targets bench_editor and bench_editor_wrap in BUILD_DIR first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
rounds=${2:-5}
gen="$build/bench/editor/bench_editor"
bench="$build/bench/editor/bench_editor_wrap"
for b in "$gen" "$bench"; do
  [[ -x "$b" ]] || { echo "no $b: build the targets bench_editor and bench_editor_wrap in $build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/big.sql"
"$gen" generate "$script"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/runs"
for ((i = 0; i < rounds; i++)); do
  read -r load_s < <("$bench" load "$script")
  read -r wrap_s < <("$bench" wrap "$script")
  read -r paint_s < <("$bench" paint "$script")
  echo "$load_s $wrap_s $paint_s" >>"$work/runs"
done
col() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
ratio() { awk '{ print $2 / $1 }' "$work/runs" | median; }
printf 'rounds: %d, medians\n' "$rounds"
printf 'load (reference):          %.3f s\n' "$(col 1)"
printf 'word wrap on:              %.3f s, %.2f x the load (goal < 1)\n' "$(col 2)" "$(ratio)"
printf 'repaint of a 60-row page:  %.3f ms with word wrap on (goal < 5)\n' "$(echo "$(col 3) * 1000" | bc -l)"
