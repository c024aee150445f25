#!/usr/bin/env bash
# Builds a SQLite file of 1,000,000 rows (integer, text, real, date-time), then compares
# opening and walking it through the ADO classes with the sqlite3 tool writing it as CSV.
# Usage: bench/data/data_open.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
"$root/tools/build.sh" "$build" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/bench.db"
sqlite3 "$db" <<'SQL'
create table t (id integer, name varchar(40), amount real, stamp datetime);
with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000)
insert into t select i, 'name ' || i, i * 1.25, datetime('2008-03-26 14:05:09', '+' || (i % 86400) || ' seconds') from n;
SQL
start=$(date +%s.%N)
sqlite3 -csv "$db" "select * from t" > "$work/t.csv"
end=$(date +%s.%N)
csv_seconds=$(echo "$end - $start" | bc -l)
csv_bytes=$(stat -c %s "$work/t.csv")
read -r _ rows _ text _ ours_seconds _ ours_bytes < <("$build/bench/data/bench_data_open" "$db")
printf 'rows %s\n' "$rows"
printf 'sqlite3 -csv: %.3f s, %d bytes of CSV\n' "$csv_seconds" "$csv_bytes"
printf 'data set:     %.3f s, %d bytes held\n' "$ours_seconds" "$ours_bytes"
printf 'time ratio %.2f (goal <= 2), memory ratio %.2f (goal <= 3)\n' \
  "$(echo "$ours_seconds / $csv_seconds" | bc -l)" "$(echo "$ours_bytes / $csv_bytes" | bc -l)"
