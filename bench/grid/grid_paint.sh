#!/usr/bin/env bash
# Builds a SQLite file of 1,000,000 rows, then times a data grid over it: the data set's open,
# the grid's first paint once bound, and one repaint after a page scroll at row 900,000.
# Goals: first paint under 50 ms whatever the row count, a page scroll under 5 ms a repaint.
# Usage: bench/grid/grid_paint.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
build=$(bench_build_dir "${1:-$root/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/bench.db"
bench_rows_table "$db"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/grid/bench_grid_paint" "$db"
