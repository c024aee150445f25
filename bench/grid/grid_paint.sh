#!/usr/bin/env bash
# The script page's data grid over a SQLite table of BENCH_ROWS rows (default 1,000,000), in
# the main window on a private display under openbox: the grid's first paint once the result
# is bound, and one repaint after a page scroll at row 900,000. Each figure is the median of
# fresh processes after a warm-up (bench_median_printed of bench/lib/paired.sh).
# Goals: first paint under 50 ms whatever the row count, a page scroll under 5 ms a repaint.
# There is no reference to pair with: the goals are absolute (a paint's milliseconds), and no
# outside tool paints a data grid. What the runs do is checked instead, or the benchmark
# fails: every row counted, the page scrolls reached past row 900,000, cells drawn.
# Usage: bench/grid/grid_paint.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
source "$root/bench/lib/display.sh"
build=$(bench_build_dir "${1:-$root/build}")
bench="$build/bench/grid/bench_grid_paint"
rows=${BENCH_ROWS:-1000000}
work=$(mktemp -d)
trap 'bench_display_stop; rm -rf "$work"' EXIT
bench_display_start "$work"
db="$work/bench.db"
bench_rows_table "$db" "$rows"
cd "$work"  # the main window reads and writes its settings in its working folder

# One checked run: its figure, once it showed every row and drew cells (and scrolled past
# row 900,000).
checked() {  # MODE
  local out
  out=$("$bench" "$1" "$db")
  grep -q "^rows $rows " <<<"$out" || { echo "grid_paint: $1 did not count every row of $rows: $out" >&2; exit 1; }
  if [ "$1" = scroll ]; then
    awk '/^rows/ { exit !($4 > 900000 && $6 > 0) }' <<<"$out" || { echo "grid_paint: the scroll did not pass row 900,000: $out" >&2; exit 1; }
  fi
  echo "$out"
}
export -f checked
export bench db rows
bench_median_printed bash -c 'checked first'
printf 'first paint once bound: %.2f ms, median of %d runs (goal < 50)\n' "$(echo "$BENCH_MEDIAN * 1000" | bc -l)" "${BENCH_RUNS:-5}"
bench_median_printed bash -c 'checked scroll'
printf 'page scroll near row 900,000, repaint: %.2f ms, median of %d runs (goal < 5)\n' "$(echo "$BENCH_MEDIAN * 1000" | bc -l)" "${BENCH_RUNS:-5}"
