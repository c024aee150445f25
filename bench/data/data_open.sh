#!/usr/bin/env bash
# Opening and walking a query's result of 1,000,000 rows (integer, text, real, date-time)
# through the ADO classes, writing every row as a CSV line, against the sqlite3 tool writing
# the same rows as CSV. Both write one line per row to a file, quoted as the tool quotes; the
# line counts are checked, and the sizes must agree within 2% (the data set writes its own
# text of the values: dates with "/", a whole real without ".0").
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
rows=1000000
bench_rows_table "$db" "$rows"
sqlite3 -csv "$db" "select * from t" > "$work/t.csv"
csv_bytes=$(stat -c %s "$work/t.csv")
echo "$("$build/bench/data/bench_data_open" "$db" "$work/ours.csv"), CSV $csv_bytes bytes"
export rows work
paired "sqlite3 -csv" "sqlite3 -csv '$db' 'select * from t' > '$work/ref.csv'" \
       "data set open + walk" "'$build/bench/data/bench_data_open' '$db' '$work/ours.csv'" \
       'f=$work/ref.csv; [ "$PAIRED_SIDE" = ours ] && f=$work/ours.csv; [ "$(wc -l < "$f")" -eq "$rows" ] &&
        awk -v a="$(stat -c %s "$f")" -v b="$(stat -c %s "$work/t.csv")" "BEGIN { exit !(a > b * 0.98 && a < b * 1.02) }"'
printf 'time ratio %.2f (%.2f-%.2f; goal <= 2); peak memory %.0f MB = %.2f x the CSV text\n' \
  "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" \
  "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" "$(echo "$PAIRED_OURS_KB * 1024 / $csv_bytes" | bc -l)"
