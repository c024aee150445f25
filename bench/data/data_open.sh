#!/usr/bin/env bash
# Opening and walking a query's result of 1,000,000 rows (integer, text, real, date-time)
# through the ADO classes, against the sqlite3 tool writing the same rows as CSV.
# Goal: time at most 2x the tool's. Memory is reported against the tool's peak (which
# streams) and against the CSV text's size (the data set holds every row).
# Usage: bench/data/data_open.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
build=$(bench_build_dir "${1:-$root/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/bench.db"
bench_rows_table "$db"
sqlite3 -csv "$db" "select * from t" > "$work/t.csv"
csv_bytes=$(stat -c %s "$work/t.csv")
echo "$("$build/bench/data/bench_data_open" "$db"), CSV $csv_bytes bytes"
paired "sqlite3 -csv" "sqlite3 -csv '$db' 'select * from t' > '$work/out.csv'" \
       "data set open + walk" "'$build/bench/data/bench_data_open' '$db'"
printf 'time ratio %.2f (goal <= 2); peak memory %.0f MB = %.2f x the CSV text\n' \
  "$PAIRED_TIME_RATIO" "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" "$(echo "$PAIRED_OURS_KB * 1024 / $csv_bytes" | bc -l)"
