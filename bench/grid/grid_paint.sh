#!/usr/bin/env bash
# Builds a SQLite file of 1,000,000 rows, then times a data grid over it: the data set's open,
# the grid's first paint once bound, and one repaint after a page scroll at row 900,000.
# Goals: first paint under 50 ms whatever the row count, a page scroll under 5 ms a repaint.
# Usage: bench/grid/grid_paint.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/bench.db"
sqlite3 "$db" <<'SQL'
create table t (id integer, name varchar(40), amount real, stamp datetime);
with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000)
insert into t select i, 'name ' || i, i * 1.25, datetime('2008-03-26 14:05:09', '+' || (i % 86400) || ' seconds') from n;
SQL
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/grid/bench_grid_paint" "$db"
