#!/usr/bin/env bash
# The editor control against loading the same file, each figure from a fresh process, the
# measured command and the reference run in turn ROUNDS times and the medians quoted.
# Goals: typing 1,000 characters in the middle of the 50 MB script and undoing them costs
# under 1 ms per keystroke; select all + delete + undo under 2x the load; the loaded
# control's peak resident size under 2x the file's size (and under 2x the reference's peak). One-line inserts into a line store grow linearly.
# Usage: bench/editor/editor_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 5)
# It uses the build it is given; build the target bench_editor there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
rounds=${2:-5}
bench="$build/bench/editor/bench_editor"
[[ -x "$bench" ]] || { echo "no $bench: build the target bench_editor in $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/big.sql"
"$bench" generate "$script"
bytes=$(stat -c %s "$script")

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/ratios"
for ((i = 0; i < rounds; i++)); do
  read -r load_s load_peak < <("$bench" load "$script")
  read -r control_s control_peak < <("$bench" control "$script")
  read -r typing_s _ < <("$bench" typing "$script")
  read -r select_s _ < <("$bench" selectall "$script")
  echo "$load_s $load_peak $control_s $control_peak $typing_s $select_s" >>"$work/ratios"
done
col() { awk -v c="$1" '{ print $c }' "$work/ratios" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$work/ratios" | median; }
growth() { awk -v a="$1" -v b="$2" -v n="$bytes" '{ print ($a - $b) / n }' "$work/ratios" | median; }

printf 'script: %.1f MB, %d rounds, medians\n' "$(echo "$bytes / 1048576" | bc -l)" "$rounds"
printf 'load (reference):            %.3f s, peak %.0f MB\n' "$(col 1)" "$(echo "$(col 2) / 1048576" | bc -l)"
printf 'control load:                %.3f s, peak %.0f MB\n' "$(col 3)" "$(echo "$(col 4) / 1048576" | bc -l)"
printf 'typing + undo per keystroke: %.3f ms (goal < 1)\n' "$(echo "$(col 5) * 1000" | bc -l)"
printf 'select all + delete + undo:  %.3f s, %.2f x the load (goal < 2)\n' "$(col 6)" "$(ratio 6 1)"
printf 'control peak / file size: %.2f (goal < 2)\n' "$(echo "$(col 4) / $bytes" | bc -l)"
printf 'control peak / reference peak: %.2f (goal < 2); growth over the reference / file size: %.2f\n' \
  "$(ratio 4 2)" "$(growth 4 2)"
read -r small _ < <("$bench" inserts 100000)
read -r large _ < <("$bench" inserts 1000000)
printf 'one-line inserts: 100,000 in %.4f s, 1,000,000 in %.4f s (x%.1f for 10x the lines)\n' \
  "$small" "$large" "$(echo "$large / $small" | bc -l)"
